/*
 * Checks how keyboard keys work the on-screen move and jump controls, by pressing keys in a small
 * game and reading which calls reach a fake controller. The tests put a controller and a canvas of
 * controls in the scene, then drive Press, Release and Frame by hand; Take hands over the calls
 * recorded since it was last asked. Two rules run through them: a walk key is a state, which a
 * control appearing later still picks up, while a jump key counts only at its press. A control
 * that was pressed gets one release, even if it is hidden or destroyed first.
 */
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
        // The call is expected before any Frame, so a key's press and release reach the control at
        // once. LeftArrow, for example, gives PressedMoveLeft here, nothing in the frame after it,
        // and ReleasedMoveButton when let go.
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
    // With jumpOnClick the control still has to answer on the key's press, and its release must
    // add no second jump.
    AddControls("PlayerControls", player, "DesktopJump", /*jumpOnClick=*/true);
    for (const Key key : {Key::UpArrow, Key::W, Key::Space}) {
        Press(key);
        EXPECT_EQ(player.Take(), Calls{"DesktopJump"}) << KeyName(key);
        Release(key);
        EXPECT_EQ(player.Take(), Calls{}) << KeyName(key);
    }
}

// The control stays pressed as long as one of its keys is down: A adds no second press and its
// release is silent, and only LeftArrow, the last one up, sends ReleasedMoveButton.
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
    // The character's canvas object stays active here; an alpha of 0 alone must be enough to take
    // its controls out of play.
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
    // Both canvases are active, but the player's is fully transparent, so the first press can only
    // go to the wagon.
    playerGroup.alpha = 0.0f;

    Press(Key::LeftArrow);
    // The log bridge swaps the canvases while the key is held.
    wagonControls.Object().AddComponent<CanvasGroup>().alpha = 0.0f;
    playerGroup.alpha = 1.0f;
    // No Frame runs between the swap and this release, so the wagon must get it directly from the
    // key, although its canvas is hidden by now and the player's is showing.
    Release(Key::LeftArrow);
    EXPECT_EQ(wagon.Take(), (Calls{"PressedMoveLeft", "ReleasedMoveButton"}));
    EXPECT_EQ(player.Take(), Calls{});

    // A control switched off while held is released at once, as under a
    // finger; the key's own release later does nothing more.
    Press(Key::LeftArrow);
    playerControls.Object().SetActive(false);
    // Switching the canvas off sends nothing by itself in this test; the frame after it is where
    // the held control is found gone and released.
    Frame();
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveLeft", "ReleasedMoveButton"}));
    Release(Key::LeftArrow);
    EXPECT_EQ(player.Take(), Calls{});
    EXPECT_EQ(wagon.Take(), Calls{});
}

TEST_F(KeyControlsTest, TheDesktopJumpWinsOverTheMobileOne) {
    FakeController& player = AddController("Player");
    // The mobile canvas is added first and both are showing, so taking simply the first jump
    // control found would give PressedJump.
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
    // The component is disabled, yet Space must still be withheld from the on-screen jump: having
    // a FoxController on the controller's object is what counts, not whether it is running.
    fox.Object().AddComponent<FoxController>().SetEnabled(false);
    AddControls("FoxControls", fox);
    Press(Key::Space);  // at a wall the on-screen jump would latch a climb to the top
    Release(Key::Space);
    EXPECT_EQ(fox.Take(), Calls{});
    Press(Key::UpArrow);
    EXPECT_EQ(fox.Take(), Calls{"PressedJump"}) << "the other jump keys still press the control";
}

TEST_F(KeyControlsTest, UnderThePauseKeysPressNoControlUntilPlayResumes) {
    FakeController& player = AddController("Player");
    AddControls("PlayerControls", player);
    // The hold and the release of the time scale come as a pair around the presses. A frame runs
    // in between, to show that held keys are not picked up while the pause lasts.
    game.HoldTimeScale();
    Press(Key::RightArrow);
    Press(Key::Space);
    Frame();
    EXPECT_EQ(player.Take(), Calls{}) << "the dimmed controls take no press";

    game.ReleaseTimeScale();
    // Both keys are still down in this frame. The walk is a state, so it presses its control now;
    // the jump was an event under the pause and is not made up for, which is why one call is
    // expected and not two.
    Frame();
    EXPECT_EQ(player.Take(), Calls{"PressedMoveRight"}) << "the walk still held goes on; the jump made under the pause is gone";
    Release(Key::RightArrow);
    Release(Key::Space);
    EXPECT_EQ(player.Take(), Calls{"ReleasedMoveButton"}) << "nothing walks on once the key is up";
}

// The ways the controls come on screen while a key is held: after a set
// piece, a fade-in, a lock lifted.
struct Appearance {
    // Names the case in a failure message. The two functions beside it take the canvas off screen
    // and bring it back, and hide has to run first, since some show functions change a component
    // that hide added.
    const char* how;
    void (*hide)(Canvas&);
    void (*show)(Canvas&);
};

// The lambdas capture nothing, so they convert to the plain function pointers of Appearance. The
// last two cases add a CanvasGroup in hide and look it up again in show. The fade stops at 0.4, so
// a partly transparent canvas must already count as shown.
const Appearance kAppearances[] = {
    {"canvas switched on", [](Canvas& c) { c.Object().SetActive(false); }, [](Canvas& c) { c.Object().SetActive(true); }},
    {"canvas enabled", [](Canvas& c) { c.SetEnabled(false); }, [](Canvas& c) { c.SetEnabled(true); }},
    {"faded in", [](Canvas& c) { c.Object().AddComponent<CanvasGroup>().alpha = 0.0f; },
     [](Canvas& c) { c.Object().GetComponent<CanvasGroup>()->alpha = 0.4f; }},
    {"unlocked", [](Canvas& c) { c.Object().AddComponent<CanvasGroup>().interactable = false; },
     [](Canvas& c) { c.Object().GetComponent<CanvasGroup>()->interactable = true; }},
};

TEST_F(KeyControlsTest, AWalkKeyHeldPressesAControlThatComesOnScreen) {
    for (const Appearance& appearance : kAppearances) {
        SCOPED_TRACE(appearance.how);
        FakeController& player = AddController("Player");
        Canvas& controls = AddControls("PlayerControls", player);
        appearance.hide(controls);
        Press(Key::RightArrow);
        Frame();
        EXPECT_EQ(player.Take(), Calls{});

        appearance.show(controls);
        Frame();
        EXPECT_EQ(player.Take(), Calls{"PressedMoveRight"}) << "pressed at the next frame, without a new press";
        // A further frame with the key still down must not press again: the next Take expects the
        // release and nothing before it.
        Frame();
        Release(Key::RightArrow);
        EXPECT_EQ(player.Take(), Calls{"ReleasedMoveButton"}) << "once, at the key's release";
        // Each case builds its own pair of objects under the same names. Without removing them,
        // the canvas of the case before would still be showing and could take the key in place of
        // the new, hidden one.
        game.DestroyImmediate(controls.Object());
        game.DestroyImmediate(player.Object());
    }
}

TEST_F(KeyControlsTest, AControlThatComesAndGoesUnderAHeldKeyIsPressedAndReleasedOnceEach) {
    FakeController& player = AddController("Player");
    Canvas& controls = AddControls("PlayerControls", player);
    controls.Object().SetActive(false);
    Press(Key::LeftArrow);
    controls.Object().SetActive(true);
    Frame();
    controls.Object().SetActive(false);
    Frame();
    // The control is already released by the frame before; this one shows that the release is not
    // repeated while the key stays down. Take is called once at the end, so a doubled call
    // anywhere on the way would show.
    Frame();
    Release(Key::LeftArrow);
    Frame();
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveLeft", "ReleasedMoveButton"}));
}

TEST_F(KeyControlsTest, AHeldKeyMovesOnToTheControllerThatTakesOver) {
    FakeController& player = AddController("Player");
    FakeController& fox = AddController("Fox");
    Canvas& playerControls = AddControls("PlayerControls", player);
    Canvas& foxControls = AddControls("FoxControls", fox);
    foxControls.Object().SetActive(false);
    Press(Key::RightArrow);

    // The soul passes to the fox in one frame: one canvas off, the other on.
    playerControls.Object().SetActive(false);
    foxControls.Object().SetActive(true);
    // One frame has to do both halves: release the player's control, which is gone, and press the
    // fox's, which has just appeared under the same key.
    Frame();
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveRight", "ReleasedMoveButton"}));
    EXPECT_EQ(fox.Take(), Calls{"PressedMoveRight"});
    Release(Key::RightArrow);
    EXPECT_EQ(fox.Take(), Calls{"ReleasedMoveButton"});
}

TEST_F(KeyControlsTest, AHeldKeyPressesTheControlOfTheSceneLoadedUnderIt) {
    FakeController* player = nullptr;
    // The loader runs later than this line and fills player by reference, so the pointer stays
    // null until scene 1 is built. The ASSERT_NE below guards the uses after it and shows that the
    // loader ran.
    game.RegisterScene(1, [&](Game&, std::string&) {
        player = &AddController("Player");
        AddControls("PlayerControls", *player);
        return true;
    });
    FakeController& before = AddController("Player");
    AddControls("PlayerControls", before);
    Press(Key::RightArrow);
    EXPECT_EQ(before.Take(), Calls{"PressedMoveRight"});

    game.LoadScene(1);  // a death's reload at a checkpoint
    Frame();
    Frame();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Take(), Calls{"PressedMoveRight"});
    Release(Key::RightArrow);
    EXPECT_EQ(player->Take(), Calls{"ReleasedMoveButton"});
}

TEST_F(KeyControlsTest, AWalkKeyHeldWhenItsControllerStartsPressesAgainForIt) {
    // A level's opening: the controls show while the controller waits
    // disabled, and its first-frame set-up, once it is enabled, starts it standing.
    FakeController& player = AddController("Player");
    // Only the controller is disabled, not the canvas, so the key presses the control straight
    // away and the press would be lost when the controller sets itself up.
    player.SetEnabled(false);
    AddControls("PlayerControls", player);
    Press(Key::RightArrow);
    EXPECT_TRUE(player.moving) << "a press reaches a disabled controller";

    player.SetEnabled(true);
    // The first frame of the enabled controller clears its movement, so the held key has to be
    // pressed for it again. The check reads moving, the resulting state, and not the list of calls
    // made on the way.
    Frame();
    EXPECT_TRUE(player.moving) << "he walks on once control is his";
    // Throws away the calls made so far, so that the next Take covers a single later frame.
    player.Take();
    Frame();
    EXPECT_EQ(player.Take(), Calls{}) << "pressed again once, not every frame";
    Release(Key::RightArrow);
    EXPECT_FALSE(player.moving);
}

TEST_F(KeyControlsTest, AJumpKeyHeldDoesNotJumpWhenTheJumpControlAppears) {
    FakeController& player = AddController("Player");
    Canvas& controls = AddControls("PlayerControls", player, "DesktopJump", /*jumpOnClick=*/true);
    controls.Object().SetActive(false);
    Press(Key::Space);
    controls.Object().SetActive(true);
    Frame();
    EXPECT_EQ(player.Take(), Calls{}) << "a jump is the key's press, not a state it holds";
    // Space is still down, but it never pressed the control, so it does not stand in the way: a
    // fresh press of another jump key jumps at once.
    Press(Key::UpArrow);
    EXPECT_EQ(player.Take(), Calls{"DesktopJump"});
}

TEST_F(KeyControlsTest, AControlDestroyedWhileItsKeyIsHeldIsReleased) {
    FakeController& player = AddController("Player");
    Canvas& controls = AddControls("PlayerControls", player);
    Press(Key::RightArrow);
    // The canvas is destroyed but the controller lives on, and would walk forever without a
    // release. The frame delivers it, and the key's own release then finds nothing left to let go.
    game.Destroy(controls.Object());
    Frame();
    EXPECT_EQ(player.Take(), (Calls{"PressedMoveRight", "ReleasedMoveButton"}));
    Release(Key::RightArrow);
    EXPECT_EQ(player.Take(), Calls{});
}

}  // namespace
}  // namespace lumivar::controlstest
