#include <cmath>

#include <gtest/gtest.h>

#include "camera_light/lumivar_light_follow_player.h"
#include "levels/level1/puzzle5_player.h"
#include "levels/level1/puzzle5_unlock_exit_gate.h"
#include "levels/level1/village_complete_trigger.h"
#include "platform/physics/box_collider.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/parts.h"
#include "tests/support/trace_counts.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddGround;
using testing::AddPart;
using testing::AddSound;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// The exit gate with its chain lock, the pliers in the character's hand and
// his Puzzle5Player, wired as the village content wires them.
struct ExitGate {
    CharacterRig character;
    PlayerInteractionManager* inventory;
    Puzzle5UnlockExitGate* gate;
    Puzzle5Player* cutter;
    SceneObject* lock;
    SceneObject* pliers;
    AnimationController* exitGates;
};

// Builds in a fixed order: the ground and the character come first because the inventory, gate and
// cutter all refer to him, and the batch is finished before time runs. The pointers in the result
// belong to the game, so they must not be used after their object is destroyed.
ExitGate AddExitGate(GameRig& game) {
    AddGround(game);
    ExitGate g{};
    g.character = AddCharacter(game);
    game.BeginBatch();
    g.inventory = &AddPart<PlayerInteractionManager>(game, "Inventory");
    SceneObject& gateObject = game.CreateObject("Exit Gate Trigger");
    gateObject.AddComponent<AudioSource>();
    g.gate = &gateObject.AddComponent<Puzzle5UnlockExitGate>();
    g.gate->playerInteractionManager = g.inventory->SelfRef<PlayerInteractionManager>();
    g.gate->player = g.character.character->SelfRef();
    g.gate->gatesCloseSound = AudioClip("gates close", 2.0);

    g.lock = &game.CreateObject("Chain Lock");
    // The lock hangs four units up and is kinematic, so it stays there until BreakLock makes its
    // body dynamic.
    g.lock->GetTransform().SetPosition(Vec3(5.0f, 4.0f, 0.0f));
    g.lock->AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    g.lock->AddComponent<AudioSource>().SetClip(AudioClip("lock", 1.0));
    g.pliers = &game.CreateObject("Pliers", g.character.character);
    // A local position, because the pliers are a child of the character and move with him until
    // ThrowPliers detaches them.
    g.pliers->GetTransform().SetLocalPosition(Vec3(0.5f, 0.5f, 0.0f));
    g.pliers->AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    // The collider is off while the pliers are held, so the test can see the throw switch it on.
    g.pliers->AddComponent<BoxCollider>().SetEnabled(false);
    g.pliers->AddComponent<AudioSource>().SetClip(AudioClip("snip", 1.0));
    g.exitGates = &AddPart<AnimationController>(game, "Exit Gates");
    // The gates' controller starts disabled; BreakLock enabling it is what the test reads as the
    // gate opening.
    g.exitGates->SetEnabled(false);

    g.cutter = &g.character.character->AddComponent<Puzzle5Player>();
    g.cutter->chainlock = g.lock->SelfRef();
    g.cutter->pliars = g.pliers->SelfRef();
    g.cutter->exitGateAnimator = g.exitGates->SelfRef<AnimationController>();
    g.cutter->gateAudio = AddSound(game, "Gate Opens").SelfRef<AudioSource>();
    g.cutter->pliersThrowSound = AudioClip("pliers thrown", 1.0);
    game.FinishBatch();
    RunSeconds(game, 0.5);
    return g;
}

// Three entries in a row: the character without pliers, another tag with them, and the character
// with them. Only the last may clear the flag, take control away and set the trigger. The
// controller is still enabled after the first entry, so the later check does show a change.
TEST(ExitGate, WithoutThePliersTheGateDoesNothingWithThemTheFlagIsUsedUpAtOnce) {
    GameRig game;
    ExitGate g = AddExitGate(game);

    g.gate->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(g.character.controller->Enabled());
    EXPECT_FALSE(g.character.animator->IsTriggerSet("BreakLock"));

    g.inventory->playerHasPliers = true;
    g.gate->OnTriggerEnter(Touching("Boar"));
    EXPECT_TRUE(g.inventory->playerHasPliers) << "only the character opens it";

    g.gate->OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(g.inventory->playerHasPliers);
    EXPECT_FALSE(g.character.controller->Enabled());
    EXPECT_TRUE(g.character.animator->IsTriggerSet("BreakLock"));
}

// Calls the cutter's methods in the order of the scene: snip, cut, throw, stand up. No frame runs
// between the cut and the throw, so both fall on the same moment of game time.
TEST(ExitGate, TheCutDropsTheLockOpensTheGateAndLockAndPliersLastExactlyASecondAfterTheThrow) {
    GameRig game;
    ExitGate g = AddExitGate(game);

    g.cutter->PlayerPliersSound();
    EXPECT_TRUE(g.pliers->GetComponent<AudioSource>()->IsPlaying());
    g.cutter->BreakLock();
    EXPECT_TRUE(g.lock->GetComponent<RigidBody>()->IsDynamic());
    EXPECT_TRUE(g.lock->GetComponent<AudioSource>()->IsPlaying());
    EXPECT_TRUE(g.exitGates->Enabled());
    EXPECT_TRUE(g.cutter->gateAudio->IsPlaying());

    // Taken in world space before the throw. If detaching kept the local offset instead, the
    // pliers would jump to (0.5, 0.5) near the origin.
    const Vec3 held = g.pliers->GetTransform().Position();
    g.cutter->ThrowPliers();
    EXPECT_EQ(g.pliers->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::length(g.pliers->GetTransform().Position() - held), 0.0f, 1e-5f) << "thrown from where it was held";
    EXPECT_TRUE(g.pliers->GetComponent<RigidBody>()->IsDynamic());
    EXPECT_TRUE(g.pliers->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(g.pliers->GetComponent<AudioSource>()->Clip().Name(), "pliers thrown");

    // Weak references are taken while both objects are alive, since the raw pointers in the rig
    // would dangle after the destruction. Get() then tells whether the object still exists.
    const Ref<SceneObject> lock = g.lock->SelfRef();
    const Ref<SceneObject> pliers = g.pliers->SelfRef();
    // The two waits bracket the second: both objects exist at 0.98 s and are gone at 0.98 + 0.04 =
    // 1.02 s.
    RunSeconds(game, 0.98);
    EXPECT_TRUE(lock.Get() && pliers.Get());
    RunSeconds(game, 0.04);
    EXPECT_FALSE(lock.Get());
    EXPECT_FALSE(pliers.Get());

    // The stand-up gives control back.
    g.cutter->Puzzle6StandUp();
    EXPECT_TRUE(g.character.controller->Enabled());
}

struct VillageEnd {
    VillageCompleteTrigger* trigger;
    SceneObject* lock;
    SceneObject* creature;
    SceneObject* rain;
    AnimationController* rainAnimator;
    AnimationController* exitGates;
    SceneObject* light;
    SceneObject* waypoint;
};

// The light keeps its default position and the waypoint is 100 units to the right, so the light's
// x reads as the percentage of the way covered.
VillageEnd AddVillageEnd(GameRig& game) {
    VillageEnd e{};
    game.BeginBatch();
    e.trigger = &AddPart<VillageCompleteTrigger>(game, "Village Complete");
    e.lock = &game.CreateObject("Chain Lock");
    e.creature = &game.CreateObject("Village Hell Creature");
    e.rain = &game.CreateObject("Rain");
    e.rainAnimator = &e.rain->AddComponent<AnimationController>();
    e.exitGates = &AddPart<AnimationController>(game, "Exit Gates");
    e.light = &game.CreateObject("Lumivar Light");
    e.waypoint = &game.CreateObject("LL_3");
    e.waypoint->GetTransform().SetPosition(Vec3(100.0f, 10.0f, 0.0f));
    e.trigger->puzzle5Lock = e.lock->SelfRef();
    e.trigger->hellCreature = e.creature->SelfRef();
    e.trigger->rain = e.rain->SelfRef();
    e.trigger->rainAnimator = e.rainAnimator->SelfRef<AnimationController>();
    e.trigger->exitGates = e.exitGates->SelfRef<AnimationController>();
    e.trigger->LumivarLight = e.light->SelfRef();
    e.trigger->LL_3 = e.waypoint->SelfRef();
    game.FinishBatch();
    RunFrames(game, 1);
    return e;
}

TEST(VillageComplete, ClosesTheVillageAndTheLightEasesToItsWaypointEvenWithTheLockGone) {
    GameRig game;
    VillageEnd e = AddVillageEnd(game);
    game.DestroyImmediate(*e.lock);

    e.trigger->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(e.exitGates->IsTriggerSet("CloseGates"));
    EXPECT_FALSE(e.creature->ActiveSelf());
    EXPECT_FALSE(e.rain->ActiveSelf());
    // Asked of the rain as it goes; gone, it keeps no trigger to fire later.
    EXPECT_EQ(testing::TriggersFired(game, "StopRain"), 1);
    EXPECT_FALSE(e.rainAnimator->IsTriggerSet("StopRain"));
    EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), 1);
    EXPECT_TRUE(e.trigger->moveLight);

    RunSeconds(game, 5.1);
    EXPECT_FALSE(e.trigger->moveLight);
    EXPECT_NEAR(e.trigger->t, 0.1f, 0.005f);
    EXPECT_GT(e.light->GetTransform().Position().x, 90.0f) << "practically all of the way";
    const Vec3 stopped = e.light->GetTransform().Position();
    RunSeconds(game, 1.0);
    EXPECT_EQ(e.light->GetTransform().Position(), stopped);
}

// Covers a zero and a negative duration. With the time scale at 0 a frame's step is zero too, and
// dividing it by a zero duration would be 0/0, a NaN that would spread into the position. The
// light must instead stand exactly on the waypoint.
TEST(VillageComplete, AGlideOfNoDurationArrivesAtOnceEvenInAPausedFrame) {
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        GameRig game;
        VillageEnd e = AddVillageEnd(game);
        e.trigger->timeToReachLL = duration;
        game.SetTimeScale(0.0f);
        e.trigger->OnTriggerEnter(Touching("Player"));
        RunFrames(game, 2);
        const Vec3 at = e.light->GetTransform().Position();
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
        EXPECT_EQ(at, e.waypoint->GetTransform().Position());
    }
}

}  // namespace
}  // namespace lumivar
