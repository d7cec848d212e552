/*
 * Checks how a point in the world is turned into the collider a tap hits, and that the hit object
 * gets the Tap event. World::Tap both picks and delivers, so the tests compare its return value
 * with the event logs. ColliderAt is used where the picked shape alone matters, with WorldCenter
 * supplying points to aim at. No test runs a physics step first, so the queries must work from the
 * objects' present transforms.
 */
#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using Taps = PhysicsTest;

TEST_F(Taps, TapReachesTheTopmostEnabledColliderOnly) {
    // Nearest the camera (smallest z) first; between equal z the newer one.
    struct Case {
        const char* name;
        float zA, zB;
        bool enabledA, enabledB;
        const char* expected;  // nullptr: nobody
    };
    const Case cases[] = {
        {"nearer z wins", -1.0f, 0.0f, true, true, "A"},
        {"nearer z wins, made later", 0.0f, -1.0f, true, true, "B"},
        {"equal z: the newer", 0.0f, 0.0f, true, true, "B"},
        {"disabled nearer is skipped", -1.0f, 0.0f, false, true, "B"},
        {"disabled cannot be tapped", 0.0f, 0.0f, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestGame local;
        // A new game for each case, so icons from earlier cases cannot be hit.
        PhysicsWorld& localWorld = local.AddModule(std::make_unique<PhysicsWorld>());
        EventLog* logs[2];
        const char* names[2] = {"A", "B"};
        const float zs[2] = {c.zA, c.zB};
        const bool enabled[2] = {c.enabledA, c.enabledB};
        for (int i = 0; i < 2; ++i) {
            SceneObject& icon = local.CreateObject(names[i]);
            icon.GetTransform().SetPosition(Vec3(0.0f, 0.0f, zs[i]));
            BoxCollider& box = icon.AddComponent<BoxCollider>();
            box.SetTrigger(true);
            box.SetEnabled(enabled[i]);
            logs[i] = &icon.AddComponent<EventLog>();
        }
        // Both icons sit at x = y = 0 and overlap here, so z, age and the enabled flag alone
        // decide.
        Collider* hit = localWorld.Tap(Vec2(0.2f, 0.2f));
        if (c.expected == nullptr) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->Object().Name(), c.expected);
        }
        // The loser's log is checked too: a tap must not fall through to the collider below.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(logs[i]->Count("Tap"), c.expected != nullptr && names[i] == std::string(c.expected) ? 1 : 0)
                << names[i];
    }
}

TEST_F(Taps, TapMissesEmptySpaceAndFollowsMovesSinceTheLastStep) {
    SceneObject& icon = Object("Icon", Vec2(0.0f, 0.0f));
    Box(icon, Vec2(1.0f, 1.0f), true);
    EventLog& log = Log(icon);
    EXPECT_EQ(world.Tap(Vec2(3.0f, 0.0f)), nullptr);
    // Moved by an animation after the last step: the tap sees where it is now.
    icon.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NE(world.Tap(Vec2(3.0f, 0.0f)), nullptr);
    // The first tap missed, so the single event comes from the second one.
    EXPECT_EQ(log.Count("Tap"), 1);
}

TEST_F(Taps, WorldCenterAimsInsideTheShapeAsScaledAndMirrored) {
    // A box offset to the right on an object facing left (scale x = -1)
    // sits to the left; a concave L's centre point lies on the L.
    SceneObject& facingLeft = Object("FacingLeft", Vec2(10.0f, 0.0f));
    facingLeft.GetTransform().SetLocalScale(Vec3(-1.0f, 2.0f, 1.0f));
    BoxCollider& box = Box(facingLeft, Vec2(1.0f, 1.0f));
    box.SetOffset(Vec2(2.0f, 1.0f));
    // The offset is scaled before the position is added: x = 10 + (-1 * 2) = 8 and y = 0 + (2 * 1)
    // = 2.
    EXPECT_NEAR(box.WorldCenter().x, 8.0f, 1e-5f);
    EXPECT_NEAR(box.WorldCenter().y, 2.0f, 1e-5f);
    EXPECT_EQ(world.ColliderAt(box.WorldCenter()), &box);
    // The box would be here if the mirroring were ignored: 10 + 2 = 12.
    EXPECT_EQ(world.ColliderAt(Vec2(12.0f, 2.0f)), nullptr);
    // The scaled box is 2 high and covers y from 1 to 3; unscaled it would end at 2.5 and miss
    // this point.
    EXPECT_NE(world.ColliderAt(Vec2(8.0f, 2.9f)), nullptr);  // scaled twice as tall

    SceneObject& corner = Object("Corner", Vec2(-10.0f, 0.0f));
    PolygonCollider& ell = corner.AddComponent<PolygonCollider>();
    ell.SetPathCount(1);
    // Both arms are 1 thick, so the centre of the bounding box, (2, 2) in local space, falls in
    // the empty notch and would not do as an aim point.
    ell.SetPath(0, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    const Vec2 aim = ell.WorldCenter();
    EXPECT_EQ(world.ColliderAt(aim), &ell);
}

}  // namespace
}  // namespace lumivar::physics_test
