/*
 * Checks when trigger events are sent, to whom and how often, for dynamic, kinematic and static
 * colliders. The tests place a trigger zone, move something into it by physics or by its
 * transform, and compare event logs attached to one or both sides. The logs store the step of each
 * event, which lets the tests check order and timing as well as totals. The rule running through
 * them is one enter, then a stay on each later step inside, then one leave, also when a collider
 * vanishes instead of moving out.
 */
#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using TriggerEvents = PhysicsTest;

TEST_F(TriggerEvents, BodyFallingThroughAStaticTriggerEntersStaysEachStepAndLeaves) {
    SceneObject& zone = Object("Zone", Vec2(0.0f, 0.0f));
    Box(zone, Vec2(4.0f, 4.0f), true);
    EventLog& zoneLog = Log(zone);
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 4.0f));
    EventLog& crateLog = Log(crate);

    ASSERT_TRUE(StepUntil(crateLog, "TriggerLeave"));
    const unsigned long long entered = crateLog.First("TriggerEnter")->step;
    const unsigned long long left = crateLog.First("TriggerLeave")->step;
    // Leaves at least two steps strictly between enter and leave, so the loop below cannot pass by
    // having nothing to check. With entered = 10, left is at least 13 and steps 11 and 12 are
    // checked.
    ASSERT_GT(left, entered + 2);
    EXPECT_EQ(crateLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(crateLog.Count("TriggerLeave"), 1);
    // The steps of the enter and of the leave carry no stay of their own.
    EXPECT_EQ(crateLog.CountIn("TriggerStay", entered), 0);
    EXPECT_EQ(crateLog.CountIn("TriggerStay", left), 0);
    for (unsigned long long step = entered + 1; step < left; ++step)
        EXPECT_EQ(crateLog.CountIn("TriggerStay", step), 1) << "step " << step;
    // Both sides must see the same events in the same order, though just one of them is the
    // trigger.
    EXPECT_EQ(zoneLog.Kinds(), crateLog.Kinds());
    EXPECT_EQ(zoneLog.First("TriggerEnter")->other, "Crate");
    // A trigger makes no contact events.
    EXPECT_EQ(crateLog.Count("ContactBegin"), 0);
}

// A body with a second collider (a character's friction foot) enters a
// trigger once per collider, unless the second one ignores triggers. Both
// the dynamic path (Box2D's contacts) and the kinematic one (our overlaps).
class SecondCollider : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<bool, BodyType>> {};

TEST_P(SecondCollider, EntersATriggerOnceWhenItIgnoresTriggers) {
    const auto [ignoring, type] = GetParam();
    Ground();
    SceneObject& zone = Object("Zone", Vec2(0.0f, 1.0f));
    Box(zone, Vec2(4.0f, 2.0f), true);
    EventLog& zoneLog = Log(zone);
    SceneObject& walker = Object("Walker", Vec2(0.0f, 0.5f));
    Body(walker, type);
    Box(walker, Vec2(1.0f));
    BoxCollider& foot = Box(walker, Vec2(0.8f, 0.2f));
    // The foot covers y from 0.5 - 0.4 - 0.1 = 0 to 0.2, inside the zone's 0 to 2. Both of the
    // walker's colliders therefore overlap the zone from the start, without any movement.
    foot.SetOffset(Vec2(0.0f, -0.4f));
    foot.SetIgnoresTriggers(ignoring);
    Steps(5);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), ignoring ? 1 : 2);
}

// Two flags times two body types give four runs.
INSTANTIATE_TEST_SUITE_P(TriggerEvents, SecondCollider,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(BodyType::Dynamic, BodyType::Kinematic)));

// The ways a collider can leave the world while inside a trigger; each must
// report exactly one leave to the trigger, and nothing after.
enum class Departure { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider, SimulationOff };

// Takes the way of leaving as its parameter, so the same expectations hold for each Departure
// value.
class LeavingTheWorld : public PhysicsTest, public ::testing::WithParamInterface<Departure> {};

TEST_P(LeavingTheWorld, ReportsOneLeaveAtOnceAndNothingAfter) {
    SceneObject& zone = Object("Zone", Vec2(0.0f, 0.0f));
    Box(zone, Vec2(4.0f, 4.0f), true);
    EventLog& zoneLog = Log(zone);
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 0.0f));
    // The crate must hover in the zone, or falling out would cause a leave of its own.
    crate.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    Steps(3);
    ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);
    // Of the three steps, the first reports the enter and the other two a stay each. These totals
    // are the baseline for the checks at the end.
    ASSERT_EQ(zoneLog.Count("TriggerStay"), 2);

    // DestroyImmediate takes effect on the spot, while Destroy waits for the end of the frame;
    // that is why DestroyCollider gets a second frame below.
    switch (GetParam()) {
        case Departure::DisableCollider: crate.GetComponent<BoxCollider>()->SetEnabled(false); break;
        case Departure::DeactivateObject: crate.SetActive(false); break;
        case Departure::DestroyObject: game.DestroyImmediate(crate); break;
        case Departure::DestroyCollider: game.Destroy(*crate.GetComponent<BoxCollider>()); break;
        case Departure::SimulationOff: crate.GetComponent<RigidBody>()->SetSimulated(false); break;
    }
    // Reported by the end of the next frame, even one with no physics step.
    FrameWithoutStep();
    if (GetParam() == Departure::DestroyCollider) FrameWithoutStep();  // destroyed at the first frame's end
    EXPECT_EQ(zoneLog.Count("TriggerLeave"), 1);
    Steps(5);
    EXPECT_EQ(zoneLog.Count("TriggerLeave"), 1);
    // Still the two stays from before the departure: neither the leaving frame nor the five later
    // steps added one.
    EXPECT_EQ(zoneLog.Count("TriggerStay"), 2);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
}

INSTANTIATE_TEST_SUITE_P(Departures, LeavingTheWorld,
                         ::testing::Values(Departure::DisableCollider, Departure::DeactivateObject,
                                           Departure::DestroyObject, Departure::DestroyCollider,
                                           Departure::SimulationOff));

TEST_F(TriggerEvents, ColliderDisabledByAHandlerLeavesInTheSameDelivery) {
    // Switches its own collider off in the middle of event delivery. The base handler runs first
    // so that the stay is logged before the change.
    struct DisableOnStay : EventLog {
        void OnTriggerStay(const Collision& c) override {
            EventLog::OnTriggerStay(c);
            GetComponent<BoxCollider>()->SetEnabled(false);
        }
    };
    SceneObject& zone = Object("Zone", Vec2(0.0f, 0.0f));
    Box(zone, Vec2(4.0f, 4.0f), true);
    DisableOnStay& zoneLog = zone.AddComponent<DisableOnStay>();
    // The component is added by hand because the test needs the subclass, so its world has to be
    // set by hand as well, before the first step delivers events.
    zoneLog.world = &world;
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 0.0f));
    crate.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    EventLog& crateLog = Log(crate);

    // Step 1 brings the enter, step 2 the stay and, through the handler, the leave. Steps 3 to 6
    // must add nothing.
    Steps(6);
    EXPECT_EQ(zoneLog.Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerLeave"}));
    // The crate gets its stay and its leave too, although the zone was disabled during that same
    // delivery.
    EXPECT_EQ(crateLog.Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerLeave"}));
    // Entries 1 and 2 are the stay and the leave; equal step numbers show that the leave did not
    // wait for the next step.
    EXPECT_EQ(zoneLog.entries[1].step, zoneLog.entries[2].step);

    // Enabled again, the crate is still inside: a new enter.
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(crateLog.Count("TriggerEnter"), 2);
}

// One pairing of a moving kinematic collider with a static one. Events are expected when at least
// one of the two is a trigger. The name becomes part of the test's name, so it must be unique and
// use only characters GoogleTest allows there.
struct KinematicCase {
    const char* name;
    bool movingIsTrigger;
    bool staticIsTrigger;
    bool reports;
};

class KinematicOverlap : public PhysicsTest, public ::testing::WithParamInterface<KinematicCase> {};

// Box2D makes no contact between a kinematic and a static body: lava moved
// by a clip must still meet a static trigger.
TEST_P(KinematicOverlap, KinematicColliderMovedByItsTransformMeetsAStaticCollider) {
    const KinematicCase& param = GetParam();
    SceneObject& zone = Object("Zone", Vec2(0.0f, 0.0f));
    Box(zone, Vec2(2.0f, 2.0f), param.staticIsTrigger);
    EventLog& zoneLog = Log(zone);
    SceneObject& lava = Object("Lava", Vec2(-10.0f, 0.0f));
    lava.SetTag("Lava");
    Box(lava, Vec2(2.0f, 2.0f), param.movingIsTrigger);
    Body(lava, BodyType::Kinematic);
    EventLog& lavaLog = Log(lava);

    // At x = -10 the lava is far outside the zone, so an enter here would be a false one.
    Steps(2);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 0);
    // Both boxes reach 1 unit from their centres, so they overlap once x passes -2. The loop gets
    // to -1.5 at i = 16 and ends at 0 with i = 19, which leaves several steps for stays.
    for (int i = 0; i < 20; ++i) {
        lava.GetTransform().SetPosition(Vec3(-10.0f + 0.5f * static_cast<float>(i + 1), 0.0f, 0.0f));
        Steps(1);
    }
    const int enters = param.reports ? 1 : 0;
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), enters);
    EXPECT_EQ(lavaLog.Count("TriggerEnter"), enters);
    if (param.reports) {
        EXPECT_EQ(zoneLog.First("TriggerEnter")->tag, "Lava");
        EXPECT_GT(zoneLog.Count("TriggerStay"), 0);
    }
    lava.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    Steps(1);
    // A jump straight out of the zone still ends the pair on the next step. Where no enter was
    // reported, no leave may follow either.
    EXPECT_EQ(zoneLog.Count("TriggerLeave"), enters);
    // Holds for all four cases: two solids that overlap here make no contact event.
    EXPECT_EQ(zoneLog.Count("ContactBegin"), 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, KinematicOverlap,
                         ::testing::Values(KinematicCase{"KinematicTriggerIntoStaticTrigger", true, true, true},
                                           KinematicCase{"KinematicSolidIntoStaticTrigger", false, true, true},
                                           KinematicCase{"KinematicTriggerOntoStaticSolid", true, false, true},
                                           KinematicCase{"SolidsMakeNoContact", false, false, false}),
                         [](const ::testing::TestParamInfo<KinematicCase>& info) { return info.param.name; });

TEST_F(TriggerEvents, StaticTriggerCarriedByItsParentMovesWithIt) {
    Ground();
    SceneObject& crate = Crate("Crate", Vec2(5.0f, 0.5f));
    EventLog& crateLog = Log(crate);
    SceneObject& holder = Object("Holder", Vec2(0.0f, 0.0f));
    SceneObject& zone = Object("Zone", Vec2(0.0f, 1.0f), &holder);
    Box(zone, Vec2(2.0f, 2.0f), true);
    // The zone covers x from -1 to 1 and the crate rests at x = 5, so nothing may be reported yet.
    Steps(40);  // the crate settles and sleeps
    EXPECT_EQ(crateLog.Count("TriggerEnter"), 0);

    // Only the parent moves, which carries the zone over the crate at x = 5. The crate is not
    // touched by the test, so the enter has to come from the zone's new place, even with the crate
    // asleep.
    holder.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(crateLog.Count("TriggerEnter"), 1);
    holder.GetTransform().SetPosition(Vec3(-5.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(crateLog.Count("TriggerLeave"), 1);
}

}  // namespace
}  // namespace lumivar::physics_test
