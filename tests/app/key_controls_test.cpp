#include <gtest/gtest.h>

#include "creatures/fox_controller.h"
#include "platform/ui/canvas_group.h"
#include "tests/app/controls_fixture.h"

namespace lumivar::controlstest {
namespace {

class KeyControlsTest : public ControlsFixture {};

TEST_F(KeyControlsTest, ArrowsAndLettersWorkTheMovementControls) {
    FakeController& player = AddController("Player");
    AddControls("PlayerControls", player);
    struct Case {
        Key key;
        const char* press;
    };
    for (const Case c : {Case{Key::LeftArrow, "PressedMoveLeft"}, Case{Key::A, "PressedMoveLeft"},
                         Case{Key::RightArrow, "PressedMoveRight"}, Case{Key::D, "PressedMoveRight"}}) {
        Press(c.key);
        EXPECT_EQ(player.Take(), Calls{c.press}) << KeyName(c.key);
        Frame();
        EXPECT_EQ(player.Take(), Calls{}) << "held, not pressed again";
        Release(c.key);
        EXPECT_EQ(player.Take(), Calls{"ReleasedMoveButton"}) << KeyName(c.key);
    }
}

TEST_F(KeyControlsTest, JumpKeysPressTheJumpControlOnTheirPress) {
    FakeController& player = AddController("Player");
    AddControls("PlayerControls", player, "DesktopJump", /*jumpOnClick=*/true);
    for (const Key key : {Key::UpArrow, Key::W, Key::Space}) {
        Press(key);
        EXPECT_EQ(player.Take(), Calls{"DesktopJump"}) << KeyName(key);
        Release(key);
        EXPECT_EQ(player.Take(), Calls{}) << KeyName(key);
    }
}

TEST_F(KeyControlsTest, TwoKeysOfOneControlReleaseItWhenBothAreUp) {
    FakeController& player = AddController("Player");
    AddControls("PlayerControls", player);
    Press(Key::LeftArrow);
    Press(Key::A);
    EXPECT_EQ(player.Take(), Calls{"PressedMoveLeft"});
    Release(Key::A);
    EXPECT_EQ(player.Take(), Calls{});
    Release(Key::LeftArrow);
    EXPECT_EQ(player.Take(), Calls{"ReleasedMoveButton"});
}

TEST_F(KeyControlsTest, TheShownCanvasDecidesWhichControllerMoves) {
    FakeController& player = AddController("Player");
    FakeController& fox = AddController("Fox");
    Canvas& playerControls = AddControls("PlayerControls", player);
    Canvas& foxControls = AddControls("FoxControls", fox);
    foxControls.Object().SetActive(false);

    Press(Key::RightArrow);
    Release(Key::RightArrow);
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveRight", "ReleasedMoveButton"}));

    // The soul passes to the fox: its canvas shows, the character's fades out.
    foxControls.Object().SetActive(true);
    playerControls.Object().AddComponent<CanvasGroup>().alpha = 0.0f;
    Press(Key::RightArrow);
    Release(Key::RightArrow);
    EXPECT_EQ(player.Take(), Calls{});
    EXPECT_EQ(fox.Take(), (Calls{"PressedMoveRight", "ReleasedMoveButton"}));
}

TEST_F(KeyControlsTest, AReleaseGoesToTheControlThatWasPressed) {
    FakeController& wagon = AddController("Wagon");
    FakeController& player = AddController("Player");
    Canvas& wagonControls = AddControls("WagonControls", wagon);
    Canvas& playerControls = AddControls("PlayerControls", player);
    CanvasGroup& playerGroup = playerControls.Object().AddComponent<CanvasGroup>();
    playerGroup.alpha = 0.0f;

    Press(Key::LeftArrow);
    // The log bridge swaps the canvases while the key is held.
    wagonControls.Object().AddComponent<CanvasGroup>().alpha = 0.0f;
    playerGroup.alpha = 1.0f;
    Release(Key::LeftArrow);
    EXPECT_EQ(wagon.Take(), (Calls{"PressedMoveLeft", "ReleasedMoveButton"}));
    EXPECT_EQ(player.Take(), Calls{});

    // A control switched off while held is released at once, as under a
    // finger; the key's own release later does nothing more.
    Press(Key::LeftArrow);
    playerControls.Object().SetActive(false);
    Frame();
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveLeft", "ReleasedMoveButton"}));
    Release(Key::LeftArrow);
    EXPECT_EQ(player.Take(), Calls{});
    EXPECT_EQ(wagon.Take(), Calls{});
}

TEST_F(KeyControlsTest, TheDesktopJumpWinsOverTheMobileOne) {
    FakeController& player = AddController("Player");
    AddControls("MobileControls", player, "PressedJump");
    AddControls("KeyControls", player, "DesktopJump");
    Press(Key::Space);
    EXPECT_EQ(player.Take(), Calls{"DesktopJump"});
}

TEST_F(KeyControlsTest, KeysWithNoControlShownDoNothing) {
    FakeController& player = AddController("Player");
    AddControls("PlayerControls", player).Object().SetActive(false);
    Press(Key::LeftArrow);
    Release(Key::LeftArrow);
    Press(Key::Space);
    EXPECT_EQ(player.Take(), Calls{});
    EXPECT_TRUE(input.GetKey(Key::Space)) << "the key itself still reaches the game";
}

TEST_F(KeyControlsTest, SpaceLeavesTheFoxsJumpToTheFoxWhoReadsItHimself) {
    game.Types().Register<FoxController>("FoxController");
    FakeController& fox = AddController("Fox");
    fox.Object().AddComponent<FoxController>().SetEnabled(false);
    AddControls("FoxControls", fox);
    Press(Key::Space);  // at a wall the on-screen jump would latch a climb to the top
    Release(Key::Space);
    EXPECT_EQ(fox.Take(), Calls{});
    Press(Key::UpArrow);
    EXPECT_EQ(fox.Take(), Calls{"PressedJump"}) << "the other jump keys still press the control";
}

TEST_F(KeyControlsTest, UnderThePauseKeysPressNoControl) {
    FakeController& player = AddController("Player");
    AddControls("PlayerControls", player);
    game.HoldTimeScale();
    Press(Key::RightArrow);
    Press(Key::Space);
    game.ReleaseTimeScale();
    Frame();
    Release(Key::RightArrow);
    Release(Key::Space);
    EXPECT_EQ(player.Take(), Calls{}) << "nothing walks on once play resumes";
    Press(Key::RightArrow);
    EXPECT_EQ(player.Take(), Calls{"PressedMoveRight"});
}

TEST_F(KeyControlsTest, AControlDestroyedWhileItsKeyIsHeldIsReleased) {
    FakeController& player = AddController("Player");
    Canvas& controls = AddControls("PlayerControls", player);
    Press(Key::RightArrow);
    game.Destroy(controls.Object());
    Frame();
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveRight", "ReleasedMoveButton"}));
    Release(Key::RightArrow);
    EXPECT_EQ(player.Take(), Calls{});
}

}  // namespace
}  // namespace lumivar::controlstest
