/*
 * Checks what happens to the physics world when one scene replaces another while an object marked
 * with KeepAcrossLoads lives on. Both tests register scenes 0 and 1, load 0, let the kept body
 * move or touch something, then load 1 and read the world's counters and the kept object's event
 * log. The scenes must be registered before the load that asks for them. The fixture's game and
 * world are shared by both loads, so state left over from scene 0 would show up after the second
 * one.
 */
#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using SceneLoad = PhysicsTest;

TEST_F(SceneLoad, KeptObjectsKeepTheirBodiesAndTheSceneGetsAFreshWorld) {
    game.RegisterScene(0, [this](Game& g, std::string&) {
        SceneObject& floor = g.CreateObject("OldGround");
        floor.GetTransform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vec2(40.0f, 1.0f));
        SceneObject& crate = g.CreateObject("Flying");
        crate.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<RigidBody>();
        return true;
    });
    game.RegisterScene(1, [](Game& g, std::string&) {
        SceneObject& floor = g.CreateObject("NewGround");
        floor.GetTransform().SetPosition(Vec3(0.0f, -20.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vec2(40.0f, 1.0f));
        return true;
    });
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;
    SceneObject& flying = *game.Find("Flying");
    game.KeepAcrossLoads(flying);
    flying.GetComponent<RigidBody>()->SetVelocity(Vec2(3.0f, 0.0f));
    // Without gravity the crate keeps its 3 units per second sideways. The zero is also a changed
    // world setting, which the next load must put back to the default.
    world.SetGravity(Vec2(0.0f, 0.0f));
    Steps(2);
    EventLog& log = Log(flying);

    ASSERT_TRUE(game.LoadSceneNow(1, error)) << error;
    EXPECT_EQ(world.Gravity(), Vec2(0.0f, PhysicsWorld::kDefaultGravityY));
    EXPECT_NEAR(flying.GetComponent<RigidBody>()->Velocity().x, 3.0f, 1e-5f);
    // The kept crate has the one RigidBody in this scene; the new ground is a collider without
    // one.
    EXPECT_EQ(world.BodyCount(), 1u);
    // The old ground went with its scene: the crate falls to the new one.
    ASSERT_TRUE(StepUntil(log, "ContactBegin"));
    EXPECT_EQ(log.First("ContactBegin")->other, "NewGround");
    // The old ground's top was at y = 0 and would have held the crate above it. The new top is at
    // -20.5 + 0.5 = -20.
    EXPECT_LT(PositionOf(flying).y, -15.0f);
}

TEST_F(SceneLoad, TouchingPairsOfTheUnloadedSceneEndWithoutEvents) {
    game.RegisterScene(0, [](Game& g, std::string&) {
        SceneObject& zone = g.CreateObject("Zone");
        zone.AddComponent<BoxCollider>().SetTrigger(true);
        return true;
    });
    game.RegisterScene(1, [](Game&, std::string&) { return true; });
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error));
    SceneObject& kept = Crate("Kept", Vec2(0.0f, 0.0f));
    // Keeps the crate floating inside the zone at the origin, so a leave could come only from the
    // load.
    kept.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    game.KeepAcrossLoads(kept);
    EventLog& log = Log(kept);
    Steps(2);
    ASSERT_EQ(log.Count("TriggerEnter"), 1);
    ASSERT_TRUE(game.LoadSceneNow(1, error));
    Steps(2);
    EXPECT_EQ(log.Count("TriggerLeave"), 0);
    EXPECT_EQ(world.TouchingPairCount(), 0u);
}

}  // namespace
}  // namespace lumivar::physics_test
