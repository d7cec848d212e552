/*
 * Paints soft round glows by copying ready-made textures, one for each pixel radius and colour.
 * Draw looks the texture up, has Make build it on first use, and falls back to the shape painter's
 * disc when the radius is too large or no texture can be made. EndFrame advances the frame count
 * that Draw stamps on entries and now and then destroys those long out of use.
 */
#include "app/desktop_glow.h"

#include <algorithm>
#include <cmath>

#include "app/desktop_shapes.h"

namespace lumivar {

namespace {

constexpr int kLargestTextureRadius = 512;  // pixels; larger discs are drawn as geometry
constexpr uint64_t kUnusedFrames = 120;
constexpr uint64_t kSweepInterval = 30;

}  // namespace

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// as well.
GlowPainter::~GlowPainter() {
    for (auto& [key, entry] : cache_)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* GlowPainter::Make(int radius, SDL_Color colour) {
    const int size = radius * 2;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) return nullptr;
    pixels_.resize(static_cast<size_t>(size) * size);
    const uint32_t rgb = (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(radius);
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(radius);
            // Alpha falls in a straight line from the centre to zero at the rim, and is held at
            // zero in the corners. Distances are taken from pixel centres: with radius 10 and
            // alpha 200, pixel (10, 10) is 0.707 away and gets 186.
            const float t = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / static_cast<float>(radius));
            const auto alpha = static_cast<uint32_t>(std::lround(t * static_cast<float>(colour.a)));
            pixels_[static_cast<size_t>(y) * size + x] = (alpha << 24) | rgb;
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels_.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void GlowPainter::Draw(const Vec2& centre, float radius, const Color& colour) {
    SDL_Color c = ToSdlColor(colour);
    c.a = static_cast<Uint8>(c.a & ~3u);  // a fading light makes a new texture every fourth step, not every one
    const int pixels = static_cast<int>(std::lround(radius));
    // Rounding down to a multiple of four turns alphas 1 to 3 into 0, so the faintest glows are
    // not drawn.
    if (c.a == 0 || pixels < 1) return;
    if (pixels > kLargestTextureRadius) {
        shapes_.SoftDisc(centre, radius, colour);
        return;
    }
    const uint64_t key = (static_cast<uint64_t>(pixels) << 32) | (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) |
                         (uint64_t{c.b} << 8) | c.a;
    Entry& entry = cache_[key];
    // A failed texture is remembered as made but null, so it is not attempted again on each frame
    // while the entry lasts.
    if (!entry.made) {
        entry.texture = Make(pixels, c);
        entry.made = true;
    }
    entry.lastUsed = frame_;
    if (entry.texture == nullptr) {
        shapes_.SoftDisc(centre, radius, colour);
        return;
    }
    const float size = static_cast<float>(pixels * 2);
    // Whole pixels: a copy that needs no scaling takes SDL's fast path.
    const SDL_Rect target{static_cast<int>(std::lround(centre.x)) - pixels, static_cast<int>(std::lround(centre.y)) - pixels,
                          static_cast<int>(size), static_cast<int>(size)};
    SDL_RenderCopy(renderer_, entry.texture, nullptr, &target);
}

void GlowPainter::EndFrame() {
    ++frame_;
    if (frame_ % kSweepInterval != 0) return;
    expired_.clear();
    for (const auto& [key, entry] : cache_)
        if (frame_ - entry.lastUsed > kUnusedFrames) expired_.push_back(key);
    // Keys are gathered first because erasing inside the loop over the map would break its
    // iterator. With a sweep every 30 frames, an entry goes after 121 to 150 unused frames.
    for (const uint64_t key : expired_) {
        auto found = cache_.find(key);
        if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
        cache_.erase(found);
    }
}

}  // namespace lumivar
