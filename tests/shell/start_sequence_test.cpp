/*
 * Checks the game's opening: whether a level starts in the menu or straight in play, what starting
 * the game switches on, and how the character's fall differs by checkpoint. OpeningRig builds the
 * whole scene from a checkpoint state and the skip-intro flag, so the choice between menu and play
 * is already made when a test gets it. The tests then call the opening's steps one by one and read
 * the flags of the objects and components that each step switches.
 */
#include <gtest/gtest.h>

#include "player/player_controller.h"
#include "shell/canvas_trigger.h"
#include "tests/shell/opening_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::OpeningCheckpointPosition;
using testing::OpeningRig;
using testing::RunFrames;

TEST(StartSequence, CreationSetsUpTheMenuOrThePlayAtTheCheckpoint) {
    struct Case {
        const char* what;
        int state;
        bool skipIntro;
        bool playing;      // controls, follow, counter and walking on; the menu hidden
        bool lightShown;
        float x;           // where the character stands
    };
    // Play starts at once if the intro is skipped or the state is above 0; only the new game waits
    // in the menu. State 1 keeps the character at x = 0, while 7 moves him to that checkpoint's
    // place.
    const Case cases[] = {
        {"a new game", 0, false, false, false, 0.0f},
        {"skip the intro", 0, true, true, true, 0.0f},
        {"the opening's checkpoint", 1, false, true, true, 0.0f},
        {"Light_Butterfly_7", 7, false, true, true, OpeningCheckpointPosition(7).x},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        OpeningRig rig(game, c.state, c.skipIntro);
        RunFrames(game, 1);

        SceneObject& character = rig.Character();
        // Everything that belongs to play must agree with `playing`, and the menu's own objects
        // must be its opposite, so a half-switched scene fails in either direction.
        EXPECT_EQ(character.GetComponent<PlayerController>()->Enabled(), c.playing);
        EXPECT_EQ(character.GetComponent<LumivarLightManager>()->Enabled(), c.playing);
        EXPECT_EQ(character.GetComponent<LumivarLightManager>()->gameHasStarted, c.playing);
        EXPECT_EQ(rig.Get<CameraFollow>("Main Camera").Enabled(), c.playing);
        EXPECT_EQ(rig.MainCam().fieldOfView, c.playing ? 35.0f : 30.0f);
        EXPECT_EQ(rig.Object("LumivarLight").ActiveSelf(), c.lightShown);
        EXPECT_EQ(rig.Object("ControlsCanvas").ActiveSelf(), c.playing);
        EXPECT_EQ(rig.Object("PauseMenu").ActiveSelf(), c.playing);
        EXPECT_EQ(rig.Object("MenuButton").ActiveSelf(), !c.playing);
        EXPECT_EQ(rig.Object("StartButton").ActiveSelf(), !c.playing);
        EXPECT_EQ(rig.Object("Branch1").ActiveInHierarchy(), !c.playing);
        EXPECT_EQ(rig.Object("StartSequence").ActiveSelf(), !c.playing);
        EXPECT_FALSE(rig.Get<AnimationController>("StartSequence").Enabled()) << "the opening waits for the menu";
        EXPECT_FLOAT_EQ(character.GetTransform().Position().x, c.x);
        // Starting in play skips the opening, so the animations that would have brought in the
        // light and the controls must be off, or they could move what is already in place.
        if (c.playing) {
            EXPECT_FALSE(rig.Get<AnimationController>("LumivarLight").Enabled());
            EXPECT_FALSE(rig.Get<AnimationController>("ControlsCanvas").Enabled());
            // Takes the first component on the object, so it depends on the order in which the rig
            // adds them.
            EXPECT_FALSE(rig.Object("Ambience").Components()[0]->IsLive());
        }
    }
}

TEST(StartSequence, SkipIntroActsOnceOnItsInstance) {
    GameRig game;
    OpeningRig rig(game, 0, true);
    // The rig was built with the flag set and no frame has run, so it was cleared during creation.
    EXPECT_FALSE(rig.Get<lumivar::StartSequence>("StartSequence").skipIntro);
}

TEST(StartSequence, StartingTheGameRunsTheOpeningAndHidesTheMenu) {
    GameRig game;
    OpeningRig rig(game, 0);
    RunFrames(game, 1);
    // Called after a frame in the menu, as a click on start would be, so the checks below show the
    // switch from menu to opening.
    rig.Get<lumivar::StartSequence>("StartSequence").StartGameSequence();
    EXPECT_TRUE(rig.Get<AnimationController>("StartSequence").Enabled());
    EXPECT_TRUE(rig.Get<AudioSource>("StartCanvas").IsPlaying());
    EXPECT_FALSE(rig.Object("StartButton").ActiveSelf());
    EXPECT_FALSE(rig.Object("MenuButton").ActiveSelf());
    EXPECT_TRUE(rig.Object("PauseMenu").ActiveSelf());
}

TEST(StartSequence, TheDescentIsTheFirstFallAtStateZeroAndTheCheckpointFallAbove) {
    struct Case {
        int state;
        const char* trigger;
        bool cameraDescends;
    };
    const Case cases[] = {{0, "StartFall", true}, {3, "StartCheckpointFall", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GameRig game;
        OpeningRig rig(game, 0);
        RunFrames(game, 1);
        // Set after the rig was built at state 0, so the scene is still in its menu form and the
        // fall has to be chosen from the state at the time of the call.
        rig.Checkpoints().checkpointState = c.state;  // a menu load of a Level 1 checkpoint keeps the state
        // Kinematic beforehand, so a dynamic body afterwards was made so by the checkpoint fall;
        // the first fall must leave it as it is.
        rig.Character().GetComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);

        rig.Get<lumivar::StartSequence>("StartSequence").BeginPlayerDescend();
        AnimationController& animator = *rig.Character().GetComponent<AnimationController>();
        EXPECT_TRUE(animator.IsTriggerSet(c.trigger));
        // Either the clip moves the camera or the follow does, never both: state 0 plays the clip
        // with the follow off, state 3 the reverse.
        EXPECT_EQ(rig.Get<AnimationPlayer>("Main Camera").IsPlaying("CameraDescend"), c.cameraDescends);
        EXPECT_EQ(rig.Get<CameraFollow>("Main Camera").Enabled(), !c.cameraDescends);
        EXPECT_EQ(rig.Character().GetComponent<RigidBody>()->IsDynamic(), !c.cameraDescends);
        EXPECT_EQ(rig.Object("Raven").ActiveSelf(), c.cameraDescends);
        if (!c.cameraDescends) {
            EXPECT_EQ(rig.Get<CameraFollow>("Main Camera").smoothTime, 0.9f);
        }
    }
}

TEST(CanvasTrigger, ResumesTheFrozenPoseAndHidesTheTitle) {
    GameRig game;
    OpeningRig rig(game, 0);
    AnimationController& animator = *rig.Character().GetComponent<AnimationController>();
    // A speed of 0 is the frozen pose that the operation has to release.
    animator.speed = 0.0f;
    SceneObject& title = game.CreateObject("Chapter 1");
    CanvasTrigger& trigger = game.CreateObject("ChapterCanvas").AddComponent<CanvasTrigger>();
    trigger.playerAnimator = animator.SelfRef<AnimationController>();
    trigger.chapter1Text = title.SelfRef();
    // Sent by name to the object, so renaming the method means changing this string too.
    game.SendOperation(trigger.Object(), "ResumeAnimation", {});
    EXPECT_EQ(animator.speed, 1.0f);
    EXPECT_FALSE(title.ActiveSelf());
}

}  // namespace
}  // namespace lumivar
