/*
 * Checks what the opening scene's named operations do to the character, the music, the camera and
 * the surrounding objects. Each test builds the scene in a fresh game, runs one frame, sends
 * operations to the character and then reads the state of whatever they reach. The operations are
 * addressed by string, so a renamed one is noticed here and not by the compiler. Some effects are
 * checked at once, while fades, flight and the death counter need time to run first.
 */
#include <gtest/gtest.h>

#include "player/player_controller.h"
#include "shell/music_manager.h"
#include "tests/shell/opening_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::OpeningRig;
using testing::RunFrames;
using testing::RunSeconds;

// Requires that the rig has put a PlayerManager on the character, because the pointer is
// dereferenced directly.
PlayerManager& Choreography(const OpeningRig& rig) { return *rig.Character().GetComponent<PlayerManager>(); }

TEST(PlayerManager, CallFadeOutBringsInTheMusicOfTheCheckpointStretch) {
    struct Case {
        int state;
        float forest;  // slot 2 after the fade (it plays from the start, at 0.8)
        bool melody;   // slot 3 started and faded to 0.53
    };
    // The states are the ends of each stretch: 1 and 3 leave the forest theme at 0.8, 4 and 7
    // raise it to 0.85, 8 and 11 start the melody, and 12 does neither. A bound that is off by one
    // therefore fails a case.
    const Case cases[] = {{1, 0.8f, false}, {3, 0.8f, false}, {4, 0.85f, false}, {7, 0.85f, false},
                          {8, 0.8f, true},  {11, 0.8f, true}, {12, 0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GameRig game;
        OpeningRig rig(game, 0);
        RunFrames(game, 1);
        // Set after the first frame and before the operation, which chooses the music from this
        // value.
        rig.Checkpoints().checkpointState = c.state;
        game.SendOperation(rig.Character(), "CallFadeOut", {});
        // The volumes below are end values, so the wait has to outlast the fades; a shorter one
        // would catch them part of the way.
        RunSeconds(game, 5.1);

        const MusicManager& music = *MusicManager::musicManagerInstance(game);
        EXPECT_EQ(music.Slot(kTitleThemeSlot)->Volume(), 0.0f);
        EXPECT_FLOAT_EQ(music.Slot(kBackgroundLayerSlot)->Volume(), 0.15f);
        EXPECT_FLOAT_EQ(music.Slot(kForestThemeSlot)->Volume(), c.forest);
        EXPECT_EQ(music.Slot(kLevel1MelodySlot)->IsPlaying(), c.melody);
        // Where the melody is not started its slot keeps the untouched volume of 0.8, just as the
        // slot checked next does in every case.
        EXPECT_FLOAT_EQ(music.Slot(kLevel1MelodySlot)->Volume(), c.melody ? 0.53f : 0.8f);
        EXPECT_FLOAT_EQ(music.Slot(kHellCreatureThemeSlot)->Volume(), 0.8f);
    }
}

TEST(PlayerManager, TheDeerThrowFliesLeftWhateverTheControlsSay) {
    GameRig game;
    OpeningRig rig(game, 2);
    RunFrames(game, 1);
    PlayerController& controller = *rig.Character().GetComponent<PlayerController>();
    // Sets a direction opposite to the throw, so a controller still in charge would pull him
    // right. The last check uses the same flag again.
    controller.PressedMoveRight();
    SceneObject& torch = rig.Object("Torch");

    game.SendOperation(rig.Character(), "DeerThrowPlayer", {});
    EXPECT_FALSE(controller.Enabled());
    // The torch has to leave the character before it can fall by itself: it loses its parent and
    // gets a moving body and a collider of its own.
    EXPECT_EQ(torch.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(torch.GetComponent<AnimationPlayer>()->IsPlaying());
    EXPECT_TRUE(torch.GetComponent<RigidBody>()->IsDynamic());
    EXPECT_NE(torch.GetComponent<BoxCollider>(), nullptr);

    const float startX = rig.Character().GetTransform().Position().x;
    RunSeconds(game, 1.0);
    const Vec2 velocity = rig.Character().GetComponent<RigidBody>()->Velocity();
    EXPECT_NEAR(velocity.x, -15.0f, 1e-4f);
    // The upward speed is still 2 after a whole second, so the flight is held at this velocity and
    // gravity does not wear it down.
    EXPECT_NEAR(velocity.y, 2.0f, 1e-4f);
    // 15 units per second for one second gives 15 units to the left; the tolerance of 0.5 equals
    // about 0.03 seconds of flight.
    EXPECT_NEAR(rig.Character().GetTransform().Position().x, startX - 15.0f, 0.5f);

    // The fall ends the flight and standing up returns control. In the other order the controller
    // would be enabled while the throw still set his velocity.
    game.SendOperation(rig.Character(), "PlayerFallFromDeer", {});
    EXPECT_FALSE(Choreography(rig).playerHitFlyLeft);
    game.SendOperation(rig.Character(), "PlayerStandUpAfterDeerHit", {});
    EXPECT_TRUE(controller.Enabled());
    EXPECT_TRUE(controller.movingRight) << "the flags from before the throw";
}

TEST(PlayerManager, TheDeerHitTakesTheTorchAndStartsTheCounter) {
    GameRig game;
    OpeningRig rig(game, 2);
    RunFrames(game, 1);
    LumivarLightManager& counter = *rig.Character().GetComponent<LumivarLightManager>();
    // Given by hand so that losing it can be seen.
    counter.playerHasTorch = true;
    game.SendOperation(rig.Character(), "PlayerHitByDeer", {});
    EXPECT_FALSE(counter.playerHasTorch);
    // The torch is gone at once, but the counter notices this only when it next runs, hence the
    // extra frame.
    RunFrames(game, 1);
    EXPECT_TRUE(counter.startDeathTrigger);
}

TEST(PlayerManager, TheHandOverGivesControlCameraAndLightToThePlayer) {
    GameRig game;
    OpeningRig rig(game, 0);
    RunFrames(game, 1);
    // The three operations are sent without a frame between them, so the checks see their direct
    // results and nothing that a later update adds.
    game.SendOperation(rig.Character(), "ActivateFirstLumivarLight", {});
    game.SendOperation(rig.Character(), "AttachCameraToPlayer", {});
    game.SendOperation(rig.Character(), "FirstCheckpoint", {});

    EXPECT_TRUE(rig.Get<CameraFollow>("Main Camera").Enabled());
    EXPECT_EQ(rig.Get<CameraFollow>("Main Camera").smoothTime, 0.3f);
    EXPECT_TRUE(rig.Character().GetComponent<PlayerController>()->Enabled());
    EXPECT_TRUE(rig.Character().GetComponent<LumivarLightManager>()->Enabled());
    EXPECT_TRUE(rig.Character().GetComponent<LumivarLightManager>()->gameHasStarted);
    EXPECT_TRUE(rig.Object("LumivarLight").ActiveSelf());
    // The light object is active while its animation controller is off, so the animation no longer
    // drives it.
    EXPECT_FALSE(rig.Get<AnimationController>("LumivarLight").Enabled());
    EXPECT_EQ(rig.MainCam().fieldOfView, 35.0f);
    EXPECT_EQ(rig.Checkpoints().checkpointState, 1);
}

TEST(PlayerManager, TheDescentEventsBreakTheBranchesAndShowTheControls) {
    GameRig game;
    OpeningRig rig(game, 0);
    RunFrames(game, 1);
    SceneObject& character = rig.Character();
    // Sent back to back in this order; the checks below read the state that the whole sequence
    // leaves behind.
    for (const char* event : {"FirstBranchBreak", "SecondBranchBreak", "BeginDescend", "Branch2Fall", "PauseAnimation"})
        game.SendOperation(character, event, {});

    EXPECT_TRUE(rig.Get<AnimationPlayer>("Branch1").IsPlaying());
    EXPECT_TRUE(rig.Get<AnimationPlayer>("Branch2").IsPlaying());
    EXPECT_TRUE(rig.Get<RavenFlyAway>("Raven").canFly);
    // Two of the events concern this branch, and the clip read here is the one in place after the
    // last of them.
    EXPECT_EQ(rig.Get<AudioSource>("Branch2").Clip().Name(), "final crack");
    EXPECT_TRUE(rig.Get<AudioSource>("Branch2").IsPlaying());
    EXPECT_TRUE(rig.Get<AudioSource>("Wind").IsPlaying());
    EXPECT_TRUE(rig.Object("LandingDust").ActiveSelf());
    // A speed of zero holds the animation at its current pose while the component stays in place.
    EXPECT_EQ(character.GetComponent<AnimationController>()->speed, 0.0f);
    EXPECT_TRUE(rig.Object("ControlsCanvas").ActiveSelf());
    EXPECT_TRUE(rig.Get<AnimationController>("ControlsCanvas").IsTriggerSet("Chapter1"));
    EXPECT_TRUE(rig.Get<AnimationPlayer>("Main Camera").IsPlaying("IncreaseFOV"));

    // Sent last and checked separately, since it switches off the objects of the opening.
    game.SendOperation(character, "DisableStartElements", {});
    EXPECT_FALSE(rig.Object("StartSequence").ActiveSelf());
    EXPECT_FALSE(rig.Object("StartDesktopButtons").ActiveSelf());
}

}  // namespace
}  // namespace lumivar
