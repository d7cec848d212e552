/*
 * Tests the demon convoy in two parts: the sword behaviour that brings the human character back
 * and puts him on the convoy, and the convoy behaviour that kills the demon and records progress.
 * The first part uses the shared convoy scene; the second uses a smaller rig with only the
 * animators, sword, blood and sound that the kill touches. Methods are called directly, and
 * delayed effects are sampled just before and just after they are due.
 */
#include <gtest/gtest.h>

#include "levels/level3_4/puzzle3_demon_convoy_behaviour.h"
#include "shell/save_keys.h"
#include "tests/levels/level3_4/convoy_rig.h"

namespace lumivar {
namespace {

using testing::AddPlayer;
using testing::ConvoyRig;
using testing::GameRig;
using testing::MakeConvoy;
using testing::RunFrames;
using testing::RunSeconds;

// The rig creates the blizzard fog active, so the first check proves that the behaviour switched
// it off during its first frame. DisableUIPanel then turns on all three weather objects and plays
// the overlay.
TEST(Puzzle3SwordBehaviour, TheBlizzardFogIsOffUntilTheCharacterIsBack) {
    GameRig game;
    ConvoyRig rig = MakeConvoy(game);
    RunFrames(game, 1);
    EXPECT_FALSE(rig.fog->ActiveSelf());
    rig.sword->DisableUIPanel();
    EXPECT_TRUE(rig.fog->ActiveSelf() && rig.snow->ActiveSelf() && rig.cameraFog->ActiveSelf());
    EXPECT_TRUE(rig.overlay->IsPlaying());
}

// Follows the character through three stages: placed on the carrier with his control off and his
// body kinematic, carried along, and then released. The swap of canvases and the start of the
// convoy are delayed, while the relocation itself takes effect within the call.
TEST(Puzzle3SwordBehaviour, TheConvoyCarriesTheCharacterAndSwapsTheControlsTwoSecondsLater) {
    GameRig game;
    ConvoyRig rig = MakeConvoy(game);
    RunFrames(game, 1);
    rig.sword->RelocatePlayer();

    SceneObject& character = *rig.character.character;
    EXPECT_TRUE(character.ActiveSelf());
    EXPECT_EQ(character.GetTransform().Position(), rig.carrier->GetTransform().Position());
    EXPECT_FALSE(rig.character.controller->Enabled());
    EXPECT_TRUE(rig.character.body->IsKinematic());

    // Brackets the two seconds: nothing has swapped at 1.9 s, and everything has at 1.9 + 0.15 =
    // 2.05 s.
    RunSeconds(game, 1.9);
    EXPECT_FALSE(rig.convoy->IsPlaying());
    EXPECT_TRUE(rig.foxCanvas->ActiveSelf());
    RunSeconds(game, 0.15);
    EXPECT_TRUE(rig.convoy->IsPlaying());
    EXPECT_FALSE(rig.foxCanvas->ActiveSelf());
    EXPECT_TRUE(rig.playerCanvas->ActiveSelf());

    // The convoy moves him: he rides along, not falling.
    rig.carrier->GetTransform().SetPosition(Vec3(110.0f, 4.0f, 0.0f));
    // The carrier has just jumped from x = 100 to 110. Finding him at 110 with his height still 4
    // shows that he follows it and that gravity does not act on him.
    RunFrames(game, 3);
    EXPECT_NEAR(character.GetTransform().Position().x, 110.0f, 1e-3f);
    EXPECT_NEAR(character.GetTransform().Position().y, 4.0f, 1e-3f);

    // Detached after the drop, he falls from there at rest.
    character.GetTransform().SetParent(nullptr);
    // One frame is enough for the body to turn dynamic. A sideways speed of zero shows that the 10
    // unit jump of the carrier was not turned into velocity; the vertical speed may already be
    // slightly negative from gravity.
    RunFrames(game, 1, 0.02);
    EXPECT_TRUE(rig.character.body->IsDynamic());
    EXPECT_NEAR(rig.character.body->Velocity().x, 0.0f, 1e-4f);
    EXPECT_LE(rig.character.body->Velocity().y, 0.0f);
}

struct KilledRig {
    Puzzle3DemonConvoyBehaviour* convoy;
    AnimationController* demon;
    AnimationController* fox;
    AnimationController* player;
    AnimationPlayer* swordFall;
    SceneObject* blood;
    AudioSource* death;
};

// The sword comes first because AddPlayer runs a batch of its own, which is finished before this
// one begins. The sword's object and its animation are wired separately, from the same player.
KilledRig MakeKilled(GameRig& game) {
    AnimationPlayer& swordFall = AddPlayer(game, "Demon Sword", "Sword Fall", 1.0f);
    game.BeginBatch();
    SceneObject& demon = game.CreateObject("Convoy Demon");
    AnimationController& demonAnimator = demon.AddComponent<AnimationController>();
    SceneObject& fox = game.CreateObject("Convoy Fox");
    AnimationController& foxAnimator = fox.AddComponent<AnimationController>();
    SceneObject& player = game.CreateObject("Character");
    AnimationController& playerAnimator = player.AddComponent<AnimationController>();
    SceneObject& blood = game.CreateObject("Demon Blood");
    // Starts hidden so the kill can be seen to show it.
    blood.SetActive(false);
    AudioSource& death = demon.AddComponent<AudioSource>();
    death.SetClip(AudioClip("demon death", 1.0));
    Puzzle3DemonConvoyBehaviour& convoy = demon.AddComponent<Puzzle3DemonConvoyBehaviour>();
    convoy.demonAnimator = demonAnimator.SelfRef<AnimationController>();
    convoy.foxAnimator = foxAnimator.SelfRef<AnimationController>();
    convoy.playerAnimator = playerAnimator.SelfRef<AnimationController>();
    convoy.demonSwordAnimation = swordFall.SelfRef<AnimationPlayer>();
    convoy.demonSword = swordFall.Object().SelfRef();
    convoy.demonBlood = blood.SelfRef();
    convoy.demonDeath = death.SelfRef<AudioSource>();
    game.FinishBatch();
    return {&convoy, &demonAnimator, &foxAnimator, &playerAnimator, &swordFall, &blood, &death};
}

// No frame is run after the call, so every effect has to happen within DemonKilled itself.
TEST(Puzzle3DemonConvoyBehaviour, TheDemonDiesAndDropsItsSword) {
    GameRig game;
    KilledRig rig = MakeKilled(game);
    rig.convoy->DemonKilled();
    EXPECT_TRUE(rig.demon->IsTriggerSet("Die"));
    EXPECT_TRUE(rig.fox->IsTriggerSet("Drop Tail"));
    EXPECT_TRUE(rig.player->IsTriggerSet("Drop Leg"));
    EXPECT_TRUE(rig.swordFall->IsPlaying());
    EXPECT_TRUE(rig.blood->ActiveSelf());
    EXPECT_TRUE(rig.death->IsPlaying());
}

// Runs the kill once for each saved Level 3 checkpoint. With the key absent, 0 or 2 it moves the
// continue point to 19; with 3 or 5 the stored 21 stays.
TEST(Puzzle3DemonConvoyBehaviour, RecordsTheConvoyOnlyOnTheWayThere) {
    struct Case {
        const char* what;
        int levelKey;  // -1: absent
        int continueAfter;
    };
    // A reload at a later respawn point replays the convoy: "Continue" stays where it was.
    const Case cases[] = {
        {"key absent", -1, 19}, {"key 0", 0, 19}, {"key 2, the demon's strike", 2, 19},
        {"key 3, reload after the barricade", 3, 21}, {"key 5, reload after the boss", 5, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        // Already beyond the convoy's 19, so the last check fails if the kill ever lowers the
        // unlocked count.
        game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, 22);
        game.Prefs().SetInt(save_keys::kContinue, 21);
        // With -1 the key is left out altogether, which is a different case from a stored 0.
        if (c.levelKey >= 0) game.Prefs().SetInt(save_keys::kLevel3Checkpoint, c.levelKey);
        KilledRig rig = MakeKilled(game);
        rig.convoy->DemonKilled();
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), c.continueAfter);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), 22);
    }
}

}  // namespace
}  // namespace lumivar
