#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/core/types.h"

namespace lumivar {

// The light that falls on one frame, as a coarse grid of nodes (one every
// kCell pixels) that each light adds to; applied, every pixel is multiplied
// by the light interpolated between its four nodes. Outside every light a
// pixel keeps the ambient share of its colour, so the scene falls toward
// black away from the light. The falloffs are smooth curves sampled at the
// nodes and joined by straight lines, so no size of light shows rings. The
// buffers are kept between frames: a frame allocates nothing.
class LightMap {
public:
    static constexpr int kCell = 8;

    // Starts a frame of a `width` x `height` surface in the `ambient` light.
    // With `softSaturation` light bends smoothly toward full past a knee
    // (overlapping lights show no ring where they reach full); without, it is
    // cut at full, and full light leaves a pixel exactly as it was.
    void Begin(int width, int height, const Color& ambient, bool softSaturation);
    // A round light at a surface point: `colour` (its strength in alpha) at
    // the centre, nothing at `radius` pixels.
    void AddRound(const Vec2& centre, float radius, const Color& colour);
    // A lit zone: full `colour` (strength in alpha) inside the box, fading to
    // nothing over `soft` pixels beyond its edges.
    void AddBox(const SDL_FRect& box, float soft, const Color& colour);
    // Darkens toward the edges (the vignette): black at the border fading
    // to nothing a share of the shorter side in, corners darkest.
    void AddVignette(float intensity);
    // Multiplies an RGBA32 surface by the light; light beyond 1 saturates.
    void Apply(SDL_Surface& surface);
    // The light at a surface point, 0..1 a channel (what Apply multiplies by).
    Color At(const Vec2& point) const;

private:
    float Light(float value) const;
    // nodes_ into fixedNodes_.
    void FixNodes();
    void FillFactors(int width);
    void MultiplyRow(uint8_t* row, int width) const;
    static bool CpuHasAvx2();
    float* Node(int col, int row) { return &nodes_[(static_cast<size_t>(row) * cols_ + col) * 4]; }
    const float* Node(int col, int row) const { return &nodes_[(static_cast<size_t>(row) * cols_ + col) * 4]; }

    const bool avx2_ = CpuHasAvx2();  // the row multiply's wider path
    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    bool soft_ = false;
    std::vector<float> nodes_;          // rgb and a spare per node, laid out as the pixels are
    std::vector<uint16_t> fixedNodes_;  // the nodes in fixed point (256 = 1), as Apply reads them
    std::vector<uint16_t> rowLight_;    // one surface row's nodes
    std::vector<uint16_t> factors_;   // one surface row's multipliers, four a pixel
};

}  // namespace lumivar
