/*
 * Gives rendering tests a small scene and a way to read back the pixels it draws. A test adds
 * sprites, calls Draw, then compares a pixel, picked by surface position or by world point, with
 * an expected colour. Pixels come from the last Draw, so a scene change needs another Draw before
 * it can be seen.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/offscreen.h"
#include "app/desktop/surface_rows.h"
#include "platform/core/game.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/test_game.h"

namespace lumivar::desktoptest {

inline const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// Components within 3 of the expected colour (SDL's rasteriser rounds).
inline ::testing::AssertionResult SameColour(SDL_Color actual, const Color& expected) {
    // Alpha is not compared. With 255 wanted, 252 passes and 251 fails.
    const SDL_Color want = ToSdlColor(expected);
    auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    if (near(actual.r, want.r) && near(actual.g, want.g) && near(actual.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(want.r) << ", " << int(want.g)
                                         << ", " << int(want.b) << ")";
}

// Runs from 0 for black to 765 for white, ignoring alpha.
inline int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

// A game with a main camera ten units in front of the world plane, looking
// at it with a 60 degree vertical field of view, and a 320 x 180 offscreen
// surface to draw it on.
class OffscreenFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    // The game must stay declared first: the initializers of the camera and the target use it, and
    // reverse destruction order drops the target before the game.
    testing::TestGame game;
    Camera& camera = AddCamera();
    std::unique_ptr<OffscreenTarget> target = MakeTarget();

    Camera& AddCamera() {
        SceneObject& object = game.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        // Ten units away, half the view height is 10 * tan(30°), about 5.77 units, so 180 rows
        // cover about 11.5 units, or some 15.6 pixels a unit.
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        Camera& c = object.AddComponent<Camera>();
        c.fieldOfView = 60.0f;
        return c;
    }

    std::unique_ptr<OffscreenTarget> MakeTarget() {
        std::string error;
        auto made = OffscreenTarget::Create(kWidth, kHeight, game.Log(), error);
        // ASSERT macros only work in functions returning void, so a failure is recorded here and
        // the pointer is returned as it is.
        EXPECT_NE(made, nullptr) << error;
        return made;
    }

    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, Vec2 size, const Color& colour, int order = 0,
                              SceneObject* parent = nullptr) {
        SceneObject& object = game.CreateObject(name, parent);
        // The position is relative to `parent` when one is given, and a world position otherwise.
        object.GetTransform().SetLocalPosition(position);
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.size = size;
        sprite.color = colour;
        sprite.sortingOrder = order;
        return sprite;
    }

    void Draw() { target->Draw(game); }
    SDL_Color Pixel(int x, int y) const { return target->PixelAt(x, y); }
    // The surface pixel where the camera shows a world point.
    Vec2 SurfacePointOf(Vec3 world) const {
        // The height is needed to change between the camera's screen coordinates and surface rows.
        // The world origin lies on the camera's axis and lands at the centre, (160, 90).
        const Vec3 screen = camera.WorldToScreen(world);
        return SurfaceFromScreen(Vec2(screen.x, screen.y), static_cast<float>(kHeight));
    }
    SDL_Color PixelOf(Vec3 world) const {
        const Vec2 at = SurfacePointOf(world);
        // The cast drops the fraction, so a point at row 90.7 reads row 90. The point must lie
        // within the camera's view.
        return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    SDL_Color Background() const { return ToSdlColor(kGreyboxBackground); }
};

}  // namespace lumivar::desktoptest
