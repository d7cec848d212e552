/*
 * Checks the components that react to hazards by calling their trigger and contact handlers
 * directly with a touch of a given tag, so no colliders have to overlap. Time passes only where a
 * test runs frames, which separates effects inside a handler from those of a sequence or counter
 * that ends later. The helper rigs add the component under test to a character and link it to the
 * death manager, the music or the inventory. A death is recognised by the inactive character and
 * the spawned ragdoll.
 */
#include <gtest/gtest.h>

#include "player/environment_death_trigger.h"
#include "props/branch_behaviour.h"
#include "player/player_death_manager.h"
#include "player/player_death_timer.h"
#include "player/player_detect_lava_behaviour.h"
#include "player/ragdoll_behaviour.h"
#include "tests/player/death_rig.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddDeathRig;
using testing::AddMusicManager;
using testing::DeathRig;
using testing::GameRig;
using testing::Ragdolls;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;


TEST(EnvironmentDeathTrigger, KillsOnlyTheCharacter) {
    for (const char* tag : {"Fox", "Ragdoll", "Player"}) {
        SCOPED_TRACE(tag);
        GameRig game;
        DeathRig rig = AddDeathRig(game);
        EnvironmentDeathTrigger& zone = game.CreateObject("Pit").AddComponent<EnvironmentDeathTrigger>();
        zone.deathManager = rig.deathManager->SelfRef<DeathManager>();
        RunFrames(game, 1);

        // The outcome is read with no frame in between: this trigger kills inside the call, unlike
        // PlayerDeathManager, which waits first.
        zone.OnTriggerEnter(Touching(tag));

        const bool dies = std::string(tag) == "Player";
        EXPECT_EQ(Ragdolls(game).size(), dies ? 1u : 0u);
        EXPECT_EQ(rig.character.character->ActiveSelf(), !dies);
    }
}

struct DeathObjectRig {
    DeathRig death;
    PlayerDeathManager* reaction;
    AudioSource* fightLoop;
};

DeathObjectRig AddDeathObjectRig(GameRig& game) {
    // The music manager goes in first and a frame runs before its instance is asked for, because
    // the fight loop's audio source is taken from that instance.
    AddMusicManager(game);
    DeathRig death = AddDeathRig(game);
    PlayerDeathManager& reaction = death.character.character->AddComponent<PlayerDeathManager>();
    reaction.deathManager = death.deathManager->SelfRef<DeathManager>();
    RunFrames(game, 1);
    return {death, &reaction, MusicManager::musicManagerInstance(game)->musicClips[kFightLoopSlot].Get()};
}

TEST(PlayerDeathManager, ADeathObjectSilencesTheFightLoopAtOnceAndKillsLater) {
    struct Case {
        const char* how;
        bool fightRunning;
    };
    // Both handlers must react alike, and the last row shows that the death does not depend on a
    // fight loop being there to stop.
    const Case cases[] = {{"trigger", true}, {"contact", true}, {"trigger", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.fightRunning ? " during a fight" : " without a fight"));
        GameRig game;
        DeathObjectRig rig = AddDeathObjectRig(game);
        if (c.fightRunning) rig.fightLoop->Play();

        if (std::string(c.how) == "trigger") {
            rig.reaction->OnTriggerEnter(Touching("Death"));
        } else {
            rig.reaction->OnContactBegin(Touching("Death"));
        }

        // No frame has run yet, so the music is stopped by the handler itself, while the character
        // is still active and the "Die" sequence only waits.
        EXPECT_FALSE(rig.fightLoop->IsPlaying()) << "at once";
        EXPECT_TRUE(rig.reaction->IsSequenceRunning("Die"));
        EXPECT_TRUE(rig.death.character.character->ActiveSelf());
        const double touched = game.GetTime().GameTime();

        // The one-second limit keeps the loop from hanging if he never dies; the upper bound below
        // then fails, as about 1 second is far more than 0.02 plus a frame.
        while (rig.death.character.character->ActiveSelf() && game.GetTime().GameTime() < touched + 1.0)
            RunFrames(game, 1);
        const double diedAfter = game.GetTime().GameTime() - touched;
        // The sequence waits 0.02 seconds but can resume only when a frame runs, so the death may
        // come up to one frame late and never early. The 1e-6 absorbs rounding in the sums.
        EXPECT_GE(diedAfter, 0.02 - 1e-6);
        EXPECT_LT(diedAfter, 0.02 + testing::kFrame + 1e-6);
        EXPECT_EQ(Ragdolls(game).size(), 1u);
    }
}

TEST(PlayerDeathManager, SeveralDeathObjectsAtOnceKillOnce) {
    GameRig game;
    DeathObjectRig rig = AddDeathObjectRig(game);
    // All three touches arrive before any frame runs, so the later two come while the first death
    // is still pending.
    rig.reaction->OnTriggerEnter(Touching("Death"));
    rig.reaction->OnContactBegin(Touching("Death"));
    rig.reaction->OnTriggerEnter(Touching("Death"));
    RunSeconds(game, 0.5);
    EXPECT_EQ(Ragdolls(game).size(), 1u);
    EXPECT_EQ(rig.death.menuAnimator->IsTriggerSet("Transition"), true);
}

TEST(PlayerDeathManager, OtherTagsAreHarmless) {
    GameRig game;
    DeathObjectRig rig = AddDeathObjectRig(game);
    rig.fightLoop->Play();
    rig.reaction->OnTriggerEnter(Touching("Lava"));
    rig.reaction->OnContactBegin(Touching("Ground"));
    // Half a second is well beyond the 0.02-second delay, so a death started by mistake would have
    // happened by now.
    RunSeconds(game, 0.5);
    EXPECT_TRUE(rig.fightLoop->IsPlaying());
    EXPECT_TRUE(rig.death.character.character->ActiveSelf());
}

struct DarknessRig {
    DeathRig death;
    PlayerDeathTimer* timer;
    PlayerDetectLavaBehaviour* lava;
    AnimationController* level2UI;
};

DarknessRig AddDarknessRig(GameRig& game) {
    DeathRig death = AddDeathRig(game);
    SceneObject& character = *death.character.character;
    PlayerDetectLavaBehaviour& lava = character.AddComponent<PlayerDetectLavaBehaviour>();
    PlayerDeathTimer& timer = character.AddComponent<PlayerDeathTimer>();
    timer.lavaBehaviour = lava.SelfRef<PlayerDetectLavaBehaviour>();
    timer.deathManager = death.deathManager->SelfRef<DeathManager>();
    AnimationController& ui = game.CreateObject("Level2UI").AddComponent<AnimationController>();
    // Starts disabled so that a test can see the death switch it on.
    ui.SetEnabled(false);
    timer.Level2UIAnimator = ui.SelfRef<AnimationController>();
    RunFrames(game, 1);
    return {death, &timer, &lava, &ui};
}

// The character is deactivated on death, not destroyed, so his pointer can still be read
// afterwards.
bool Alive(const DarknessRig& rig) { return rig.death.character.character->ActiveSelf(); }

TEST(PlayerDeathTimer, ThreeSecondsOutsideTheLightKill) {
    GameRig game;
    DarknessRig rig = AddDarknessRig(game);
    rig.timer->OnTriggerLeave(Touching("Light"));
    ASSERT_TRUE(rig.timer->startTimer);
    // Measured in physics time because the counter falls by one step of 0.02 at a time: 3 / 0.02 =
    // 150 steps. Rounding over so many subtractions can leave a trace above zero, which costs one
    // more step, hence the tolerance.
    const double left = game.GetTime().PhysicsTime();

    while (Alive(rig) && game.GetTime().GameTime() < left + 5.0) RunFrames(game, 1);

    const double dark = game.GetTime().PhysicsTime() - left;
    EXPECT_NEAR(dark, 3.0, 0.02 + 1e-6) << "150 physics steps, give or take the one that crosses zero";
    EXPECT_FALSE(rig.timer->startTimer);
    EXPECT_TRUE(rig.level2UI->Enabled());
    EXPECT_TRUE(game.Log().Contains("Yeah Baby!"));
    EXPECT_EQ(Ragdolls(game).size(), 1u);
}

TEST(PlayerDeathTimer, ReturningToTheLightResetsTheFullThreeSeconds) {
    GameRig game;
    DarknessRig rig = AddDarknessRig(game);
    rig.timer->OnTriggerLeave(Touching("Light"));
    // 2.5 seconds leave about half a second on the counter, so the reset to 3 below is a real
    // change.
    RunSeconds(game, 2.5);
    rig.timer->OnTriggerStay(Touching("Light"));
    EXPECT_FALSE(rig.timer->startTimer);
    EXPECT_EQ(rig.timer->deathCounter, 3.0f);

    rig.timer->OnTriggerLeave(Touching("Light"));
    // By now he has spent 5 seconds in the dark in total, but only 2.5 since the reset, so he
    // lives. The extra second makes it 3.5 and kills him.
    RunSeconds(game, 2.5);
    EXPECT_TRUE(Alive(rig));
    RunSeconds(game, 1.0);
    EXPECT_FALSE(Alive(rig));
}

TEST(PlayerDeathTimer, ABurningBranchKeepsTheDarkHarmlessButNotACounterAlreadyRunning) {
    GameRig game;
    DarknessRig rig = AddDarknessRig(game);
    rig.timer->OnTriggerLeave(Touching("Light"));
    RunSeconds(game, 1.0);
    // The branch is lit after 1 second of darkness, and 2.5 more make 3.5. The counter runs out
    // all the same, because the flame matters at the moment of leaving the light, not while
    // counting.
    rig.lava->ignited = true;  // lit in lava meanwhile
    RunSeconds(game, 2.5);
    EXPECT_FALSE(Alive(rig)) << "the running counter went on";

    GameRig calm;
    DarknessRig lit = AddDarknessRig(calm);
    // Here the branch burns before he leaves the light, so the counter does not start and 5 dark
    // seconds do nothing.
    lit.lava->ignited = true;
    lit.timer->OnTriggerLeave(Touching("Light"));
    EXPECT_FALSE(lit.timer->startTimer);
    RunSeconds(calm, 5.0);
    EXPECT_TRUE(Alive(lit));
}

TEST(PlayerDeathTimer, CountsOnlyWhileEnabled) {
    GameRig game;
    DarknessRig rig = AddDarknessRig(game);
    rig.timer->SetEnabled(false);
    // The handler is called directly, so it runs although the component is disabled. What must
    // stand still is the counter, which keeps its full 3 through 5 seconds.
    rig.timer->OnTriggerLeave(Touching("Light"));
    RunSeconds(game, 5.0);
    EXPECT_TRUE(Alive(rig));
    EXPECT_EQ(rig.timer->deathCounter, 3.0f);
}

struct LavaRig {
    PlayerDetectLavaBehaviour* lava;
    PlayerInteractionManager* inventory;
    BranchBehaviour* branch;
    SceneObject* fire;  // shown by each ignition
    // Null when the rig is made without a butterfly.
    AnimationController* butterfly;
};

LavaRig AddLavaRig(GameRig& game, bool withButterfly) {
    SceneObject& character = game.CreateObject("Character");
    PlayerDetectLavaBehaviour& lava = character.AddComponent<PlayerDetectLavaBehaviour>();
    PlayerInteractionManager& inventory = character.AddComponent<PlayerInteractionManager>();
    SceneObject& branchObject = game.CreateObject("Branch", &character);
    SceneObject& fire = game.CreateObject("Fire", &branchObject);
    // Hidden from the start, so that finding it active means the branch was lit.
    fire.SetActive(false);
    game.BeginBatch();
    branchObject.AddComponent<AnimationController>();
    BranchBehaviour& branch = branchObject.AddComponent<BranchBehaviour>();
    game.FinishBatch();
    branch.fire = fire.SelfRef();
    lava.playerInteractionManager = inventory.SelfRef<PlayerInteractionManager>();
    lava.branchBehaviour = branch.SelfRef<BranchBehaviour>();
    // Without a butterfly the behaviour's own reference stays empty too, which is the case
    // WorksWithoutAButterfly needs.
    AnimationController* butterfly = nullptr;
    if (withButterfly) {
        butterfly = &game.CreateObject("Butterfly").AddComponent<AnimationController>();
        lava.butterflyAnimator = butterfly->SelfRef<AnimationController>();
    }
    return {&lava, &inventory, &branch, &fire, butterfly};
}

TEST(PlayerDetectLavaBehaviour, TheBranchCatchesFireOnceAndTheButterflyDiesEveryTime) {
    GameRig game;
    LavaRig rig = AddLavaRig(game, true);

    // The first touch comes with no branch in hand: the butterfly's trigger fires, but nothing is
    // lit.
    rig.lava->OnTriggerEnter(Touching("Lava"));
    EXPECT_TRUE(rig.butterfly->IsTriggerSet("Die"));
    EXPECT_FALSE(rig.fire->ActiveSelf()) << "no branch carried";
    EXPECT_FALSE(rig.lava->ignited);

    rig.inventory->playerHasBranch = true;
    // A trigger stays set until it is cleared, so without this the next check would pass on the
    // first touch alone.
    rig.butterfly->ResetTrigger("Die");
    rig.lava->OnTriggerEnter(Touching("Lava"));
    EXPECT_TRUE(rig.fire->ActiveSelf());
    EXPECT_TRUE(rig.lava->ignited);
    EXPECT_TRUE(rig.butterfly->IsTriggerSet("Die"));
    // The fire is hidden by hand while ignited stays true; a second ignition would show it again.
    rig.fire->SetActive(false);
    rig.lava->OnTriggerEnter(Touching("Lava"));
    EXPECT_FALSE(rig.fire->ActiveSelf()) << "a burning branch is not lit again";

    // With the flag cleared and the branch still carried, the next lava touch may light it again.
    // The water touch comes first to show that the tag is checked even when everything else is
    // ready.
    rig.lava->ignited = false;  // the branch was dropped
    rig.lava->OnTriggerEnter(Touching("Water"));
    EXPECT_FALSE(rig.fire->ActiveSelf());
    rig.lava->OnTriggerEnter(Touching("Lava"));
    EXPECT_TRUE(rig.fire->ActiveSelf());
}

TEST(PlayerDetectLavaBehaviour, WorksWithoutAButterfly) {
    GameRig game;
    LavaRig rig = AddLavaRig(game, false);
    rig.inventory->playerHasBranch = true;
    rig.lava->OnTriggerEnter(Touching("Lava"));
    EXPECT_TRUE(rig.fire->ActiveSelf());
}

TEST(RagdollBehaviour, LandingOnIceSoundsAndSplashes) {
    GameRig game;
    SceneObject& ragdoll = game.CreateObject("Ragdoll");
    AudioSource& sound = ragdoll.AddComponent<AudioSource>();
    // The clip lasts a full second and no frame runs after the touch, so the sound cannot have
    // ended before it is checked.
    sound.SetClip(AudioClip("thud", 1.0));
    SceneObject& splash = game.CreateObject("Splash");
    splash.SetActive(false);
    RagdollBehaviour& behaviour = ragdoll.AddComponent<RagdollBehaviour>();
    behaviour.landSound = sound.SelfRef<AudioSource>();
    behaviour.waterSplash = splash.SelfRef();

    // The ground comes first, while both effects are still off, so what is seen afterwards can
    // only come from the ice.
    behaviour.OnTriggerEnter(Touching("Ground"));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(splash.ActiveSelf());

    behaviour.OnTriggerEnter(Touching("Ice"));
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(splash.ActiveSelf());
}

}  // namespace
}  // namespace lumivar
