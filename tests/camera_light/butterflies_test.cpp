/*
 * Steps small hand-built scenes frame by frame to check how butterflies bob, follow and die. Each
 * test creates its objects, wires the references between them, advances the rig by frames or
 * seconds and then reads transforms and enabled states. The bobbing and following tests also stop
 * the time scale, which must hold the butterfly exactly where it is. Expected positions are worked
 * out from the offsets set in the same test, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "camera_light/butterfly.h"
#include "camera_light/butterfly_follow_player.h"
#include "camera_light/light_butterfly_levitation.h"
#include "platform/animation/animation_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// The position is set before the component is added, because the component takes it as the centre
// of its bobbing.
LightButterflyLevitation& AddLightButterfly(Game& game, Vec3 place) {
    SceneObject& object = game.CreateObject("Light_Butterfly");
    object.GetTransform().SetPosition(place);
    return object.AddComponent<LightButterflyLevitation>();
}

TEST(LightButterflyLevitation, BobsOnThePhysicsClockAroundItsRestPlace) {
    GameRig game;
    LightButterflyLevitation& first = AddLightButterfly(game, Vec3(4.0f, 2.0f, 1.0f));
    // Differs in x and z but shares the rest height of 2, which is what lets the two heights be
    // compared directly below.
    LightButterflyLevitation& second = AddLightButterfly(game, Vec3(-3.0f, 2.0f, 0.0f));
    RunFrames(game, 1);
    // One frame is enough for the rest place to be recorded.
    EXPECT_EQ(first.posOffset, Vec3(4.0f, 2.0f, 1.0f));

    // At 60 frames a second this covers 2.5 s, more than one full bob of 2 s.
    for (int frame = 0; frame < 150; ++frame) {
        game.RunFrame(1.0 / 60.0);
        const double t = game.GetTime().PhysicsTime();
        // Half a unit up and down around 2: at t = 0.5 the sine is 1 and the height 2.5, at t =
        // 1.5 it is 1.5. The time comes from the physics clock, so summing frame times instead
        // could drift from what the component uses.
        const float expected = 2.0f + static_cast<float>(std::sin(t * std::numbers::pi) * 0.5);
        ASSERT_NEAR(first.GetTransform().Position().y, expected, 1e-5f) << "frame " << frame;
        ASSERT_EQ(first.GetTransform().Position().y, second.GetTransform().Position().y) << "they bob in step";
        ASSERT_EQ(first.GetTransform().Position().x, 4.0f);
        ASSERT_EQ(first.GetTransform().Position().z, 1.0f);
    }
}

TEST(LightButterflyLevitation, StandsStillWhileTheTimeScaleIsZero) {
    GameRig game;
    LightButterflyLevitation& butterfly = AddLightButterfly(game, Vec3(0.0f, 2.0f, 0.0f));
    // Stops partway through a bob, so that a butterfly falling back to its rest height would be
    // noticed.
    RunSeconds(game, 0.3);
    game.SetTimeScale(0.0f);
    const float frozen = butterfly.GetTransform().Position().y;
    RunSeconds(game, 1.0);
    EXPECT_EQ(butterfly.GetTransform().Position().y, frozen);
}

// Plain pointers into the game, valid only while the rig that made the objects lives.
struct ButterflyRig {
    SceneObject* character;
    ButterflyFollowPlayer* follow;
};

// The scale's x sign is the way he faces. With him at (10, 1) and the offset (-2, 8), facing right
// gives the goal (8, 9); facing left mirrors the offset to +2 and gives (12, 9).
ButterflyRig AddFollower(Game& game, Vec3 characterScale) {
    SceneObject& character = game.CreateObject("Character");
    character.GetTransform().SetPosition(Vec3(10.0f, 1.0f, 0.0f));
    character.GetTransform().SetLocalScale(characterScale);
    ButterflyFollowPlayer& follow = game.CreateObject("Butterfly").AddComponent<ButterflyFollowPlayer>();
    follow.target = character.SelfRef();
    follow.offset = Vec3(-2.0f, 8.0f, 0.0f);
    follow.smoothTime = 0.5f;
    return {&character, &follow};
}

TEST(ButterflyFollowPlayer, SettlesOnTheOffsetInTheTargetsSpaceMirroredWhenHeFacesLeft) {
    const struct {
        float facing;
        float goalX;
    } cases[] = {{1.0f, 8.0f}, {-1.0f, 12.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        GameRig game;
        ButterflyRig rig = AddFollower(game, Vec3(c.facing, 1.0f, 1.0f));
        // As long as the smoothing time itself, when a smoothed follower must still be well short
        // of its goal.
        RunSeconds(game, 0.5);
        EXPECT_GT(std::abs(rig.follow->GetTransform().Position().x - c.goalX), 0.5f) << "smoothed, not snapped";
        RunSeconds(game, 5.0);
        EXPECT_NEAR(rig.follow->GetTransform().Position().x, c.goalX, 1e-2f);
        EXPECT_NEAR(rig.follow->GetTransform().Position().y, 9.0f, 1e-2f);
    }
}

TEST(ButterflyFollowPlayer, StopsFollowingWhileTheTimeScaleIsZero) {
    GameRig game;
    ButterflyRig rig = AddFollower(game, Vec3(1.0f));
    // Short enough that the follower is still moving, so a follower that ignored the stopped time
    // would move on during the next second.
    RunSeconds(game, 0.3);
    game.SetTimeScale(0.0f);
    const Vec3 frozen = rig.follow->GetTransform().Position();
    RunSeconds(game, 1.0);
    EXPECT_EQ(rig.follow->GetTransform().Position(), frozen);
}

TEST(ButterflyDieBehaviour, TheButterflyFallsOutOfItsHolderBurningAndIsGoneThreeSecondsLater) {
    GameRig game;
    SceneObject& holder = game.CreateObject("Butterfly Holder");
    holder.GetTransform().SetPosition(Vec3(5.0f, 3.0f, 0.0f));
    SceneObject& butterflyObject = game.CreateObject("Butterfly", &holder);
    butterflyObject.GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    SceneObject& fire = game.CreateObject("Fire", &butterflyObject);
    fire.SetActive(false);

    game.BeginBatch();
    AnimationController& flight = holder.AddComponent<AnimationController>();
    ButterflyDieBehaviour& die = holder.AddComponent<ButterflyDieBehaviour>();
    RigidBody& body = butterflyObject.AddComponent<RigidBody>();
    body.SetBodyType(BodyType::Kinematic);
    BoxCollider& triggerCollider = butterflyObject.AddComponent<BoxCollider>();
    triggerCollider.SetTrigger(true);
    CircleCollider& circle = butterflyObject.AddComponent<CircleCollider>();
    // The circle, the script and the fire start switched off, opposite to the state expected after
    // the death, so each later check sees a real change.
    circle.SetEnabled(false);
    Butterfly& butterfly = butterflyObject.AddComponent<Butterfly>();
    butterfly.SetEnabled(false);
    game.FinishBatch();
    // References are filled in before the first frame runs, since the scripts reach the other
    // parts only through them.
    die.butterfly = butterflyObject.SelfRef();
    die.butterflyScript = butterfly.SelfRef<Butterfly>();
    die.butterflyRB2D = body.SelfRef<RigidBody>();
    butterfly.triggerCollider = triggerCollider.SelfRef<Collider>();
    butterfly.circleCollider = circle.SelfRef<Collider>();
    butterfly.fire = fire.SelfRef();
    RunFrames(game, 2);
    EXPECT_TRUE(body.IsKinematic()) << "nothing happens before the death";

    die.KillButterfly();
    // These three hold as soon as the call returns. Leaving the holder keeps the world position: 5
    // from the holder plus 1 local gives x 6.
    EXPECT_FALSE(flight.Enabled());
    EXPECT_EQ(butterflyObject.GetTransform().Parent(), nullptr);
    EXPECT_EQ(butterflyObject.GetTransform().Position(), Vec3(6.0f, 3.0f, 0.0f));

    // The body, colliders and fire are checked one frame later, once the butterfly's own script
    // has had a frame to run.
    RunFrames(game, 1);
    EXPECT_TRUE(body.IsDynamic());
    EXPECT_FALSE(triggerCollider.Enabled());
    EXPECT_TRUE(circle.Enabled());
    EXPECT_TRUE(fire.ActiveSelf());

    // A Ref turns false once its object is destroyed, so it can be asked after the butterfly is
    // gone, when the plain reference can't be used.
    const Ref<SceneObject> gone = butterflyObject.SelfRef();
    // Brackets the three seconds: still there after about 2.9 s, gone after about 3.1 s.
    RunSeconds(game, 2.9);
    EXPECT_TRUE(gone);
    RunSeconds(game, 0.2);
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace lumivar
