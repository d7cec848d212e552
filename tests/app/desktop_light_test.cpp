// The light's pictures: glows and the light map fall smoothly at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop/backdrop_painter.h"
#include "app/desktop/glow.h"
#include "app/desktop/light_map.h"
#include "app/desktop/shapes.h"

namespace lumivar {
namespace {

struct Surface {
    explicit Surface(int side) : surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~Surface() { SDL_FreeSurface(surface); }
    void Fill(Uint8 grey) {
        for (int y = 0; y < surface->h; ++y) {
            Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w * 4; ++x) row[x] = (x % 4 == 3) ? 255 : grey;
        }
    }
    int Red(int x, int y) const {
        return static_cast<const Uint8*>(surface->pixels)[static_cast<size_t>(y) * surface->pitch + x * 4];
    }
    SDL_Surface* surface;
};

// The red channel from the centre outward along the middle row: never
// rising, never stepping by more than `step` levels between two pixels.
void ExpectSmoothFall(const Surface& picture, int centre, int radius, int step) {
    for (int x = centre + 1; x < std::min(centre + radius + 4, picture.surface->w); ++x) {
        const int inner = picture.Red(x - 1, centre), outer = picture.Red(x, centre);
        ASSERT_LE(outer, inner + 1) << "rises at " << x - centre << " px";
        ASSERT_LE(inner - outer, step) << "steps by " << inner - outer << " at " << x - centre << " px";
    }
}

TEST(LightPictures, GlowsOfEverySizeFallSmoothlyToNothing) {
    const GlowPainter glow;
    for (const int radius : {12, 90, 600, 1500}) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        Surface picture(2 * radius + 20);
        picture.Fill(0);
        const int centre = radius + 10;
        glow.Draw(*picture.surface, Vec2(centre + 0.5f, centre + 0.5f), static_cast<float>(radius),
                  Color(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_GE(picture.Red(centre, centre), 250) << "full at the centre";
        EXPECT_EQ(picture.Red(centre + radius + 2, centre), 0) << "nothing past the rim";
        // A small glow falls a long way in few pixels; the large ones (the rings were there) must not step.
        ExpectSmoothFall(picture, centre, radius, radius < 100 ? 64 : 2);
    }
}

TEST(LightPictures, TheLightMapDarkensAwayFromItsLightWithoutRings) {
    for (const int radius : {40, 500, 1400}) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        const int side = 2 * radius + 64;
        Surface picture(side);
        picture.Fill(200);
        LightMap light;
        light.Begin(side, side, Color(0.2f, 0.2f, 0.2f, 1.0f), true);
        // Two lights over each other: far past full in the middle.
        light.AddRound(Vec2(side / 2.0f), static_cast<float>(radius), Color(1.0f, 1.0f, 1.0f, 1.0f));
        light.AddRound(Vec2(side / 2.0f), static_cast<float>(radius) * 0.5f, Color(1.0f, 1.0f, 1.0f, 1.0f));
        light.Apply(*picture.surface);
        const int centre = side / 2;
        EXPECT_GE(picture.Red(centre, centre), 180) << "lit in the middle";
        EXPECT_NEAR(picture.Red(2, centre), 40, 2) << "the ambient share at the edge";
        ExpectSmoothFall(picture, centre, radius, radius < 100 ? 12 : 2);
    }
}

TEST(LightPictures, FullLightAndNoVignetteLeaveThePictureAsItWas) {
    Surface picture(64);
    picture.Fill(123);
    LightMap light;
    light.Begin(64, 64, Color(1.0f), false);
    light.AddVignette(0.0f);
    light.Apply(*picture.surface);
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7) ASSERT_EQ(picture.Red(x, y), 123);
}

TEST(LightPictures, ASeeThroughFillBlendsEveryPixelByTheSameRounding) {
    // Widths that end inside and outside a register's four pixels alike.
    for (const int width : {1, 4, 7, 13}) {
        SCOPED_TRACE("width " + std::to_string(width));
        Surface picture(16);
        for (int x = 0; x < 16; ++x) {
            Uint8* p = static_cast<Uint8*>(picture.surface->pixels) + x * 4;
            p[0] = static_cast<Uint8>(x * 17), p[1] = static_cast<Uint8>(255 - x * 13), p[2] = 200, p[3] = 255;
        }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture.surface);
        ASSERT_NE(renderer, nullptr);
        ShapePainter shapes(renderer, picture.surface);
        const Color colour(0.9f, 0.1f, 0.4f, 0.3f);
        const SDL_Color c = ToSdlColor(colour);
        shapes.FillRect(SDL_FRect{0.0f, 0.0f, static_cast<float>(width), 1.0f}, colour);
        SDL_DestroyRenderer(renderer);
        const Uint8* row = static_cast<const Uint8*>(picture.surface->pixels);
        for (int x = 0; x < 16; ++x) {
            const int before[4] = {x * 17, 255 - x * 13, 200, 255};
            const int source[4] = {c.r, c.g, c.b, 255};
            for (int k = 0; k < 4; ++k) {
                const int expected = x < width ? (source[k] * c.a + before[k] * (255 - c.a) + 127) / 255 : before[k];
                ASSERT_EQ(row[x * 4 + k], expected) << "pixel " << x << " channel " << k;
            }
        }
    }
}

TEST(LightPictures, GrassInFrontStaysUnderHisFeetAndOutOfTheMineAndHell) {
    constexpr int kSide = 200;
    const float feet = 180.0f;  // a surface row near the bottom edge
    for (const Scenery place : {Scenery::Forest, Scenery::Village, Scenery::Meadow, Scenery::Mine, Scenery::Hell}) {
        SCOPED_TRACE(static_cast<int>(place));
        Surface picture(kSide);
        picture.Fill(128);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture.surface);
        ASSERT_NE(renderer, nullptr);
        ShapePainter shapes(renderer, picture.surface);
        BackdropPainter backdrop(shapes, *picture.surface);
        backdrop.Foreground(LookOf(place), kSide, kSide, 3.0f, 40.0f, 1.0f, feet);
        SDL_DestroyRenderer(renderer);
        int above = 0, below = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (picture.Red(x, y) != 128) ++(y < static_cast<int>(feet) ? above : below);
        EXPECT_EQ(above, 0) << "grass over the path he walks";
        const bool grassy = place != Scenery::Mine && place != Scenery::Hell;
        EXPECT_EQ(below > 0, grassy);
    }
}

TEST(LightPictures, ShapesReachingPastTheSurfaceAreCutToIt) {
    // Canaries around the surface's pixels: a fill past its edges must not touch them.
    constexpr int kSide = 32;
    std::vector<Uint32> memory(static_cast<size_t>(kSide) * (kSide + 2), 0xDEADBEEF);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(memory.data() + kSide, kSide, kSide, 32, kSide * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    ShapePainter shapes(renderer, surface);
    shapes.FillRect(SDL_FRect{-50.0f, -50.0f, 200.0f, 200.0f}, Color(1.0f, 0.0f, 0.0f, 1.0f));
    shapes.OutlineRect(SDL_FRect{-10.0f, 20.0f, 100.0f, 100.0f}, Color(0.0f, 1.0f, 0.0f, 0.5f), 3.0f);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    for (int i = 0; i < kSide; ++i) {
        EXPECT_EQ(memory[i], 0xDEADBEEFu) << "a row above was written";
        EXPECT_EQ(memory[memory.size() - 1 - i], 0xDEADBEEFu) << "a row below was written";
    }
    EXPECT_NE(memory[kSide], 0xDEADBEEFu) << "the surface itself was filled";
}

}  // namespace
}  // namespace lumivar
