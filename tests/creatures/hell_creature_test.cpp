/*
 * Tests the triggers that make a hell creature rise and the behaviour that lets one follow a
 * target. MakeRise builds one trigger of a given type with its creature and sound, and AddWalker
 * sends a tagged body through it, so the triggers fire from real contacts as time runs. The waits
 * are therefore tied to the walker's speed and the positions on the x axis; changing one means
 * checking the others. The follower test stands apart and uses neither helper.
 */
#include <gtest/gtest.h>

#include "creatures/hell_creature_behaviour.h"
#include "creatures/hell_creature_triggers.h"
#include "tests/creatures/fox_rig.h"

namespace lumivar {
namespace {

using testing::AddBox;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// A creature, its disabled animator, a rising sound and a trigger of type T
// at x = 10 that a walker tagged `tag` crosses.
template <typename T>
struct RiseRig {
    T* trigger;
    AnimationController* creature;
    AudioSource* rising;
    SceneObject* armed;  // what the trigger activates besides the rise, if anything
};

template <typename T>
RiseRig<T> MakeRise(GameRig& game) {
    game.BeginBatch();
    SceneObject& creature = game.CreateObject("Hell Creature");
    AnimationController& animator = creature.AddComponent<AnimationController>();
    // Starts disabled, because an enabled animator is what the tests take as the sign of a rise.
    animator.SetEnabled(false);
    SceneObject& armed = game.CreateObject("Armed");
    armed.SetActive(false);
    SceneObject& object = game.CreateObject("Rise Trigger");
    object.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(Vec2(2.0f, 4.0f));
    box.SetTrigger(true);
    AudioSource& rising = object.AddComponent<AudioSource>();
    rising.SetClip(AudioClip("rising", 3.0));
    T& trigger = object.AddComponent<T>();
    trigger.hellCreatureAnimator = animator.SelfRef<AnimationController>();
    trigger.risingSound = rising.SelfRef<AudioSource>();
    // The two fields exist only in their own trigger types, so the choice has to be made at
    // compile time. The plain HellCreatureTrigger gets neither, and its armed object stays
    // inactive.
    if constexpr (std::is_same_v<T, FirstHellCreatureTrigger>) trigger.secondCreatureTrigger = armed.SelfRef();
    if constexpr (std::is_same_v<T, SecondHellCreatureTrigger>) trigger.demon = armed.SelfRef();
    game.FinishBatch();
    return {&trigger, &animator, &rising, &armed};
}

// A kinematic walker moving right through the trigger at 20 units a second.
RigidBody& AddWalker(GameRig& game, const char* tag, float x = 0.0f) {
    game.BeginBatch();
    SceneObject& walker = game.CreateObject(tag);
    walker.SetTag(tag);
    walker.GetTransform().SetPosition(Vec3(x, 0.0f, 0.0f));
    RigidBody& body = walker.AddComponent<RigidBody>();
    body.SetBodyType(BodyType::Kinematic);
    // The trigger covers x = 9 to 11 and the walker is 1 wide. Starting at 0 it touches at x =
    // 8.5, after about 0.43 seconds, and is clear at 11.5, after about 0.58.
    body.SetVelocity(Vec2(20.0f, 0.0f));
    walker.AddComponent<BoxCollider>().SetSize(Vec2(1.0f, 1.0f));
    game.FinishBatch();
    return body;
}

// Sends the player through, then the fox, then the fox again. The template runs the same story for
// each trigger type, and arms says whether that type also activates an object.
template <typename T>
void RisesOnceForTheFoxOnly(bool arms) {
    GameRig game;
    RiseRig<T> rig = MakeRise<T>(game);
    AddWalker(game, "Player");
    RunSeconds(game, 1.0);
    EXPECT_FALSE(rig.trigger->triggered) << "only the fox";
    EXPECT_FALSE(rig.creature->Enabled());

    RigidBody& fox = AddWalker(game, "Fox");
    RunSeconds(game, 1.0);
    EXPECT_TRUE(rig.trigger->triggered);
    EXPECT_TRUE(rig.creature->Enabled());
    EXPECT_TRUE(rig.rising->IsPlaying());
    EXPECT_EQ(rig.armed->ActiveSelf(), arms);

    // The fox comes back through: nothing starts again.
    rig.rising->Stop();
    // Back to the start for a second crossing. The clip lasts 3 seconds and would still be playing
    // from the first one, which is why it was stopped before this.
    fox.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    RunSeconds(game, 1.0);
    EXPECT_FALSE(rig.rising->IsPlaying());

    // Four seconds after the rise began the animator is off again, and stays off.
    RunSeconds(game, 3.0);
    // Five seconds have passed since the fox set out, and the rise began at about 0.43. A second
    // rise at the new crossing, about 1.43, would keep the animator on until 5.43 and fail here.
    EXPECT_FALSE(rig.creature->Enabled());
    EXPECT_EQ(rig.rising->StartCount(), 1u);
}

TEST(HellCreatureTriggers, EachRisesItsCreatureOnceAndOnlyForTheFox) {
    RisesOnceForTheFoxOnly<HellCreatureTrigger>(false);
    RisesOnceForTheFoxOnly<FirstHellCreatureTrigger>(true);
    RisesOnceForTheFoxOnly<SecondHellCreatureTrigger>(true);
}

TEST(HellCreatureTriggers, TheSecondCanOnlyFireOnceTheFirstHasArmedIt) {
    GameRig game;
    RiseRig<FirstHellCreatureTrigger> first = MakeRise<FirstHellCreatureTrigger>(game);
    RiseRig<SecondHellCreatureTrigger> second = MakeRise<SecondHellCreatureTrigger>(game);
    // Moved from 10 to 30 so that the fox meets the first trigger before this one, at about 1.43
    // seconds.
    second.trigger->Object().GetTransform().SetPosition(Vec3(30.0f, 0.0f, 0.0f));
    // Replaces the object MakeRise had wired in, so the first trigger now activates the real
    // second one.
    first.trigger->secondCreatureTrigger = second.trigger->Object().SelfRef();
    second.trigger->Object().SetActive(false);

    AddWalker(game, "Fox");
    RunSeconds(game, 2.5);
    EXPECT_TRUE(first.trigger->triggered);
    EXPECT_TRUE(second.trigger->triggered);
    EXPECT_TRUE(second.armed->ActiveSelf()) << "the demon";

    // The same crossing in a separate game with no first trigger. The fox covers 40 units and
    // passes x = 10, yet the inactive trigger must not fire.
    GameRig unarmed;
    RiseRig<SecondHellCreatureTrigger> alone = MakeRise<SecondHellCreatureTrigger>(unarmed);
    alone.trigger->Object().SetActive(false);
    AddWalker(unarmed, "Fox");
    RunSeconds(unarmed, 2.0);
    EXPECT_FALSE(alone.trigger->triggered);
}

TEST(HellCreatureBehaviour, GlidesToASwitchedTargetsPointWithItsSmoothing) {
    GameRig game;
    SceneObject& first = game.CreateObject("First Target");
    SceneObject& second = game.CreateObject("Second Target");
    second.GetTransform().SetPosition(Vec3(20.0f, 5.0f, 0.0f));
    second.GetTransform().SetLocalRotation(QuatFromZDegrees(90.0f));
    game.BeginBatch();
    SceneObject& creature = game.CreateObject("Hell Creature");
    HellCreatureBehaviour& follower = creature.AddComponent<HellCreatureBehaviour>();
    follower.target = first.SelfRef();
    follower.offset = Vec3(2.0f, 0.0f, 0.0f);
    game.FinishBatch();
    // Long enough to settle at the first target plus the offset, which makes the distance measured
    // after the switch predictable.
    RunSeconds(game, 5.0);
    EXPECT_NEAR(creature.GetTransform().Position().x, 2.0f, 1e-3f);

    follower.target = second.SelfRef();
    // The offset turns with the target: its local x is the world's y.
    const Vec3 goal(20.0f, 7.0f, 0.0f);
    const float start = glm::length(goal - creature.GetTransform().Position());
    RunSeconds(game, 1.0);
    // From about (2, 0, 0) the way is about 19.3 units, so fewer than 4.9 may be left after one
    // second.
    EXPECT_LT(glm::length(goal - creature.GetTransform().Position()), 0.25f * start);
    RunSeconds(game, 4.0);
    EXPECT_NEAR(glm::length(goal - creature.GetTransform().Position()), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace lumivar
