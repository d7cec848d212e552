/*
 * Checks the second puzzle, where the character's entry brings in the boar, startles the girl and
 * moves the camera, and the trigger behind it that clears the encounter away. Both tests build a
 * small scene, pass collisions to OnTriggerEnter by hand and then look at what became active or
 * was triggered. The first also steps the clock to either side of each delay, to catch a step that
 * comes early or late.
 */
#include <gtest/gtest.h>

#include "levels/level1/puzzle2_complete_trigger.h"
#include "levels/level1/second_puzzle_behaviour.h"
#include "tests/levels/level1/forest_rig.h"

namespace lumivar {
namespace {

using testing::AddMainCamera;
using testing::AddPart;
using testing::ClipStarts;
using testing::Touching;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::TriggersFired;

TEST(SecondPuzzleBehaviour, TheBoarComesInAtOnceTheGirlRunsAtHalfASecondTheViewNarrowsAtTwo) {
    GameRig game;
    AddMainCamera(game);
    SceneObject& boar = game.CreateObject("Boar");
    boar.SetActive(false);
    AnimationController& girl = AddPart<AnimationController>(game, "Girl");
    SceneObject& object = game.CreateObject("Puzzle2");
    game.BeginBatch();
    // Two animators take part: this one on the puzzle object moves the girl, while the one on the
    // girl herself makes her stand up.
    AnimationController& own = object.AddComponent<AnimationController>();
    SecondPuzzleBehaviour& puzzle = object.AddComponent<SecondPuzzleBehaviour>();
    game.FinishBatch();
    puzzle.girlCharacter = girl.Object().SelfRef();
    puzzle.boar = boar.SelfRef();
    RunFrames(game, 1);

    puzzle.OnTriggerEnter(Touching("Boar"));
    // The boar's own touch must not start the puzzle, so it stays hidden until the character
    // arrives.
    EXPECT_FALSE(boar.ActiveSelf());

    puzzle.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(boar.ActiveSelf()) << "before the girl reacts";
    EXPECT_EQ(ClipStarts(game, "Puzzle2IncreaseFOV"), 1);
    // The checks fall at 0.45 s and 0.55 s around the girl's half second, then at 1.95 s and 2.05
    // s around the camera's two seconds.
    RunSeconds(game, 0.45);
    EXPECT_FALSE(girl.IsTriggerSet("StandUp"));
    EXPECT_FALSE(puzzle.girlRanAway);
    RunSeconds(game, 0.1);
    EXPECT_TRUE(girl.IsTriggerSet("StandUp"));
    EXPECT_TRUE(own.IsTriggerSet("MoveGirl"));
    EXPECT_TRUE(puzzle.girlRanAway);
    RunSeconds(game, 1.4);
    EXPECT_EQ(ClipStarts(game, "Puzzle2DecreaseFOV"), 0);
    RunSeconds(game, 0.1);
    EXPECT_EQ(ClipStarts(game, "Puzzle2DecreaseFOV"), 1);

    puzzle.OnTriggerEnter(Touching("Player"));  // back and in again
    // Three seconds cover both delays, so a restarted sequence would raise one of the three counts
    // to two.
    RunSeconds(game, 3.0);
    EXPECT_EQ(ClipStarts(game, "Puzzle2IncreaseFOV"), 1);
    EXPECT_EQ(TriggersFired(game, "StandUp"), 1);
    EXPECT_EQ(ClipStarts(game, "Puzzle2DecreaseFOV"), 1);
}

TEST(Puzzle2CompleteTrigger, TheCharacterPassingClearsTheEncounterAway) {
    GameRig game;
    SceneObject& objects = game.CreateObject("Puzzle2Objects");
    Puzzle2CompleteTrigger& complete = AddPart<Puzzle2CompleteTrigger>(game, "Puzzle2Complete");
    complete.puzzle2ObjectsToDisable = objects.SelfRef();
    RunFrames(game, 1);

    // Only the character may clear the encounter; the boar passing the same trigger leaves the
    // objects active.
    complete.OnTriggerEnter(Touching("Boar"));
    EXPECT_TRUE(objects.ActiveSelf());
    complete.OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(objects.ActiveSelf());
}

}  // namespace
}  // namespace lumivar
