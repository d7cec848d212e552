#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, FallingBodyBeginsOnceContinuesEveryStepAndEndsWhenLifted) {
    SceneObject& ground = Ground();
    EventLog& groundLog = Log(ground);
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 2.0f));
    EventLog& crateLog = Log(crate);

    ASSERT_TRUE(StepUntil(crateLog, "ContactBegin"));
    const unsigned long long landed = world.StepCount();
    Steps(10);
    EXPECT_EQ(crateLog.Count("ContactBegin"), 1);
    EXPECT_EQ(crateLog.Count("ContactContinue"), 10);
    for (unsigned long long step = landed + 1; step <= landed + 10; ++step)
        EXPECT_EQ(crateLog.CountIn("ContactContinue", step), 1) << "step " << step;
    EXPECT_EQ(crateLog.First("ContactBegin")->other, "Ground");
    EXPECT_EQ(crateLog.First("ContactBegin")->tag, "Ground");
    // The ground hears the same story about the crate.
    EXPECT_EQ(groundLog.Count("ContactBegin"), 1);
    EXPECT_EQ(groundLog.Count("ContactContinue"), 10);

    crate.GetTransform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(crateLog.Count("ContactEnd"), 1);
    EXPECT_EQ(crateLog.CountIn("ContactContinue", world.StepCount()), 0);
    Steps(5);
    EXPECT_EQ(crateLog.Count("ContactEnd"), 1);
    EXPECT_EQ(crateLog.Count("ContactContinue"), 10);
    EXPECT_EQ(groundLog.Count("ContactEnd"), 1);
}

TEST_F(ContactEvents, ColliderOnAChildReportsToTheChildAndToTheBodysObject) {
    Ground();
    SceneObject& character = Object("Character", Vec2(0.0f, 2.0f));
    Body(character);
    EventLog& bodyLog = Log(character);
    SceneObject& feet = Object("Feet", Vec2(0.0f, 1.5f), &character);
    Box(feet, Vec2(0.5f, 0.2f));
    EventLog& feetLog = Log(feet);

    ASSERT_TRUE(StepUntil(feetLog, "ContactBegin"));
    EXPECT_EQ(bodyLog.Count("ContactBegin"), 1);
    // The feet fell with the body: the child collider moved with it.
    EXPECT_NEAR(PositionOf(character).y, 0.6f, 0.05f);
}

TEST_F(ContactEvents, ChangingABodysTypeKeepsAPairThatStaysTouching) {
    SceneObject& platform = Object("Platform", Vec2(0.0f, -0.5f));
    Box(platform, Vec2(10.0f, 1.0f));
    RigidBody& platformBody = Body(platform, BodyType::Kinematic);
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 1.0f));
    EventLog& log = Log(crate);
    ASSERT_TRUE(StepUntil(log, "ContactBegin"));
    Steps(30);  // at rest, and asleep

    // Box2D drops a body's contacts when its type changes; the pair must not
    // read as ending and beginning again.
    platformBody.SetBodyType(BodyType::Static);
    Steps(3);
    platformBody.SetBodyType(BodyType::Kinematic);
    Steps(3);
    EXPECT_EQ(log.Count("ContactBegin"), 1);
    EXPECT_EQ(log.Count("ContactEnd"), 0);
}

TEST_F(ContactEvents, HandlerThatDestroysTheOtherObjectDuringDelivery) {
    // Two triggers the crate enters in the same step; the first one's handler
    // destroys the crate before the second one hears of it.
    struct Destroyer : EventLog {
        bool immediate = true;
        void OnTriggerEnter(const Collision& c) override {
            EventLog::OnTriggerEnter(c);
            if (SceneObject* other = c.object.Get()) {
                if (immediate)
                    GetGame().DestroyImmediate(*other);
                else
                    GetGame().Destroy(*other);
            }
        }
    };
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy at the end of the frame");
        testing::TestGame local;
        PhysicsWorld& localWorld = local.AddModule(std::make_unique<PhysicsWorld>());
        SceneObject& first = local.CreateObject("First");
        first.AddComponent<BoxCollider>().SetTrigger(true);
        Destroyer& destroyer = first.AddComponent<Destroyer>();
        destroyer.immediate = immediate;
        destroyer.world = &localWorld;
        SceneObject& second = local.CreateObject("Second");
        second.AddComponent<BoxCollider>().SetTrigger(true);
        EventLog& secondLog = second.AddComponent<EventLog>();
        secondLog.world = &localWorld;
        SceneObject& crate = local.CreateObject("Crate");
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<RigidBody>().SetGravityScale(0.0f);
        EventLog& crateLog = crate.AddComponent<EventLog>();
        crateLog.world = &localWorld;

        testing::RunFrames(local, 5, Time::kFixedDeltaTime);

        EXPECT_EQ(destroyer.Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerLeave"}));
        if (immediate) {
            // Gone before its enter reached the second trigger: nothing at all there.
            EXPECT_TRUE(secondLog.entries.empty());
        } else {
            EXPECT_EQ(secondLog.Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerLeave"}));
            EXPECT_EQ(secondLog.entries.back().other, "<gone>");
        }
        EXPECT_EQ(local.Find("Crate"), nullptr);
        EXPECT_EQ(localWorld.TouchingPairCount(), 0u);
    }
}

TEST_F(ContactEvents, EventsOfAStepComeInCreationOrderOfThePairs) {
    // Three crates on the ground; the order of a step's continues follows
    // the order the crates were made, whatever Box2D's own order is.
    SceneObject& ground = Ground();
    EventLog& log = Log(ground);
    Crate("A", Vec2(-3.0f, 0.5f));
    Crate("B", Vec2(0.0f, 0.5f));
    Crate("C", Vec2(3.0f, 0.5f));
    Steps(5);
    std::vector<std::string> lastStep;
    for (const EventLog::Entry& e : log.entries)
        if (e.step == world.StepCount()) lastStep.push_back(e.kind + " " + e.other);
    EXPECT_EQ(lastStep, (std::vector<std::string>{"ContactContinue A", "ContactContinue B", "ContactContinue C"}));
}

TEST_F(ContactEvents, DisabledBehavioursStillHearContacts) {
    Ground();
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 2.0f));
    EventLog& crateLog = Log(crate);
    crateLog.SetEnabled(false);  // a controller switched off by a set piece

    Steps(100);
    EXPECT_EQ(crateLog.Count("ContactBegin"), 1);
    EXPECT_GT(crateLog.Count("ContactContinue"), 0);
}

}  // namespace
}  // namespace lumivar::physics_test
