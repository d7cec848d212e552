/*
 * Checks the demon's steady run and the timed sequence that its strike on the fox sets off.
 * MakeConvoy builds the scene and AddDemon puts a demon at a chosen x, far off for the run and
 * close by for a strike. RunUntilStrike steps the game until reachedFox is set, and later checks
 * are measured from the time it returns, so it has to run before them.
 */
#include <gtest/gtest.h>

#include "shell/save_keys.h"
#include "tests/levels/level3_4/convoy_rig.h"

namespace lumivar {
namespace {

using testing::AddDemon;
using testing::ConvoyRig;
using testing::DemonRig;
using testing::GameRig;
using testing::MakeConvoy;
using testing::RunFrames;
using testing::RunSeconds;

// Runs until the demon has reached the fox, and returns the game time of that step.
double RunUntilStrike(GameRig& game, const DemonRig& demon) {
    // The limit of 600 frames turns a demon that never arrives into a failed expectation instead
    // of an endless loop.
    for (int frame = 0; frame < 600 && !demon.demon->reachedFox; ++frame) RunFrames(game, 1);
    EXPECT_TRUE(demon.demon->reachedFox);
    return game.GetTime().GameTime();
}

TEST(DemonController, RunsRightAtFiveWhateverTheFoxDoes) {
    GameRig game;
    ConvoyRig rig = MakeConvoy(game);
    DemonRig demon = AddDemon(game, rig, -30.0f);
    rig.fox.controller->PressedMoveLeft();
    RunSeconds(game, 1.0);
    // One second at 5 units takes it from -30 to -25. The tolerance of 0.15 is worth 0.03 s of
    // running, which absorbs the rounding to whole frames.
    EXPECT_EQ(demon.body->Velocity(), Vec2(5.0f, 0.0f));
    EXPECT_NEAR(demon.demon->GetTransform().Position().x, -25.0f, 0.15f);
}

TEST(DemonController, StrikesOnceOnItsTimelineAndStandsStill) {
    GameRig game;
    ConvoyRig rig = MakeConvoy(game);
    // A second collider on the fox: both enter the demon's reach together.
    game.BeginBatch();
    SceneObject& head = game.CreateObject("Head", &rig.fox.fox->GetTransform().Child(0).Object());
    // Carries the fox's tag, so this collider counts as the fox too and would give a second strike
    // if the demon did not guard against it.
    head.SetTag("Fox");
    head.AddComponent<BoxCollider>().SetSize(Vec2(0.5f, 0.5f));
    game.FinishBatch();
    DemonRig demon = AddDemon(game, rig, -3.0f);
    const double struck = RunUntilStrike(game, demon);

    // At the strike.
    EXPECT_TRUE(demon.animator->IsTriggerSet("Hit"));
    // The default of -1 keeps a key that was never written apart from a stored value.
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint, -1), 2);
    EXPECT_TRUE(rig.music->Slot(kSequence3Slot)->IsPlaying());
    EXPECT_FALSE(rig.music->Slot(kSequence2Slot)->Object().ActiveSelf());
    // The kick comes later than the contact, so at this moment the fox must still be unkicked.
    EXPECT_FALSE(rig.fox.controller->foxKicked);
    RunFrames(game, 2);
    EXPECT_EQ(demon.body->Velocity(), Vec2(0.0f)) << "a kinematic demon stops where it struck";

    // 0.2 s: the kick.
    RunSeconds(game, struck + 0.21 - game.GetTime().GameTime());
    EXPECT_TRUE(rig.fox.controller->foxKicked);
    EXPECT_TRUE(rig.fox.animator->IsTriggerSet("Jump"));
    EXPECT_TRUE(demon.hit->IsPlaying());
    EXPECT_TRUE(rig.fox.fox->ActiveSelf());
    EXPECT_FALSE(rig.transition->ActiveSelf());

    // 0.5 s: the character is back in the convoy, the camera on him.
    RunSeconds(game, struck + 0.51 - game.GetTime().GameTime());
    EXPECT_TRUE(rig.transition->ActiveSelf());
    EXPECT_FALSE(rig.fox.fox->ActiveSelf());
    EXPECT_TRUE(rig.character.character->ActiveSelf());
    EXPECT_EQ(rig.character.character->GetTransform().Parent(), &rig.carrier->GetTransform());
    EXPECT_EQ(rig.follow->target.Get(), rig.character.character);
    EXPECT_EQ(rig.follow->cameraOffset, Vec3(0.0f, 5.0f, -33.0f));

    // Runs on to about 1.5 s after the strike, leaving time for a second hit to show in the start
    // count.
    RunSeconds(game, 1.0);
    EXPECT_EQ(demon.hit->StartCount(), 1u) << "struck once";
    EXPECT_EQ(rig.character.animator->IsTriggerSet("Demon"), true);
    // The sequence touches many wired objects; this catches a reference that was left unset and
    // only logged.
    EXPECT_FALSE(game.Log().Contains("missing reference"));
}

TEST(DemonController, TheStoryMusicTurnsOverInHalfASecond) {
    GameRig game;
    ConvoyRig rig = MakeConvoy(game);
    // Started so that the fade has an older track to silence, besides the one for the second
    // sequence.
    rig.music->Slot(kSequence1Slot)->Play();
    DemonRig demon = AddDemon(game, rig, -3.0f);
    RunUntilStrike(game, demon);
    // The half second of the fade plus a tenth, so the volumes have settled at their end values.
    RunSeconds(game, 0.6);
    EXPECT_FLOAT_EQ(rig.music->Slot(kSequence3Slot)->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(rig.music->Slot(kSequence2Slot)->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(rig.music->Slot(kSequence1Slot)->Volume(), 0.0f);
}

}  // namespace
}  // namespace lumivar
