#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

// Writes down the relative velocity of every contact event it gets.
class VelocityLog : public Behaviour {
public:
    std::vector<Vec2> begins;
    std::vector<Vec2> continues;
    void OnContactBegin(const Collision& c) override { begins.push_back(c.relativeVelocity); }
    void OnContactContinue(const Collision& c) override { continues.push_back(c.relativeVelocity); }
};

using PairIdentity = PhysicsTest;

// Each side hears the other's velocity relative to itself, on the begin and
// on every continue, whichever way round Box2D holds the pair: it puts a
// polygon before a circle, so a round crate older than the floor comes
// second.
TEST_F(PairIdentity, EachSideHearsTheOthersVelocityRelativeToItself) {
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "a round crate" : "a square crate");
        testing::TestGame local;
        PhysicsWorld& physics = local.AddModule(std::make_unique<PhysicsWorld>());
        RegisterPhysicsTypes(local.Types());
        physics.SetGravity(Vec2(0.0f));  // the crate slides on, level

        SceneObject& crateObject = local.CreateObject("Crate");
        crateObject.GetTransform().SetPosition(Vec3(0.0f, 0.5f, 0.0f));
        if (round)
            crateObject.AddComponent<CircleCollider>().SetFriction(0.0f);
        else
            crateObject.AddComponent<BoxCollider>().SetFriction(0.0f);
        crateObject.AddComponent<RigidBody>().SetVelocity(Vec2(3.0f, -0.5f));
        VelocityLog& crate = crateObject.AddComponent<VelocityLog>();
        SceneObject& floorObject = local.CreateObject("Floor");
        floorObject.GetTransform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        BoxCollider& floorBox = floorObject.AddComponent<BoxCollider>();
        floorBox.SetSize(Vec2(100.0f, 1.0f));
        floorBox.SetFriction(0.0f);
        VelocityLog& floor = floorObject.AddComponent<VelocityLog>();

        for (int i = 0; i < 10; ++i) local.RunFrame(Time::kFixedDeltaTime);

        ASSERT_EQ(crate.begins.size(), 1u);
        ASSERT_EQ(floor.begins.size(), 1u);
        ASSERT_GE(crate.continues.size(), 5u);
        ASSERT_EQ(floor.continues.size(), crate.continues.size());
        EXPECT_LT(crate.begins[0].x, -1.0f) << "the floor goes backwards as the crate sees it";
        EXPECT_GT(floor.begins[0].x, 1.0f);
        for (size_t i = 0; i < crate.continues.size(); ++i) {
            EXPECT_NEAR(crate.continues[i].x, -3.0f, 0.1f) << "continue " << i;
            EXPECT_NEAR(floor.continues[i].x, 3.0f, 0.1f) << "continue " << i;
        }
    }
}

// A resting crate's collider replaced by a new one between two steps (which
// the allocator likely puts at the freed address) makes a new pair: the old
// one ends and the new one begins, rather than the old one going on.
TEST_F(PairIdentity, AColliderReplacedBetweenStepsEndsTheOldPairAndBeginsTheNew) {
    SceneObject& ground = Ground();
    EventLog& groundLog = Log(ground);
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 0.5f));
    RigidBody& body = *crate.GetComponent<RigidBody>();
    for (int i = 0; i < 300 && body.IsAwake(); ++i) Steps(1);
    ASSERT_FALSE(body.IsAwake());
    Steps(1);
    const size_t before = groundLog.entries.size();

    game.Destroy(*crate.GetComponent<BoxCollider>());
    FrameWithoutStep();  // the collider goes at the end of this frame
    crate.AddComponent<BoxCollider>();
    Steps(1);

    std::vector<std::string> heard;
    for (size_t i = before; i < groundLog.entries.size(); ++i) heard.push_back(groundLog.entries[i].kind);
    EXPECT_EQ(heard, (std::vector<std::string>{"ContactEnd", "ContactBegin"}));
}

}  // namespace
}  // namespace lumivar::physics_test
