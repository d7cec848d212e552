#include "app/desktop/effects_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/desktop/glow.h"
#include "app/desktop/shapes.h"

namespace lumivar {

namespace {

// 0..1, the same for the same index and salt.
float Scatter(int index, int salt) {
    uint32_t h = static_cast<uint32_t>(index) * 2654435761u ^ static_cast<uint32_t>(salt) * 2246822519u;
    h ^= h >> 16;
    h *= 2654435761u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

float WrapInto(float value, float span) { return value - std::floor(value / span) * span; }

bool NameHas(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

}  // namespace

Effect EffectNamed(std::string_view name) {
    if (NameHas(name, "Rain")) return Effect::Rain;
    if (NameHas(name, "Blizzard")) return Effect::Snow;
    if (NameHas(name, "Soul") || NameHas(name, "Trail") || NameHas(name, "Charge")) return Effect::Soul;
    if (NameHas(name, "Blood") || NameHas(name, "Burst")) return Effect::Burst;
    if (NameHas(name, "Fire") || NameHas(name, "Flame")) return Effect::Fire;
    if (name == "LumivarLight") return Effect::Sparkle;
    return Effect::Dust;
}

void EffectsPainter::Weather(SDL_Surface& surface, lumivar::Weather weather, float seconds, float cameraX,
                             float cameraY, float pixelsPerUnit, float strength) {
    if (weather == Weather::None || strength <= 0.0f) return;
    const float width = static_cast<float>(surface.w), height = static_cast<float>(surface.h);
    // Scaled to the screen's area, so a bigger window is as thick with it.
    const int count = static_cast<int>(strength * width * height / 4500.0f);
    const float slideX = cameraX * pixelsPerUnit, slideY = cameraY * pixelsPerUnit;
    const float widths[1] = {std::max(1.0f, height / 700.0f)};
    for (int i = 0; i < count; ++i) {
        const float depth = 0.4f + 0.6f * Scatter(i, 1);  // nearer drops fall faster, larger and brighter
        const float x0 = Scatter(i, 2) * (width + 200.0f), y0 = Scatter(i, 3) * (height + 200.0f);
        switch (weather) {
            case Weather::Rain: {
                const float fall = height * 1.6f * depth;
                const float x = WrapInto(x0 - slideX * depth - seconds * fall * 0.18f, width + 200.0f) - 100.0f;
                const float y = WrapInto(y0 + slideY * depth + seconds * fall, height + 200.0f) - 100.0f;
                const float length = height * 0.035f * depth;
                line_.assign({Vec2(x, y), Vec2(x - length * 0.18f, y + length)});
                shapes_.Polyline(line_, widths, Color(0.75f, 0.8f, 0.9f, 0.25f + 0.3f * depth));
                break;
            }
            case Weather::Snow: {
                const float wind = width * 0.5f * depth;
                const float sway = std::sin(seconds * (1.0f + Scatter(i, 4)) + static_cast<float>(i)) * 12.0f;
                const float x = WrapInto(x0 - slideX * depth + seconds * wind + sway, width + 200.0f) - 100.0f;
                const float y = WrapInto(y0 + slideY * depth + seconds * height * 0.22f * depth, height + 200.0f) - 100.0f;
                shapes_.FillDisc(Vec2(x, y), (0.8f + 2.2f * depth) * height / 1080.0f * 1.6f,
                                 Color(0.95f, 0.97f, 1.0f, 0.45f + 0.45f * depth));
                break;
            }
            case Weather::Embers: {
                if (i % 3 != 0) break;  // embers are sparse
                const float rise = height * 0.12f * depth;
                const float sway = std::sin(seconds * 1.7f + static_cast<float>(i)) * 18.0f;
                const float x = WrapInto(x0 - slideX * depth + sway, width + 200.0f) - 100.0f;
                const float y = WrapInto(y0 + slideY * depth - seconds * rise, height + 200.0f) - 100.0f;
                const float flicker = 0.5f + 0.5f * std::sin(seconds * 6.0f + static_cast<float>(i) * 1.3f);
                glow_.Draw(surface, Vec2(x, y), (2.0f + 3.0f * depth) * height / 720.0f,
                           Color(1.0f, 0.45f + 0.2f * flicker, 0.15f, 0.5f + 0.5f * flicker));
                break;
            }
            case Weather::None: break;
        }
    }
}

void EffectsPainter::Particles(SDL_Surface& surface, Effect effect, const Vec2& at, float size,
                               const Color& colour, float elapsed) {
    if (!(size > 0.5f) || !std::isfinite(at.x) || !std::isfinite(at.y)) return;
    const float alpha = std::clamp(colour.a, 0.0f, 1.0f);
    switch (effect) {
        case Effect::Dust:
            for (int i = 0; i < 10; ++i) {
                const float phase = WrapInto(elapsed / 1.6f + Scatter(i, 5), 1.0f);
                const float side = (Scatter(i, 6) - 0.5f) * 2.0f;
                const Vec2 p = at + Vec2(side * size * 1.3f * phase, -size * 0.35f * phase * (1.0f - phase) * 2.0f);
                Color puff(0.62f, 0.58f, 0.52f, alpha * 0.35f * (1.0f - phase));
                shapes_.FillDisc(p, size * (0.15f + 0.25f * phase), puff);
            }
            break;
        case Effect::Fire:
            glow_.Draw(surface, at, size * 1.2f, Color(colour.r, colour.g * 0.8f, colour.b * 0.5f, alpha * 0.35f));
            for (int i = 0; i < 8; ++i) {
                const float phase = WrapInto(elapsed / (0.7f + 0.5f * Scatter(i, 7)) + Scatter(i, 8), 1.0f);
                const float sway = std::sin(elapsed * 5.0f + static_cast<float>(i) * 2.0f) * size * 0.15f;
                const Vec2 p = at + Vec2((Scatter(i, 9) - 0.5f) * size * 0.5f + sway, -size * 1.6f * phase);
                glow_.Draw(surface, p, size * 0.16f * (1.0f - phase * 0.6f),
                           Color(1.0f, 0.75f - 0.4f * phase, 0.3f - 0.25f * phase, alpha * (1.0f - phase)));
            }
            break;
        case Effect::Soul:
        case Effect::Sparkle:
            for (int i = 0; i < 12; ++i) {
                const float phase = WrapInto(elapsed / 2.2f + Scatter(i, 10), 1.0f);
                const float angle = Scatter(i, 11) * 6.2831853f + elapsed * 0.6f;
                const float reach = size * (0.2f + 0.8f * phase);
                const Vec2 p = at + Vec2(std::cos(angle) * reach, std::sin(angle) * reach * 0.6f - size * 0.4f * phase);
                const float fade = std::sin(phase * 3.1415927f);
                glow_.Draw(surface, p, size * (effect == Effect::Soul ? 0.14f : 0.08f),
                           Color(std::min(1.0f, colour.r + 0.3f), std::min(1.0f, colour.g + 0.3f),
                                 std::min(1.0f, colour.b + 0.3f), alpha * fade));
            }
            break;
        case Effect::Burst:
            for (int i = 0; i < 14; ++i) {
                const float phase = WrapInto(elapsed / 1.2f + Scatter(i, 12) * 0.3f, 1.0f);
                const float angle = Scatter(i, 13) * 6.2831853f;
                const float reach = size * 1.4f * phase;
                const Vec2 p = at + Vec2(std::cos(angle) * reach, -std::sin(angle) * reach + size * phase * phase);
                shapes_.FillDisc(p, std::max(1.0f, size * 0.06f), Color(0.6f, 0.02f, 0.02f, alpha * (1.0f - phase)));
            }
            break;
        case Effect::Rain:
        case Effect::Snow: break;  // drawn as weather
    }
}

}  // namespace lumivar
