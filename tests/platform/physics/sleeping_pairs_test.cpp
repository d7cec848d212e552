#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

// A crate resting on the ground inside a trigger zone: once it sleeps, its
// two pairs (a contact with the static ground, a trigger with the static
// zone) go quiet without ending, and speak again when it wakes.
class SleepingPairs : public PhysicsTest {
protected:
    SleepingPairs() {
        Ground();
        SceneObject& zone = Object("Zone", Vec2(0.0f, 1.0f));
        Box(zone, Vec2(4.0f, 2.0f), true);
        crate = &Crate("Crate", Vec2(0.0f, 0.5f));
        body = crate->GetComponent<RigidBody>();
        log = &Log(*crate);
    }

    // Steps until the crate sleeps; false if it never does.
    bool StepUntilAsleep(int limit = 300) {
        for (int i = 0; i < limit && body->IsAwake(); ++i) Steps(1);
        return !body->IsAwake();
    }

    int Quiet(const std::string& kind) const { return log->CountIn(kind, world.StepCount()); }

    SceneObject* crate = nullptr;
    RigidBody* body = nullptr;
    EventLog* log = nullptr;
};

TEST_F(SleepingPairs, ASleepingPairReportsNothingUntilAWakeResumesItsContinues) {
    ASSERT_TRUE(StepUntilAsleep());
    Steps(1);  // the step in which it fell asleep may still have reported
    const size_t before = log->entries.size();
    Steps(20);
    EXPECT_EQ(log->entries.size(), before) << "a sleeping pair went on reporting";
    EXPECT_EQ(world.TouchingPairCount(), 2u) << "sleeping pairs still touch";

    body->WakeUp();
    Steps(1);
    EXPECT_EQ(Quiet("ContactContinue"), 1);
    EXPECT_EQ(Quiet("TriggerStay"), 1);
    // One story from start to end: a single begin and enter, no end while asleep.
    EXPECT_EQ(log->Count("ContactBegin"), 1);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("ContactEnd"), 0);
    EXPECT_EQ(log->Count("TriggerLeave"), 0);
}

TEST_F(SleepingPairs, AnotherBodyLandingOnTheSleeperWakesItsPairs) {
    ASSERT_TRUE(StepUntilAsleep());
    Steps(1);
    SceneObject& second = Crate("Second", Vec2(0.0f, 3.0f));
    EventLog& secondLog = Log(second);
    ASSERT_TRUE(StepUntil(secondLog, "ContactBegin"));
    Steps(1);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_EQ(Quiet("ContactContinue"), 2) << "the ground and the crate on top";
    EXPECT_EQ(Quiet("TriggerStay"), 1);
}

TEST_F(SleepingPairs, ASleeperTakenAwayEndsItsPairsAtOnce) {
    ASSERT_TRUE(StepUntilAsleep());
    crate->GetTransform().SetPosition(Vec3(20.0f, 10.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(Quiet("ContactEnd"), 1);
    EXPECT_EQ(Quiet("TriggerLeave"), 1);
    EXPECT_EQ(world.TouchingPairCount(), 0u);
}

}  // namespace
}  // namespace lumivar::physics_test
