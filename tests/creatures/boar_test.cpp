/*
 * Takes a boar through its attack: two seconds of warning, three of charging and one of stopping,
 * after which it can attack again. An attack needs both the character's touch and the berry in the
 * inventory. Some tests lift the character out of reach with KeepClear and send the touches by
 * hand, which fixes their timing; others leave him in the real zones. The footstep test needs no
 * boar, only an audio source and the footsteps component.
 */
#include <gtest/gtest.h>

#include <set>

#include "creatures/boar_footsteps_manager.h"
#include "tests/creatures/boar_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddBoarRig;
using testing::BoarRig;
using testing::Deaths;
using testing::GameRig;
using testing::PlayedSounds;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;
using testing::TriggersFired;

// The character far above the boar's path, so only the touches a test makes count.
void KeepClear(BoarRig& rig) { rig.death.character.character->GetTransform().SetPosition(Vec3(3.0f, 60.0f, 0.0f)); }

// Gives the berry first, since a touch without it starts no attack. The return from this call is
// second 0 for the times used in the tests.
void StartAttack(GameRig& game, BoarRig& rig) {
    rig.inventory->playerHasBerry = true;
    RunFrames(game, 1);
    rig.boar->OnTriggerEnter(Touching("Player"));
}

TEST(BoarBehaviour, OnlyTheChargeKills) {
    struct Case {
        double at;  // seconds after the attack started
        const char* phase;
        int deaths;
    };
    const Case cases[] = {{0.5, "warning", 0}, {1.9, "warning", 0}, {2.1, "charge", 1},
                          {4.9, "charge", 1},  {5.1, "stop", 0},    {5.9, "stop", 0}};
    // A new game for each case keeps a death or a finished charge from carrying over into the
    // next.
    for (const Case& c : cases) {
        GameRig game;
        BoarRig rig = AddBoarRig(game);
        KeepClear(rig);
        StartAttack(game, rig);
        RunSeconds(game, c.at);

        rig.boar->OnTriggerEnter(Touching("Player"));

        // No frame runs between the touch and this check, so the death has to be registered within
        // OnTriggerEnter itself.
        EXPECT_EQ(Deaths(game), c.deaths) << c.phase << " at " << c.at;
        EXPECT_EQ(rig.killZone->Enabled(), c.deaths == 1) << c.phase;
    }
}

TEST(BoarBehaviour, ACharacterAlreadyInTheKillZoneWhenTheChargeStartsDies) {
    GameRig game;
    // The kill zone is 2 wide, so around x = 3.5 it spans 2.5 to 4.5.
    BoarRig rig = AddBoarRig(game, Vec3(3.5f, 1.5f, 0.0f));  // the kill zone covers the character at x 3
    rig.inventory->playerHasBerry = true;
    RunSeconds(game, 1.0);
    ASSERT_TRUE(rig.boar->chasePlayer) << "the real detection zone found him";
    EXPECT_EQ(Deaths(game), 0);

    // Brings the clock to 2.1 seconds, just after the warning ends. Switching the kill zone on
    // over a character who is already there must be enough to kill him.
    RunSeconds(game, 1.1);

    EXPECT_EQ(Deaths(game), 1);
}

TEST(BoarBehaviour, TheDirectionIsFixedForTheChargeAndDecidedAnewWhenItReArms) {
    GameRig game;
    BoarRig rig = AddBoarRig(game);
    KeepClear(rig);
    Transform& character = rig.death.character.character->GetTransform();
    StartAttack(game, rig);
    EXPECT_TRUE(rig.boar->rightDirection) << "right of the character";
    EXPECT_EQ(rig.boarObject->GetTransform().LocalScale(), Vec3(3.5f, 3.5f, 3.5f));

    character.SetPosition(Vec3(40.0f, 60.0f, 0.0f));  // he runs past it during the warning
    RunSeconds(game, 5.2);
    // The charge covers 10 units a second for 3 seconds, from x = 20 to -10, although the
    // character now stands on the other side.
    EXPECT_NEAR(rig.boarObject->GetTransform().Position().x, 20.0f - 30.0f, 0.25f) << "30 units to the left";
    EXPECT_TRUE(rig.boar->rightDirection);

    RunSeconds(game, 0.9);  // re-armed, and he is still inside with the berry: attacked again
    EXPECT_TRUE(rig.boar->chasePlayer);
    EXPECT_EQ(TriggersFired(game, "RamOn"), 2);
    // At x = -10 the boar is left of the character at x = 40, so the flag turns false and the
    // negative x scale mirrors the boar to face right.
    EXPECT_FALSE(rig.boar->rightDirection) << "now left of him";
    EXPECT_EQ(rig.boarObject->GetTransform().LocalScale(), Vec3(-3.5f, 3.5f, 3.5f));
    RunSeconds(game, 5.0);
    EXPECT_NEAR(rig.boarObject->GetTransform().Position().x, -10.0f + 30.0f, 0.25f) << "back to the right";
}

TEST(BoarBehaviour, WithoutTheBerryItNeverAttacksAndTakingItInsideStartsOneNextStep) {
    GameRig game;
    // A zone 8 wide around x = 6 spans 2 to 10, so the character at x = 3 is inside from the
    // start.
    BoarRig rig = AddBoarRig(game, Vec3(6.0f, 1.5f, 0.0f), Vec2(8.0f, 4.0f));
    RunSeconds(game, 10.0);
    EXPECT_FALSE(rig.boar->chasePlayer);
    EXPECT_FALSE(rig.animator->IsTriggerSet("RamOn"));

    // He has been inside for ten seconds and does not enter anew, so the boar must notice the
    // berry while the contact lasts.
    rig.inventory->playerHasBerry = true;
    RunFrames(game, 2);  // a frame holds at most two physics steps at 60 fps

    EXPECT_TRUE(rig.boar->chasePlayer);
    EXPECT_TRUE(rig.animator->IsTriggerSet("RamOn"));
    EXPECT_FALSE(rig.detection->Enabled());
    const std::vector<std::string> played = PlayedSounds(game.TraceText());
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "Boar");
}

TEST(BoarBehaviour, ADeadBoarNeitherAttacksNorKills) {
    {
        GameRig game;
        BoarRig rig = AddBoarRig(game);
        KeepClear(rig);
        rig.boar->boarDead = true;
        StartAttack(game, rig);
        EXPECT_FALSE(rig.boar->chasePlayer);
    }
    {
        // Killed mid-charge: its carcass is harmless from the next step on.
        GameRig game;
        BoarRig rig = AddBoarRig(game);
        KeepClear(rig);
        StartAttack(game, rig);
        // Half a second into the charge, with the kill zone on, which is the state that death has
        // to undo.
        RunSeconds(game, 2.5);
        ASSERT_TRUE(rig.boar->charging);
        rig.boar->boarDead = true;
        RunFrames(game, 2);

        rig.boar->OnTriggerEnter(Touching("Player"));
        RunSeconds(game, 5.0);

        EXPECT_EQ(Deaths(game), 0);
        EXPECT_FALSE(rig.boar->charging);
        EXPECT_FALSE(rig.killZone->Enabled());
        EXPECT_TRUE(rig.boar->chasePlayer) << "it never re-arms";
    }
}

TEST(BoarBehaviour, AShortSoundListIsOneLoggedFaultAndNoSound) {
    GameRig game;
    BoarRig rig = AddBoarRig(game);
    KeepClear(rig);
    // Leaves only entry 0, while the dead sound needs entry 2.
    rig.boar->boarSounds.resize(1);
    RunFrames(game, 1);

    rig.boar->PlayDeadSound();

    // The rig never assigns boarAudioSource, so the boar has to find the source on its own object;
    // the frame above gives it the chance.
    EXPECT_FALSE(rig.boar->boarAudioSource->IsPlaying());
    EXPECT_TRUE(game.Log().Contains("boarSounds has no entry 2"));
}

TEST(BoarFootstepsManager, PicksAmongAllEntriesAndAnEmptyListPlaysNothing) {
    GameRig game;
    SceneObject& object = game.CreateObject("Boar");
    game.BeginBatch();
    AudioSource& source = object.AddComponent<AudioSource>();
    BoarFootstepsManager& footsteps = object.AddComponent<BoarFootstepsManager>();
    game.FinishBatch();
    footsteps.runSoundsGrass = {AudioClip("a", 1.0), AudioClip("b", 1.0), AudioClip("c", 1.0)};
    RunFrames(game, 1);

    std::set<std::string> heard;
    // If the picks are even, the chance that 60 of them miss one of the three clips is below one
    // in ten billion.
    for (int step = 0; step < 60; ++step) {
        footsteps.PlayRunFootstepSound();
        EXPECT_TRUE(source.IsPlaying());
        heard.insert(source.Clip().Name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));

    footsteps.runSoundsGrass.clear();
    // The last clip could still be playing, as no frame has run since it started. Stopping it
    // makes the final check show whether the empty list started a sound.
    source.Stop();
    footsteps.PlayRunFootstepSound();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace lumivar
