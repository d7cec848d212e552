#include "app/desktop/backdrop_painter.h"

#include <algorithm>
#include <cmath>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/desktop/shapes.h"

namespace lumivar {

namespace {

constexpr int kStep = 12;          // pixels between the ridge's points
constexpr float kFarParallax = 0.15f;
constexpr float kMidParallax = 0.45f;
constexpr int kSkyBands = 90;      // the gradient's steps: finer than a level of colour at any height
constexpr float kDeepening = 0.7f;
constexpr float kNearParallax = 1.3f;  // the foreground slides faster than the world
constexpr int kMostTufts = 256;       // a bound on the walk across the screen, whatever the numbers
constexpr float kTuftPeriod = 1.7f;    // near-layer units between tufts of grass
constexpr float kTuftHeight = 0.09f;   // the tallest blade, as a share of the screen's height  // how far the near layer goes toward the ground's colour at the bottom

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

namespace {

uint32_t Packed(const Color& colour) {
    const SDL_Color c = ToSdlColor(colour);
    const uint8_t bytes[4] = {c.r, c.g, c.b, 255};  // RGBA32 is R, G, B, A in memory
    uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
}

// The first row whose centre lies at or below `y`, within 0..height.
int32_t FirstRowFrom(float y, int height) {
    return static_cast<int32_t>(std::clamp(std::ceil(y - 0.5f), 0.0f, static_cast<float>(height)));
}

// One row across the ridges: per pixel the colour its column's rows pick.
void PaintMixedRow(uint32_t* row, int width, int32_t y, const int32_t* low, const int32_t* high, uint32_t above,
                   uint32_t between, uint32_t below) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels a register, picked by masks: no branch to mispredict along a jagged ridge.
    const __m128i at = _mm_set1_epi32(y);
    const __m128i a = _mm_set1_epi32(static_cast<int32_t>(above));
    const __m128i b = _mm_set1_epi32(static_cast<int32_t>(between));
    const __m128i c = _mm_set1_epi32(static_cast<int32_t>(below));
    for (; x + 4 <= width; x += 4) {
        const __m128i isAbove = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low + x)), at);
        const __m128i isHigher = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(high + x)), at);
        const __m128i lower = _mm_or_si128(_mm_and_si128(isHigher, b), _mm_andnot_si128(isHigher, c));
        const __m128i colour = _mm_or_si128(_mm_and_si128(isAbove, a), _mm_andnot_si128(isAbove, lower));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), colour);
    }
#endif
    for (; x < width; ++x) row[x] = y < low[x] ? above : (y < high[x] ? between : below);
}

}  // namespace

void BackdropPainter::Draw(const LevelLook& look, int width, int height, float cameraX, float cameraY,
                           float pixelsPerUnit) {
    if (surface_.format->format != SDL_PIXELFORMAT_RGBA32) return;
    width = std::min(width, surface_.w);
    height = std::min(height, surface_.h);
    if (width < 1 || height < 1) return;
    SkyRows(look, height);
    lowRows_.assign(static_cast<size_t>(width), height);
    highRows_.assign(static_cast<size_t>(width), height);
    const bool ceiling = look.place == Scenery::Mine;  // the mine's far layer hangs from the top
    if (look.place != Scenery::Plain && pixelsPerUnit > 0.0f) {
        Ridge(look.place, true, width, height, cameraX, cameraY, pixelsPerUnit, far_);
        Ridge(look.place, false, width, height, cameraX, cameraY, pixelsPerUnit, mid_);
        ColumnRows(far_, width, height, lowRows_);
        ColumnRows(mid_, width, height, highRows_);
        // The mid layer is nearest: it covers the far one wherever they meet.
        for (int x = 0; x < width; ++x) lowRows_[x] = std::min(lowRows_[x], highRows_[x]);
    }
    MidRows(look, height);
    PaintRows(width, height, Packed(look.far), ceiling);
    if (ceiling && pixelsPerUnit > 0.0f) Beams(look.mid, width, height, cameraX, pixelsPerUnit);
}

void BackdropPainter::SkyRows(const LevelLook& look, int height) {
    // Bands of whole rows: finer than a level of colour at any height.
    skyRows_.resize(static_cast<size_t>(height));
    const int bands = std::min(kSkyBands, height);
    for (int i = 0; i < bands; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
        const uint32_t colour = Packed(look.skyTop + (look.skyBottom - look.skyTop) * t);
        std::fill(skyRows_.begin() + height * i / bands, skyRows_.begin() + height * (i + 1) / bands, colour);
    }
}

void BackdropPainter::MidRows(const LevelLook& look, int height) {
    // The near layer deepens toward the screen's bottom, toward the ground's
    // darkness: what lies under a ledge or a slab of ground reads as depth.
    midRows_.resize(static_cast<size_t>(height));
    const int top = *std::min_element(highRows_.begin(), highRows_.end());
    const float span = static_cast<float>(std::max(1, height - top));
    const Color deep = look.silhouette;
    for (int y = 0; y < height; ++y) {
        const float t = std::clamp(static_cast<float>(y - top) / span, 0.0f, 1.0f);
        const float share = kDeepening * t * t * (3.0f - 2.0f * t);
        midRows_[y] = Packed(look.mid + (deep - look.mid) * share);
    }
}

void BackdropPainter::ColumnRows(const std::vector<Vec2>& ridge, int width, int height, std::vector<int32_t>& rows) {
    // The ridge's points stand kStep pixels apart from x = -kStep; straight between them.
    for (int x = 0; x < width; ++x) {
        const float centre = static_cast<float>(x) + 0.5f;
        const size_t k = std::min(static_cast<size_t>((centre + kStep) / kStep), ridge.size() - 2);
        const float t = (centre - ridge[k].x) / (ridge[k + 1].x - ridge[k].x);
        rows[x] = FirstRowFrom(ridge[k].y + (ridge[k + 1].y - ridge[k].y) * t, height);
    }
}

void BackdropPainter::PaintRows(int width, int height, uint32_t far, bool farAbove) {
    // Each pixel written once, the nearest layer's: above its column's low
    // row the sky (or a far layer that hangs from the top), from there to
    // the high row the far layer (or the sky), then the mid layer. Rows
    // wholly of one are plain fills.
    const auto [lowest, highestLow] = std::minmax_element(lowRows_.begin(), lowRows_.end());
    const auto [lowestHigh, highest] = std::minmax_element(highRows_.begin(), highRows_.end());
    const int32_t* low = lowRows_.data();
    const int32_t* high = highRows_.data();
    auto* pixels = static_cast<uint8_t*>(surface_.pixels);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * surface_.pitch);
        const uint32_t above = farAbove ? far : skyRows_[y];
        const uint32_t between = farAbove ? skyRows_[y] : far;
        const uint32_t mid = midRows_[y];
        if (y < *lowest) std::fill_n(row, width, above);
        else if (y >= *highest) std::fill_n(row, width, mid);
        else if (y >= *highestLow && y < *lowestHigh) std::fill_n(row, width, between);
        else PaintMixedRow(row, width, y, low, high, above, between, mid);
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

void BackdropPainter::Foreground(const LevelLook& look, int width, int height, float cameraX, float pixelsPerUnit,
                                 float seconds, float lowestFree) {
    const bool meadow = look.place == Scenery::Meadow;
    const bool grassy = meadow || look.place == Scenery::Forest || look.place == Scenery::Garden ||
                        look.place == Scenery::Village;
    if (!grassy || !(pixelsPerUnit > 0.0f) || !std::isfinite(cameraX) || width < 1 || height < 1) return;
    // Tufts of grass rising from the bottom edge, nearer than the play layer
    // and so darker: only the lowest few rows, under the path he walks.
    const float scale = pixelsPerUnit * kNearParallax, originX = cameraX * kNearParallax;
    const float h = static_cast<float>(height), half = static_cast<float>(width) * 0.5f;
    const float tallest = std::min(h * kTuftHeight, h - lowestFree - h * 0.01f), blade = std::max(1.5f, h * 0.0065f);
    Color dark = look.silhouette * Color(0.6f, 0.6f, 0.6f, 1.0f);
    dark.a = 1.0f;
    // The light catches their tips, as it does the play layer's rims.
    Color rim = dark + (Color(Vec3(look.rim), 1.0f) - dark) * 0.22f;
    rim.a = 1.0f;
    const float rimPixels = std::max(1.0f, h / 540.0f);
    if (tallest < h * 0.02f) return;  // he walks too near the bottom edge for grass in front of him
    const Color flower = meadow ? Color(0.95f, 0.62f, 0.55f, 1.0f) : Color(0.0f);
    // Zoomed far out, every second (fourth, ...) tuft: as many on the screen at any zoom.
    int step = 1;
    while (kTuftPeriod * scale * static_cast<float>(step) < h * 0.12f && step < 64) step *= 2;
    const int first = static_cast<int>(std::floor((originX - (half + tallest) / scale) / kTuftPeriod)) / step * step - step;
    for (int i = first, drawn = 0; drawn < kMostTufts; i += step, ++drawn) {
        const float u = static_cast<float>(i) * kTuftPeriod;
        const float x = (u - originX) * scale + half + RidgeHash(i) * kTuftPeriod * 0.3f * scale;
        if (x - tallest > static_cast<float>(width)) break;
        if (RidgeHash(i * 7 + 3) < -0.35f) continue;  // a gap between tufts
        const int blades = 3 + static_cast<int>((RidgeHash(i * 5 + 1) + 1.0f) * 1.5f);  // three to five
        for (int b = 0; b < blades; ++b) {
            const int k = i * 11 + b;
            const float tall = tallest * (0.45f + 0.55f * std::abs(RidgeHash(k)));
            const float base = x + (static_cast<float>(b) - 0.5f * static_cast<float>(blades - 1)) * blade * 1.6f;
            // Each blade leans its own way and sways a little in the wind.
            const float lean = RidgeHash(k + 17) * tall * 0.35f + std::sin(seconds * 1.3f + static_cast<float>(k)) * tall * 0.05f;
            const Vec2 tip(base + lean, h - tall);
            const Vec2 left(base - blade, h + 1.0f), right(base + blade, h + 1.0f);
            // The lit tip first, only its top fifth: the blade covers the rest.
            tuft_[0] = tip + (left - tip) * 0.2f;
            tuft_[1] = tip + (right - tip) * 0.2f;
            tuft_[2] = tip - Vec2(0.0f, rimPixels);
            shapes_.FillPolygon(tuft_, rim);
            tuft_[0] = left;
            tuft_[1] = right;
            tuft_[2] = tip;
            shapes_.FillPolygon(tuft_, dark);
            if (meadow && b == 1 && RidgeHash(k + 5) > 0.1f) shapes_.FillDisc(tip, blade * 1.6f, flower);
        }
    }
}

}  // namespace lumivar
