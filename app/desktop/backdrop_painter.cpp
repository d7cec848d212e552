#include "app/desktop/backdrop_painter.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/shapes.h"

namespace lumivar {

namespace {

constexpr int kStep = 12;          // pixels between the ridge's points
constexpr float kFarParallax = 0.15f;
constexpr float kMidParallax = 0.45f;
constexpr int kSkyBands = 90;      // the gradient's steps: finer than a level of colour at any height

// A smooth value noise in -1..1 over x, the same for the same x.
float RidgeHash(int i) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

float RidgeNoise(float x) {
    const float cell = std::floor(x);
    const float t = x - cell;
    const float s = t * t * (3.0f - 2.0f * t);
    const int i = static_cast<int>(cell);
    return RidgeHash(i) + (RidgeHash(i + 1) - RidgeHash(i)) * s;
}

// Teeth: 0 between, 1 at the tip, `width` of every `period` units wide.
float RidgeSpike(float x, float period, float width, float seed) {
    const float cell = std::floor(x / period);
    const float within = x - cell * period - period * 0.5f * (1.0f + 0.6f * RidgeHash(static_cast<int>(cell + seed)));
    const float t = 1.0f - std::abs(within) / (width * 0.5f);
    return t > 0.0f ? t * (0.7f + 0.3f * RidgeHash(static_cast<int>(cell * 3 + seed))) : 0.0f;
}

// Blocks with pitched roofs: houses along the village street.
float RidgeRoofs(float x) {
    const float period = 7.0f;
    const float cell = std::floor(x / period);
    const float within = x - cell * period;
    const float width = 4.5f + 1.5f * RidgeHash(static_cast<int>(cell));
    if (within > width) return 0.0f;
    const float wall = 0.5f + 0.2f * RidgeHash(static_cast<int>(cell) + 7);
    const float roof = 1.0f - std::abs(within - width * 0.5f) / (width * 0.5f);
    return wall + roof * 0.6f;
}

// The ridge's height (in world units above the horizon) at layer x.
float RidgeHeight(Scenery place, bool far, float x) {
    switch (place) {
        case Scenery::Forest:
        case Scenery::Garden:
            if (far) return 5.0f + 3.0f * RidgeNoise(x * 0.05f) + 1.2f * RidgeNoise(x * 0.17f);
            return place == Scenery::Forest
                       ? 2.5f + 1.0f * RidgeNoise(x * 0.2f) + 5.0f * RidgeSpike(x, 2.2f, 1.8f, 3.0f)
                       : 3.0f + 1.6f * RidgeNoise(x * 0.3f) + 1.4f * std::abs(std::sin(x * 0.9f));
        case Scenery::Village:
            if (far) return 4.0f + 2.0f * RidgeNoise(x * 0.06f);
            return 1.0f + 5.0f * RidgeRoofs(x) + 8.0f * RidgeSpike(x, 60.0f, 0.8f, 11.0f);
        case Scenery::Mine:
            if (far) return 3.0f + 1.5f * RidgeNoise(x * 0.2f) + 2.0f * RidgeSpike(x, 3.0f, 1.0f, 5.0f);
            return 2.0f + 0.5f * RidgeNoise(x * 0.4f);
        case Scenery::Hell:
            if (far) return 6.0f + 3.0f * RidgeNoise(x * 0.08f) + 6.0f * RidgeSpike(x, 9.0f, 3.0f, 2.0f);
            return 2.0f + 9.0f * RidgeSpike(x, 5.0f, 1.6f, 8.0f) + 1.0f * RidgeNoise(x * 0.5f);
        case Scenery::Blizzard:
            if (far) return 8.0f + 9.0f * RidgeSpike(x, 30.0f, 26.0f, 4.0f) + 1.5f * RidgeNoise(x * 0.1f);
            return 2.0f + 6.0f * RidgeSpike(x, 3.0f, 2.0f, 9.0f) + 0.8f * RidgeNoise(x * 0.3f);
        case Scenery::Meadow:
            if (far) return 3.0f + 2.0f * RidgeNoise(x * 0.04f);
            return 1.5f + 1.2f * RidgeNoise(x * 0.12f) + 0.8f * std::abs(std::sin(x * 0.7f)) * (RidgeNoise(x * 0.05f) > 0.2f);
        case Scenery::Plain: break;
    }
    return 0.0f;
}

}  // namespace

void BackdropPainter::Draw(const LevelLook& look, int width, int height, float cameraX, float cameraY,
                           float pixelsPerUnit) {
    if (look.place == Scenery::Plain || !(pixelsPerUnit > 0.0f)) {
        Sky(look, width, height, height);
        return;
    }
    // Back to front, each layer only as far down as the next one leaves it
    // showing: the rows below a ridge's lowest point are the next layer's.
    Ridge(look.place, true, width, height, cameraX, cameraY, pixelsPerUnit, far_);
    Ridge(look.place, false, width, height, cameraX, cameraY, pixelsPerUnit, mid_);
    const bool ceiling = look.place == Scenery::Mine;  // the mine's far layer hangs from the top
    const float midLowest = LowestPoint(mid_);
    Sky(look, width, height, static_cast<int>(std::ceil(ceiling ? midLowest : std::min(LowestPoint(far_), midLowest))));
    Fill(far_, look.far, ceiling ? -2.0f : midLowest + 1.0f, width);
    Fill(mid_, look.mid, static_cast<float>(height) + 2.0f, width);
    if (look.place == Scenery::Mine) Beams(look.mid, width, height, cameraX, pixelsPerUnit);
}

float BackdropPainter::LowestPoint(const std::vector<Vec2>& ridge) {
    float lowest = 0.0f;
    for (const Vec2& p : ridge) lowest = std::max(lowest, p.y);
    return lowest;
}

void BackdropPainter::Fill(std::vector<Vec2>& ridge, const Color& colour, float edge, int width) {
    ridge.emplace_back(static_cast<float>(width + kStep), edge);
    ridge.emplace_back(static_cast<float>(-kStep), edge);
    Color opaque = colour;
    opaque.a = 1.0f;
    shapes_.FillPolygon(ridge, opaque);
}

void BackdropPainter::Sky(const LevelLook& look, int width, int height, int bottom) {
    // Bands of whole rows, top to bottom: opaque fills, the cheapest there are.
    const int bands = std::min(kSkyBands, std::max(1, height));
    for (int i = 0; i < bands; ++i) {
        const int top = height * i / bands, end = std::min(bottom, height * (i + 1) / bands);
        if (end <= top) break;
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
        Color colour = look.skyTop + (look.skyBottom - look.skyTop) * t;
        colour.a = 1.0f;
        shapes_.FillRect(SDL_FRect{0.0f, static_cast<float>(top), static_cast<float>(width), static_cast<float>(end - top)},
                         colour);
    }
}

void BackdropPainter::Ridge(Scenery place, bool far, int width, int height, float cameraX, float cameraY,
                            float pixelsPerUnit, std::vector<Vec2>& ridge) const {
    const float parallax = far ? kFarParallax : kMidParallax;
    // Layer units shrink with distance: a far layer shows more of itself.
    const float scale = pixelsPerUnit * (far ? 0.35f : 0.6f);
    const float originX = cameraX * parallax;
    // The horizon sits low and rises a little as the camera climbs; a ceiling (the mine) hangs from the top.
    const float lift = std::clamp(cameraY * parallax * scale * 0.1f, -0.15f * height, 0.15f * height);
    const float horizon = static_cast<float>(height) * (far ? 0.62f : 0.72f) + lift;
    const bool ceiling = place == Scenery::Mine && far;
    ridge.clear();
    for (int x = -kStep; x <= width + kStep; x += kStep) {
        const float layerX = originX + (static_cast<float>(x) - width * 0.5f) / scale;
        const float rise = RidgeHeight(place, far, layerX) * scale;
        ridge.emplace_back(static_cast<float>(x),
                           ceiling ? static_cast<float>(height) * 0.12f + rise * 0.6f : horizon - rise);
    }
}

void BackdropPainter::Beams(const Color& colour, int width, int height, float cameraX, float pixelsPerUnit) {
    // Timber frames: posts and a cross beam every few units, on the mid layer.
    const float scale = pixelsPerUnit * 0.6f, originX = cameraX * kMidParallax;
    const float period = 9.0f;
    Color opaque = colour;
    opaque.a = 1.0f;
    const float first = std::floor((originX - width * 0.5f / scale) / period) * period;
    for (float u = first; (u - originX) * scale < width * 0.5f + period * scale; u += period) {
        const float x = (u - originX) * scale + width * 0.5f;
        const float post = 0.35f * scale, top = static_cast<float>(height) * 0.18f;
        shapes_.FillRect(SDL_FRect{x, top, post, static_cast<float>(height) - top}, opaque);
        shapes_.FillRect(SDL_FRect{x, top, period * 0.45f * scale, post}, opaque);
    }
}

}  // namespace lumivar
