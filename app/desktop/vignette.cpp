/*
 * Darkens the screen's border by blending one black texture whose alpha grows toward the edges.
 * Draw calls Rebuild when the size changes and Fill when the strength does, then stretches the
 * texture over the whole target.
 */
#include "app/desktop/vignette.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

namespace {

constexpr float kDepth = 0.3f;  // how far in the darkening reaches, as a share of the shorter side

}  // namespace

VignettePainter::~VignettePainter() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool VignettePainter::Rebuild(int width, int height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    width_ = width;
    height_ = height;
    // No strength equals -1, so Draw fills the new texture, whose pixels start out undefined,
    // before copying it.
    filledStrength_ = -1;
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);

    // Squared falloff from each edge; corners, near two edges, darken most.
    const float depth = std::max(1.0f, kDepth * static_cast<float>(std::min(width, height)));
    falloff_.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const float dy = std::min(static_cast<float>(y) + 0.5f, static_cast<float>(height - y) - 0.5f);
        const float fy = std::max(0.0f, 1.0f - dy / depth);
        for (int x = 0; x < width; ++x) {
            const float dx = std::min(static_cast<float>(x) + 0.5f, static_cast<float>(width - x) - 0.5f);
            const float fx = std::max(0.0f, 1.0f - dx / depth);
            // With a shorter side of 50 the depth is 15, so a pixel centre 7.5 in from one edge
            // gets 0.5 squared, 0.25, stored as 64.
            const float f = std::min(1.0f, fx * fx + fy * fy);
            falloff_[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::lround(f * 255.0f));
        }
    }
    return true;
}

void VignettePainter::Fill(uint8_t strength) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        const uint8_t* falloff = &falloff_[static_cast<size_t>(y) * width_];
        // Adding 127 rounds the division; the shift puts the result in ARGB's alpha byte and
        // leaves the colour black.
        for (int x = 0; x < width_; ++x) row[x] = static_cast<uint32_t>((falloff[x] * strength + 127) / 255) << 24;
    }
    SDL_UnlockTexture(texture_);
    filledStrength_ = strength;
}

void VignettePainter::Draw(int width, int height, float intensity) {
    // Intensities below about 0.002 round to 0 and draw nothing.
    const auto strength = static_cast<uint8_t>(std::lround(std::clamp(intensity, 0.0f, 1.0f) * 255.0f));
    if (strength == 0 || width < 1 || height < 1) return;
    if ((texture_ == nullptr || width != width_ || height != height_) && !Rebuild(width, height)) return;
    if (strength != filledStrength_) Fill(strength);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

}  // namespace lumivar
