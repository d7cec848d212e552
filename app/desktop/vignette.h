#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace lumivar {

// The vignette as a darkened border: black at the screen's edges fading to
// nothing toward the middle, as strong as its intensity. Kept as one
// screen-sized texture, rewritten only when the size or the intensity
// changes, because a texture copied as it is costs a fraction of drawing
// the gradient (SDL's software renderer interpolates colours slowly).
class VignettePainter {
public:
    explicit VignettePainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    VignettePainter(const VignettePainter&) = delete;
    VignettePainter& operator=(const VignettePainter&) = delete;
    ~VignettePainter();

    // `intensity` 0 to 1 (clamped); 0 draws nothing.
    void Draw(int width, int height, float intensity);

private:
    bool Rebuild(int width, int height);
    void Fill(uint8_t strength);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> falloff_;  // per pixel, 0 (untouched) .. 255 (black at full intensity)
    int filledStrength_ = -1;       // the strength the texture was last filled with
};

}  // namespace lumivar
