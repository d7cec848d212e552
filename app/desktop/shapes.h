#pragma once

#include <span>
#include <vector>

#include <SDL.h>

#include "platform/core/types.h"

namespace lumivar {

// Colour with components in 0..1, clamped when turned into bytes.
SDL_Color ToSdlColor(const Color& colour);

// Filled shapes in surface pixels (SDL's rows: origin top left, y down). Every shape is
// cut into one-pixel-high spans on the pixel centres: on a window they go to
// the renderer as a batch of filled rectangles; on an offscreen RGBA surface
// they are written straight into its rows. SDL's own software fills store
// past the cache, so that every short span after a clear waits on memory,
// and its triangle rasteriser tests every pixel of each triangle's bounding
// box; either made an offscreen frame several times dearer. The span
// buffers are kept, so drawing allocates nothing once they have grown.
class ShapePainter {
public:
    // `surface`, if given, is what `renderer` draws on, in SDL_PIXELFORMAT_RGBA32.
    explicit ShapePainter(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);

    SDL_Renderer* Renderer() const { return renderer_; }

    // Fills the whole target, without blending.
    void Clear(const Color& colour);

    void FillRect(const SDL_FRect& rect, const Color& colour);
    void OutlineRect(const SDL_FRect& rect, const Color& colour, float thickness);
    // Any simple polygon, convex or not, in either winding (even-odd rule).
    void FillPolygon(std::span<const Vec2> points, const Color& colour);
    void OutlinePolygon(std::span<const Vec2> points, const Color& colour, float thickness);
    void FillDisc(const Vec2& centre, float radius, const Color& colour);
    // Full colour at the centre thinning out toward the rim, in a few rings:
    // particle puffs and the largest lights.
    void SoftDisc(const Vec2& centre, float radius, const Color& colour);
    // Segments of the given widths, interpolated along the line; one width
    // serves all points, none means one pixel.
    void Polyline(std::span<const Vec2> points, std::span<const float> widths, const Color& colour,
                  bool closed = false);

private:
    // Fills the spans gathered in spans_ in one call.
    void FlushSpans(const SDL_Color& colour);
    void WriteSpans(const SDL_Color& colour);
    void AddPolygonSpans(std::span<const Vec2> points);
    // A rectangle of whole pixels, cut to the target.
    void AddClippedRect(int left, int top, int right, int bottom);
    void AddDiscSpans(const Vec2& centre, float radius);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // written directly when set
    std::vector<SDL_Rect> spans_;
    struct Edge {
        float top, bottom;  // its ends' y, top < bottom
        float x;            // at the top
        float slope;        // x per row
    };
    std::vector<Edge> edges_;       // a polygon's, by their top
    std::vector<size_t> active_;    // the edges the current row may cross
    std::vector<float> crossings_;  // where one row crosses the outline
    Vec2 quad_[4];
};

}  // namespace lumivar
