/*
 * Builds a small scene around the first puzzle, calls its trigger and animation handlers by hand,
 * then steps the game clock and checks the camera, light, sounds and animator triggers.
 * AddFirstPuzzle makes the scene for the first three tests, while the last builds its own around
 * the burnable branch. A test changes shared state, such as the light's checkpoint, before the
 * entry that reads it. Delays are checked by running to just before or just after the expected
 * moment.
 */
#include <gtest/gtest.h>

#include "camera_light/lumivar_light_follow_player.h"
#include "levels/level1/first_puzzle_behaviour.h"
#include "levels/level1/puzzle1_burning_behaviour.h"
#include "tests/levels/level1/forest_rig.h"

namespace lumivar {
namespace {

using testing::AddMainCamera;
using testing::AddMusicManager;
using testing::AddPart;
using testing::AddSound;
using testing::ClipStarts;
using testing::Touching;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::TriggersFired;

// Plain pointers to things the GameRig created, so a rig must not be used after its game is gone.
struct PuzzleRig {
    FirstPuzzleBehaviour* puzzle;
    SceneObject* light;
    SceneObject* waypoint;
    CameraFollow* follow;
};

PuzzleRig AddFirstPuzzle(GameRig& game) {
    AddMusicManager(game);
    AnimationPlayer& camera = AddMainCamera(game);
    SceneObject& light = game.CreateObject("LumivarLight");
    SceneObject& waypoint = game.CreateObject("LL_1");
    // The light stays at x 0 and the waypoint is at x 100, so the light's x reads as the
    // percentage of the way covered.
    waypoint.GetTransform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));

    SceneObject& object = game.CreateObject("Puzzle1");
    game.BeginBatch();
    object.AddComponent<AnimationController>();
    FirstPuzzleBehaviour& puzzle = object.AddComponent<FirstPuzzleBehaviour>();
    game.FinishBatch();
    puzzle.LumivarLight = light.SelfRef();
    puzzle.LL_1 = waypoint.SelfRef();
    puzzle.deerAnimator = AddPart<AnimationController>(game, "Deer").SelfRef<AnimationController>();
    puzzle.treeSoundSource = AddSound(game, "TreeSound").SelfRef<AudioSource>();
    // The frame runs only after the references are set, so whatever the puzzle does in its first
    // frame finds them in place.
    RunFrames(game, 1);
    return {&puzzle, &light, &waypoint, camera.GetComponent<CameraFollow>()};
}

TEST(FirstPuzzleBehaviour, TheFirstEntryStartsThePuzzleAndASecondDoesNothing) {
    GameRig game;
    PuzzleRig rig = AddFirstPuzzle(game);
    rig.puzzle->OnTriggerEnter(Touching("Deer"));
    EXPECT_FALSE(rig.puzzle->hasHappened) << "only the character starts it";

    rig.puzzle->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(TriggersFired(game, "Impact"), 1);
    EXPECT_EQ(rig.follow->smoothTime, 0.5f);
    EXPECT_EQ(rig.follow->cameraOffset, Vec3(10.0f, 5.0f, -33.0f));

    // A value the puzzle does not set: if the second entry repeated the camera change, 0.5 would
    // come back and the last check would fail.
    rig.follow->smoothTime = 0.3f;
    RunFrames(game, 1);
    rig.puzzle->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(TriggersFired(game, "Impact"), 1);
    EXPECT_EQ(rig.follow->smoothTime, 0.3f);
}

TEST(FirstPuzzleBehaviour, TheLightGlidesOnlyFromNoWaypointAndStopsShortAfterFiveSeconds) {
    struct Case {
        int waypointBefore;
        bool glides;
    };
    for (const Case c : {Case{-1, true}, Case{0, false}, Case{1, false}}) {
        // A new game for each case, so neither the light's position nor a running glide carries
        // over.
        GameRig game;
        PuzzleRig rig = AddFirstPuzzle(game);
        LumivarLightFollowPlayer::lumivarLightCheckpoint(game) = c.waypointBefore;

        rig.puzzle->OnTriggerEnter(Touching("Player"));
        // The impact fires in all three cases; the checkpoint value decides only whether the light
        // moves.
        EXPECT_EQ(TriggersFired(game, "Impact"), 1);
        RunSeconds(game, 1.0);
        const float afterOneSecond = rig.light->GetTransform().Position().x;
        // 1.0 + 4.1 = 5.1 s after the entry, just past the five seconds of the glide.
        RunSeconds(game, 4.1);
        const float x = rig.light->GetTransform().Position().x;
        // Moving the waypoint exposes a glide that is still running: the light would head for 200
        // during the next two seconds instead of keeping its x.
        rig.waypoint->GetTransform().SetPosition(Vec3(200.0f, 0.0f, 0.0f));
        RunSeconds(game, 2.0);

        EXPECT_EQ(rig.light->GetTransform().Position().x, x) << "after 5 s it stops where it is";
        if (c.glides) {
            EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), 0);
            // A steady glide of 100 units in 5 s would be at only 20 here, so the lower bound
            // demands a fast start and the upper one rules out a jump to the goal.
            EXPECT_GT(afterOneSecond, 30.0f) << "a growing share of what is left, each frame";
            EXPECT_LT(afterOneSecond, 70.0f);
            EXPECT_GT(x, 99.0f);
        } else {
            EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), c.waypointBefore);
            EXPECT_EQ(x, 0.0f);
        }
    }
}

TEST(FirstPuzzleBehaviour, TheTreeFallLeavesItsEmitterAtHalfVolumeAndTheDeerDeathFadesTheForestTheme) {
    GameRig game;
    PuzzleRig rig = AddFirstPuzzle(game);
    rig.puzzle->treeCreakSound = AudioClip("creak", 3.0);
    rig.puzzle->treeFallSound = AudioClip("fall", 3.0);

    rig.puzzle->PlayTreeFallSound();
    // Another clip is put on the same source and played, which shows that the half volume belongs
    // to the source and outlasts the fall sound.
    rig.puzzle->treeSoundSource->SetClip(rig.puzzle->treeCreakSound);
    rig.puzzle->treeSoundSource->Play();
    EXPECT_EQ(rig.puzzle->treeSoundSource->Volume(), 0.5f);

    rig.puzzle->DeerDeath();
    // The volume is compared with its final value, so the wait has to outlast the whole fade.
    RunSeconds(game, 5.1);
    EXPECT_EQ(TriggersFired(game, "Death"), 1);
    EXPECT_FLOAT_EQ(rig.puzzle->musicManager->Slot(kForestThemeSlot)->Volume(), 0.85f);
}

TEST(Puzzle1BurningBehaviour, EachTorchEntryLightsTheFireAndFiresTheSecondStageSevenSecondsLater) {
    GameRig game;
    SceneObject& fire = game.CreateObject("FirstFire");
    fire.SetActive(false);
    SceneObject& tree = game.CreateObject("TreeTorn");
    Puzzle1BurningBehaviour& branch = AddPart<Puzzle1BurningBehaviour>(game, "BurnableBranch");
    branch.firstFire = fire.SelfRef();
    branch.treeTorn = tree.SelfRef();
    branch.burnAnimator = AddPart<AnimationController>(game, "Puzzle1").SelfRef<AnimationController>();
    RunFrames(game, 1);

    branch.OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(fire.ActiveSelf()) << "only the torch lights it";

    branch.OnTriggerEnter(Touching("Torch"));
    EXPECT_TRUE(fire.ActiveSelf());
    RunSeconds(game, 2.0);
    // The second entry comes while the first delay is still running, and each entry keeps its own
    // seven seconds: they end at 7.0 s and 9.0 s.
    branch.OnTriggerEnter(Touching("Torch"));

    // 2.0 + 4.9 = 6.9 s after the first entry, so nothing yet; the next step reaches 7.1 s and the
    // last one 9.1 s, past the second delay.
    RunSeconds(game, 4.9);
    EXPECT_EQ(TriggersFired(game, "SecondImpact"), 0);
    RunSeconds(game, 0.2);
    EXPECT_EQ(TriggersFired(game, "SecondImpact"), 1);
    EXPECT_FALSE(tree.ActiveSelf());
    RunSeconds(game, 2.0);
    EXPECT_EQ(TriggersFired(game, "SecondImpact"), 2);
}

}  // namespace
}  // namespace lumivar
