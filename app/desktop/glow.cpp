#include "app/desktop/glow.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

GlowPainter::GlowPainter() {
    for (int i = 0; i <= kSteps; ++i) {
        const float f = 1.0f - static_cast<float>(i) / kSteps;
        falloff_[i] = static_cast<uint16_t>(std::lround(f * f * 65535.0f));
    }
}

void GlowPainter::Draw(SDL_Surface& surface, const Vec2& centre, float radius, const Color& colour) const {
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || !(radius >= 0.5f) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y))
        return;
    const float strength = std::clamp(colour.a, 0.0f, 1.0f);
    // Each channel's peak in 1/256 of a level, so faint glows still add up smoothly.
    const uint32_t peak[3] = {static_cast<uint32_t>(std::clamp(colour.r, 0.0f, 1.0f) * strength * 255.0f * 256.0f),
                              static_cast<uint32_t>(std::clamp(colour.g, 0.0f, 1.0f) * strength * 255.0f * 256.0f),
                              static_cast<uint32_t>(std::clamp(colour.b, 0.0f, 1.0f) * strength * 255.0f * 256.0f)};
    if (peak[0] + peak[1] + peak[2] == 0) return;
    const int firstRow = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int endRow = std::min(surface.h, static_cast<int>(std::ceil(centre.y + radius)));
    const float scale = static_cast<float>(kSteps) / (radius * radius);
    auto* pixels = static_cast<uint8_t*>(surface.pixels);
    for (int y = firstRow; y < endRow; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        const int first = std::max(0, static_cast<int>(std::floor(centre.x - half)));
        const int end = std::min(surface.w, static_cast<int>(std::ceil(centre.x + half)));
        uint8_t* p = pixels + static_cast<size_t>(y) * surface.pitch + static_cast<size_t>(first) * 4;
        for (int x = first; x < end; ++x, p += 4) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const int index = static_cast<int>((dx * dx + dy * dy) * scale);
            if (index >= kSteps) continue;
            const uint32_t f = falloff_[index];
            for (int k = 0; k < 3; ++k) {
                // Rounded by the pixel's place, so the last fraction of a level dithers instead of banding.
                const uint32_t add = (peak[k] * (f >> 8) + (((x ^ y) & 3) << 14)) >> 16;
                p[k] = static_cast<uint8_t>(std::min<uint32_t>(255, p[k] + add));
            }
        }
    }
}

}  // namespace lumivar
