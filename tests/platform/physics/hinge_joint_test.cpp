#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using HingeJointTest = PhysicsTest;

TEST_F(HingeJointTest, HingeHoldsItsBodyAndADisabledOneLetsItFall) {
    // A plank pinned to the world at its left end swings down but stays on
    // the pin; with the hinge disabled it falls away.
    SceneObject& plank = Crate("Plank", Vec2(0.0f, 10.0f));
    plank.GetComponent<BoxCollider>()->SetSize(Vec2(2.0f, 0.2f));
    HingeJoint& hinge = plank.AddComponent<HingeJoint>();
    // The anchor is in the plank's own space: half of its width of 2 to the left, which is (-1,
    // 10) in the world.
    hinge.SetAnchor(Vec2(-1.0f, 0.0f));
    Steps(100);
    ASSERT_TRUE(hinge.IsConnected());
    const Vec3 pin = plank.GetTransform().TransformPoint(Vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(pin.x, -1.0f, 0.02f);
    EXPECT_NEAR(pin.y, 10.0f, 0.02f);
    EXPECT_LT(PositionOf(plank).y, 9.5f);  // it swung

    hinge.SetEnabled(false);
    EXPECT_FALSE(hinge.IsConnected());
    Steps(50);
    // Fifty steps of 0.02 are one second, in which free fall alone covers about 4.9.
    EXPECT_LT(PositionOf(plank).y, 5.0f);
}

TEST_F(HingeJointTest, ConnectedBodiesHangTogetherAndLimitsHold) {
    SceneObject& anchor = Object("Post", Vec2(0.0f, 10.0f));
    Box(anchor, Vec2(0.5f, 0.5f));
    RigidBody& post = Body(anchor, BodyType::Static);
    SceneObject& door = Crate("Door", Vec2(1.0f, 10.0f));
    door.GetComponent<BoxCollider>()->SetSize(Vec2(2.0f, 0.2f));
    HingeJoint& hinge = door.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(post.SelfRef<RigidBody>());
    hinge.SetAnchor(Vec2(-1.0f, 0.0f));
    hinge.SetLimits(-30.0f, 30.0f);
    hinge.SetUseLimits(true);
    Steps(150);
    // The door's centre lies to the right of the pin, so its weight turns it clockwise until the
    // lower limit stops it.
    EXPECT_NEAR(hinge.JointAngle(), -30.0f, 2.0f);
    EXPECT_NEAR(door.GetComponent<RigidBody>()->Rotation(), -30.0f, 2.0f);
}

// A hinge whose partner is not in the world yet connects at the first step
// after it joins; fields written raw (as a clip writes them) count from the
// next step, though the world no longer looks at resting hinges every step.
TEST_F(HingeJointTest, AWaitingHingeConnectsWhenItsPartnerJoinsAndRawWritesReachIt) {
    SceneObject& anchor = Object("Post", Vec2(0.0f, 10.0f));
    Box(anchor, Vec2(0.5f, 0.5f));
    RigidBody& post = Body(anchor, BodyType::Static);
    anchor.SetActive(false);
    SceneObject& door = Crate("Door", Vec2(1.0f, 10.0f));
    door.GetComponent<BoxCollider>()->SetSize(Vec2(2.0f, 0.2f));
    door.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    HingeJoint& hinge = door.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(post.SelfRef<RigidBody>());
    hinge.SetAnchor(Vec2(-1.0f, 0.0f));
    Steps(5);
    EXPECT_FALSE(hinge.IsConnected());
    anchor.SetActive(true);
    Steps(1);
    ASSERT_TRUE(hinge.IsConnected());

    door.GetComponent<RigidBody>()->SetGravityScale(1.0f);
    const TypeInfoBase* type = game.Types().Find<HingeJoint>();
    ASSERT_NE(type, nullptr);
    *static_cast<bool*>(type->FindField("useLimits")->address(hinge)) = true;
    *static_cast<float*>(type->FindField("lowerAngle")->address(hinge)) = -20.0f;
    *static_cast<float*>(type->FindField("upperAngle")->address(hinge)) = 20.0f;
    hinge.OnFieldsWritten();
    Steps(150);
    EXPECT_NEAR(hinge.JointAngle(), -20.0f, 2.0f);
}

TEST_F(HingeJointTest, HingeWithoutABodyHoldsNothingAndSaysSo) {
    SceneObject& lonely = Object("Lonely", Vec2(0.0f, 0.0f));
    HingeJoint& hinge = lonely.AddComponent<HingeJoint>();
    Steps(3);
    EXPECT_FALSE(hinge.IsConnected());
    EXPECT_TRUE(game.Log().Contains("object 'Lonely' HingeJoint: no RigidBody on its object"));
    // One line, not one per step.
    int lines = 0;
    for (const std::string& line : game.Log().Lines()) lines += line.find("HingeJoint") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace lumivar::physics_test
