#include <gtest/gtest.h>

#include "app/desktop/taps.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/app/desktop_fixture.h"

namespace lumivar::desktoptest {
namespace {

class Tappable : public Behaviour {
public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

// Presses that miss the interface go to the world, through the same
// projection the picture is drawn with.
class DesktopTapsTest : public OffscreenFixture {
protected:
    InputModules modules = AddInputModules(game);
    PhysicsWorld& physics = game.AddModule(std::make_unique<PhysicsWorld>());

    void SetUp() override {
        modules.ui.SetTapHandler([this](Vec2 screen) { TapWorldAt(game, screen); });
    }

    Tappable& AddTorch(Vec3 position) {
        SceneObject& torch = game.CreateObject("Torch");
        torch.GetTransform().SetPosition(position);
        torch.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f});
        return torch.AddComponent<Tappable>();
    }

    // Taps the centre of a pixel of the picture.
    void TapPixel(int x, int y) {
        const Vec2 screen = ScreenFromSurface({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, kHeight);
        modules.input.PointerDown(screen);
        game.RunFrame(testing::kFrame);
        modules.input.PointerUp(screen);
        game.RunFrame(testing::kFrame);
    }
};

TEST_F(DesktopTapsTest, TappingWhereAColliderIsDrawnTapsIt) {
    Tappable& torch = AddTorch({4.0f, 2.0f, 0.0f});
    Draw();
    // Find the torch's left edge in the picture, as a person would, and tap
    // just inside it (the edge line straddles the shape's border).
    const int row = static_cast<int>(SurfacePointOf({4.0f, 2.0f, 0.0f}).y);
    int edge = -1;
    for (int x = 160; x < kWidth && edge < 0; ++x)
        if (!SameColour(Pixel(x, row), kGreyboxBackground)) edge = x;
    ASSERT_GE(edge, 0);
    TapPixel(edge + 2, row);
    EXPECT_EQ(torch.taps, 1);
    TapPixel(edge - 2, row);
    EXPECT_EQ(torch.taps, 1) << "just outside what is drawn is no tap";
    TapPixel(edge + 2, kHeight - 1 - row);
    EXPECT_EQ(torch.taps, 1) << "the mirrored place is empty";
}

TEST_F(DesktopTapsTest, APressOnAWidgetIsNoTapOnTheWorld) {
    Tappable& torch = AddTorch({0.0f, 0.0f, 0.0f});
    Canvas& canvas = game.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    SceneObject& pause = game.CreateObject("Pause", &canvas.Object());
    UiRect& rect = pause.AddComponent<UiRect>();
    rect.size = {60.0f, 60.0f};  // centred, over the torch
    pause.AddComponent<Button>();
    Draw();
    TapPixel(160, 90);
    EXPECT_EQ(torch.taps, 0);
    pause.SetActive(false);
    TapPixel(160, 90);
    EXPECT_EQ(torch.taps, 1);
}

}  // namespace
}  // namespace lumivar::desktoptest
