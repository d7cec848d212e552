#include "app/icon.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace lumivar {

namespace {

// The picture in units of its side, x right and y down, so every size draws
// the same shapes. Only + - * / and sqrt are used, which round the same on
// every machine, so a redrawn icon matches the committed one.
struct Point {
    double x;
    double y;
};

struct Rgb {
    double r;
    double g;
    double b;
};

constexpr double kBorder = 0.04;        // transparent border, as desktop icons keep
constexpr double kCornerRadius = 0.18;  // of the rounded square
constexpr Rgb kSkyTop{0.04, 0.06, 0.15};
constexpr Rgb kSkyBottom{0.13, 0.17, 0.33};
constexpr Point kLight{0.64, 0.34};
constexpr double kLightRadius = 0.085;  // the bright core
constexpr double kGlowRadius = 0.44;    // where the glow has faded out
constexpr Rgb kLightCore{1.0, 0.97, 0.86};
constexpr Rgb kGlow{1.0, 0.78, 0.38};
constexpr Point kMotes[] = {{0.47, 0.22}, {0.80, 0.50}, {0.77, 0.19}, {0.52, 0.47}};
constexpr double kMoteRadius = 0.014;
constexpr Rgb kSilhouette{0.03, 0.04, 0.08};
constexpr double kFigureX = 0.32;  // where he stands, on the hill's top
constexpr double kHillTop = 0.77;

double Distance(Point a, Point b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Light added the way a glow brightens what is behind it, never past white.
Rgb Screen(Rgb base, Rgb light, double amount) {
    return {1.0 - (1.0 - base.r) * (1.0 - light.r * amount), 1.0 - (1.0 - base.g) * (1.0 - light.g * amount),
            1.0 - (1.0 - base.b) * (1.0 - light.b * amount)};
}

// Inside the box from `low` to `high` with corners rounded by `radius`
// (at most half of either side).
bool InRoundedBox(Point p, Point low, Point high, double radius) {
    if (p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y) return false;
    const Point nearestInner{std::clamp(p.x, low.x + radius, high.x - radius),
                             std::clamp(p.y, low.y + radius, high.y - radius)};
    return Distance(p, nearestInner) <= radius;
}

bool InHill(Point p) {
    const double dx = p.x - kFigureX;
    return p.y >= kHillTop + 0.32 * dx * dx;
}

// The character, small against the sky: head, body and two legs apart.
bool InFigure(Point p) {
    if (Distance(p, {kFigureX + 0.004, kHillTop - 0.162}) <= 0.032) return true;  // head, tipped to the light
    if (InRoundedBox(p, {kFigureX - 0.026, kHillTop - 0.128}, {kFigureX + 0.026, kHillTop - 0.04}, 0.018)) return true;
    return InRoundedBox(p, {kFigureX - 0.022, kHillTop - 0.06}, {kFigureX - 0.006, kHillTop + 0.01}, 0.007) ||
           InRoundedBox(p, {kFigureX + 0.006, kHillTop - 0.06}, {kFigureX + 0.022, kHillTop + 0.01}, 0.007);
}

// The colour at one point, or false where the picture is transparent.
bool Sample(Point p, Rgb& out) {
    if (!InRoundedBox(p, {kBorder, kBorder}, {1.0 - kBorder, 1.0 - kBorder}, kCornerRadius)) return false;
    if (InHill(p) || InFigure(p)) {
        out = kSilhouette;
        return true;
    }

    const double height = std::clamp((p.y - kBorder) / (1.0 - 2.0 * kBorder), 0.0, 1.0);
    out = Mix(kSkyTop, kSkyBottom, height);
    const double fromLight = Distance(p, kLight);
    if (fromLight <= kLightRadius) {
        out = kLightCore;
        return true;
    }
    if (fromLight < kGlowRadius) {
        const double fade = 1.0 - (fromLight - kLightRadius) / (kGlowRadius - kLightRadius);
        out = Screen(out, kGlow, 0.85 * fade * fade);
    }
    for (const Point mote : kMotes)
        if (Distance(p, mote) <= kMoteRadius) out = Mix(out, kLightCore, 0.85);
    return true;
}

uint8_t Byte(double value) { return static_cast<uint8_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5); }

}  // namespace

IconPicture DrawIcon(int size) {
    // Four by four samples a pixel smooth the edges.
    constexpr int kSamples = 4;
    IconPicture picture;
    picture.size = std::clamp(size, kIconMinSize, kIconMaxSize);
    picture.rgba.resize(static_cast<size_t>(picture.size) * static_cast<size_t>(picture.size) * 4);
    const double pixel = 1.0 / picture.size;

    uint8_t* out = picture.rgba.data();
    for (int row = 0; row < picture.size; ++row) {
        for (int column = 0; column < picture.size; ++column, out += 4) {
            Rgb sum{0.0, 0.0, 0.0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{(column + (sx + 0.5) / kSamples) * pixel, (row + (sy + 0.5) / kSamples) * pixel};
                    Rgb colour;
                    if (!Sample(p, colour)) continue;
                    sum = {sum.r + colour.r, sum.g + colour.g, sum.b + colour.b};
                    ++covered;
                }
            }
            if (covered == 0) continue;  // stays transparent black
            out[0] = Byte(sum.r / covered);
            out[1] = Byte(sum.g / covered);
            out[2] = Byte(sum.b / covered);
            out[3] = Byte(static_cast<double>(covered) / (kSamples * kSamples));
        }
    }
    return picture;
}

SDL_Surface* IconSurface(IconPicture& icon) {
    return SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.size, icon.size, 32, icon.size * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

}  // namespace lumivar
