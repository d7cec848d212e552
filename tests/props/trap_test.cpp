/*
 * Drives a falling trap and the trigger that releases it, next to a boar and the character.
 * Entries are mostly handed straight to OnTriggerEnter, which fixes the moment of contact, while
 * the chase and the charge are left to the simulation. The trigger launches the trap, the trap
 * hits its target, and the outcome is read from the death count, the boar's state and the trap's
 * own components. Each case builds its own game, so no launch carries over to the next.
 */
#include <gtest/gtest.h>

#include "props/trap_behaviour.h"
#include "props/trap_trigger.h"
#include "tests/creatures/boar_rig.h"

namespace lumivar {
namespace {

using testing::AddBoarRig;
using testing::AddBox;
using testing::BoarRig;
using testing::Deaths;
using testing::Entering;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

struct TrapRig {
    BoarRig boar;
    TrapBehaviour* trap;
    TrapTrigger* trigger;
};

// A boar (at rest far right), the character, and a trap above x 10 with its
// trigger on the ground below.
TrapRig AddTrap(GameRig& game) {
    BoarRig boar = AddBoarRig(game);
    SceneObject& object = game.CreateObject("Trap");
    object.GetTransform().SetPosition(Vec3(10.0f, 4.0f, 0.0f));
    game.BeginBatch();
    object.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vec2(1.0f, 1.0f));
    object.AddComponent<AudioSource>().SetClip(AudioClip("snap", 1.0));
    TrapBehaviour& trap = object.AddComponent<TrapBehaviour>();
    // The trap is wired to the boar rig's own death manager, animator and behaviour, so its
    // effects can be read back through the rig.
    trap.deathManager = boar.death.deathManager->SelfRef<DeathManager>();
    trap.boarAnimator = boar.animator->SelfRef<AnimationController>();
    trap.boarBehaviour = boar.boar->SelfRef<BoarBehaviour>();
    trap.bodyHitSound = AudioClip("thud", 1.0);
    game.FinishBatch();

    BoxCollider& area = AddBox(game, "TrapTrigger", "Untagged", Vec3(12.0f, 1.5f, 0.0f), Vec2(1.0f, 4.0f));
    area.SetTrigger(true);
    game.BeginBatch();
    TrapTrigger& trigger = area.Object().AddComponent<TrapTrigger>();
    trigger.trap = object.SelfRef();
    game.FinishBatch();
    RunFrames(game, 1);
    return {boar, &trap, &trigger};
}

TEST(TrapBehaviour, ReleasedAtTheBoarItCanCatchTheCharacterOnlyWithinAFifthOfASecond) {
    struct Case {
        double touchAt;
        int deaths;
    };
    // The two touches lie on either side of the 0.2 s limit: at 0.1 s the trap still kills the
    // character, at 0.25 s it no longer does.
    for (const Case c : {Case{0.1, 1}, Case{0.25, 0}}) {
        GameRig game;
        TrapRig rig = AddTrap(game);
        rig.trigger->OnTriggerEnter(Entering(*rig.boar.boarObject));
        EXPECT_TRUE(rig.boar.boar->boarDead) << "at once";
        EXPECT_TRUE(rig.trap->Launched());
        EXPECT_TRUE(rig.trap->GetComponent<RigidBody>()->IsDynamic());

        RunSeconds(game, c.touchAt);
        rig.trap->OnTriggerEnter(Entering(*rig.boar.death.character.character));

        EXPECT_EQ(Deaths(game), c.deaths) << c.touchAt;
        // Another 0.3 s puts the remaining checks 0.4 s and 0.55 s after the release, when the
        // trap has finished with the boar in both cases.
        RunSeconds(game, 0.3);
        EXPECT_EQ(rig.boar.animator->IsTriggerSet("Death"), true);
        EXPECT_FALSE(rig.boar.boar->Enabled());
        EXPECT_EQ(rig.boar.boar->boarAudioSource->Clip().Name(), "squeal");
        EXPECT_FALSE(rig.trap->GetComponent<BoxCollider>()->Enabled());
        EXPECT_EQ(rig.trap->GetComponent<AudioSource>()->Clip().Name(), "thud");
        EXPECT_FALSE(rig.trap->Launched());
    }
}

TEST(TrapBehaviour, ReleasedAtTheCharacterItChasesHimUntilItTouchesHim) {
    GameRig game;
    TrapRig rig = AddTrap(game);
    rig.trigger->OnTriggerEnter(Touching("Fox"));
    EXPECT_FALSE(rig.trigger->Activated()) << "only the character and the boar release it";

    rig.trigger->OnTriggerEnter(Entering(*rig.boar.death.character.character));
    EXPECT_TRUE(rig.trap->GetComponent<AudioSource>()->IsPlaying());
    // No touch is passed to the trap by hand here: it has to reach the character by itself within
    // the 3 s.
    RunSeconds(game, 3.0);

    EXPECT_EQ(Deaths(game), 1);
    EXPECT_FALSE(rig.trap->Launched());
    EXPECT_FALSE(rig.boar.boar->boarDead);
}

TEST(TrapTrigger, TheChargingBoarsKinematicBodyMeetsTheStaticTriggerAndTheTrapFiresOnce) {
    GameRig game;
    TrapRig rig = AddTrap(game);
    // Height 60 puts him well above the charge, so the boar can reach the trigger without meeting
    // him first.
    rig.boar.death.character.character->GetTransform().SetPosition(Vec3(3.0f, 60.0f, 0.0f));
    rig.boar.inventory->playerHasBerry = true;
    rig.boar.boar->OnTriggerEnter(Touching("Player"));
    RunSeconds(game, 3.0);  // 2 s warning, then the charge brings it to the trigger

    EXPECT_TRUE(rig.trigger->Activated());
    EXPECT_TRUE(rig.boar.boar->boarDead);
    EXPECT_FALSE(rig.boar.boar->Enabled());
    EXPECT_FALSE(rig.boar.boar->charging);
    // The boar comes from the right and the trigger is centred on x 12, so a stop above 12 means
    // it did not run on through.
    const float stoppedAt = rig.boar.boarObject->GetTransform().Position().x;
    EXPECT_GT(stoppedAt, 12.0f) << "it stops where the trap caught it";

    rig.trigger->OnTriggerEnter(Entering(*rig.boar.death.character.character));
    RunSeconds(game, 3.0);
    EXPECT_EQ(Deaths(game), 0) << "a spent trap is released no more";
}

}  // namespace
}  // namespace lumivar
