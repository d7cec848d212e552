/*
 * Switches collisions between two chosen colliders off and on, and reads from event logs what is
 * still reported. One scene drops a crate through another onto a shared floor. The other keeps a
 * crate inside a trigger zone while the pair is ignored, restored and ignored again.
 */
#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using IgnoreCollision = PhysicsTest;

TEST_F(IgnoreCollision, IgnoredPairPassesThroughWhileBothStillStandOnTheGround) {
    Ground();
    SceneObject& lower = Crate("Lower", Vec2(0.0f, 0.5f));
    SceneObject& upper = Crate("Upper", Vec2(0.0f, 3.0f));
    EventLog& lowerLog = Log(lower);
    EventLog& upperLog = Log(upper);
    // Set from one collider only; the check below asks with the two swapped, since the order
    // within the pair must not matter.
    upper.GetComponent<BoxCollider>()->IgnoreCollision(*lower.GetComponent<BoxCollider>());
    EXPECT_TRUE(world.IsIgnoringCollision(*lower.GetComponent<BoxCollider>(), *upper.GetComponent<BoxCollider>()));

    Steps(120);
    // Both rest on the ground, one inside the other.
    EXPECT_NEAR(PositionOf(upper).y, 0.5f, 0.02f);
    EXPECT_NEAR(PositionOf(lower).y, 0.5f, 0.02f);
    for (const EventLog* log : {&lowerLog, &upperLog}) {
        for (const EventLog::Entry& e : log->entries) EXPECT_EQ(e.other, "Ground") << e.kind;
        EXPECT_EQ(log->Count("ContactBegin"), 1);
    }
}

TEST_F(IgnoreCollision, IgnoringCoversTriggersAndCanBeUndone) {
    SceneObject& zone = Object("Zone", Vec2(0.0f, 0.0f));
    BoxCollider& zoneBox = Box(zone, Vec2(4.0f, 4.0f), true);
    EventLog& zoneLog = Log(zone);
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 0.0f));
    // Without gravity the crate stays inside the zone, so an enter or a leave can only come from
    // the ignore switch.
    crate.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    BoxCollider& crateBox = *crate.GetComponent<BoxCollider>();

    world.IgnoreCollision(zoneBox, crateBox);
    Steps(3);
    EXPECT_TRUE(zoneLog.entries.empty());

    // The overlap was there all along, yet lifting the ignore reports it as a new enter.
    world.IgnoreCollision(zoneBox, crateBox, false);
    Steps(2);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);

    // Ignoring a touching pair ends it at the next step.
    world.IgnoreCollision(zoneBox, crateBox);
    Steps(2);
    EXPECT_EQ(zoneLog.Count("TriggerLeave"), 1);
}

}  // namespace
}  // namespace lumivar::physics_test
