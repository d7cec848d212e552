/*
 * Paints a light by looking up a texture for its rounded radius and colour, making it on first use
 * and copying it to the target. Discs over the size limit, and those whose texture could not be
 * made, go to the shape painter instead. The pixel buffer is shared by successive textures, so it
 * holds nothing of use between calls.
 */
#include "app/desktop/glow.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/shapes.h"

namespace lumivar {

namespace {

constexpr int kLargestTextureRadius = 512;  // pixels; larger discs are drawn as geometry

}  // namespace

GlowPainter::~GlowPainter() = default;

SDL_Texture* GlowPainter::Make(int radius, SDL_Color colour) {
    const int size = radius * 2;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) return nullptr;
    pixels_.resize(static_cast<size_t>(size) * size);
    const uint32_t rgb = (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres to the middle of the square. With radius 2 and
            // alpha 200, pixel (1, 1) lies about 0.71 away, so t is about 0.65 and its alpha 129.
            // The corner pixel lies 2.12 away, beyond the rim, and is clamped to 0.
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(radius);
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(radius);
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
    // Alpha 203 becomes 200, and anything below 4 becomes 0 and is not drawn.
    c.a = static_cast<Uint8>(c.a & ~3u);  // a fading light makes a new texture every fourth step, not every one
    const int pixels = static_cast<int>(std::lround(radius));
    if (c.a == 0 || pixels < 1) return;
    if (pixels > kLargestTextureRadius) {
        shapes_.SoftDisc(centre, radius, colour);
        return;
    }
    // The radius fills the upper 32 bits and the four colour bytes the lower 32, so different
    // discs cannot share a key.
    const uint64_t key = (static_cast<uint64_t>(pixels) << 32) | (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) |
                         (uint64_t{c.b} << 8) | c.a;
    Entry& entry = cache_.Use(key);
    if (!entry.made) {
        entry.texture = Make(pixels, c);
        // Set even when Make returned null, so later draws with this entry go straight to the
        // geometry below.
        entry.made = true;
    }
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

void GlowPainter::EndFrame() { cache_.EndFrame(); }

}  // namespace lumivar
