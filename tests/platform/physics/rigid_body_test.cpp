#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

using RigidBodyTest = PhysicsTest;

// Applies one impulse in its first physics step and notes the vertical
// velocity around that step.
class Jumper : public Behaviour {
public:
    Vec2 impulse{0.0f};
    // Vertical velocity when the step callback starts, without the impulse.
    float before = 0.0f;
    float right = 0.0f;  // right after the call, before the step
    // OnPhysicsStep comes again with each step; this keeps the impulse to the first one.
    bool done = false;
    void OnPhysicsStep() override {
        if (done) return;
        done = true;
        RigidBody* body = GetComponent<RigidBody>();
        before = body->Velocity().y;
        body->AddImpulse(impulse);
        // Read before Box2D steps, so the difference to `before` is the impulse alone, without
        // gravity.
        right = body->Velocity().y;
    }
};

TEST_F(RigidBodyTest, ImpulseChangesVelocityByImpulseOverMassInThatStep) {
    // The collider's size must not matter: the body's mass is its own. (Box2D
    // caps speed at 2 units a step, 100 per second: masses keep under it.)
    struct Case {
        float mass;
        Vec2 size;
    };
    // An impulse of 3500 gives these masses 70, about 48.3 and 17.5 units per second, all under
    // the cap of 100. The sizes differ so that a mass worked out from the shape would show.
    for (const Case& c : {Case{50.0f, Vec2(1.0f)}, Case{72.5f, Vec2(3.0f, 0.5f)}, Case{200.0f, Vec2(0.4f, 1.8f)}}) {
        SCOPED_TRACE("mass " + std::to_string(c.mass));
        // A fresh game for each case, so that no body from an earlier case is around.
        testing::TestGame local;
        local.AddModule(std::make_unique<PhysicsWorld>());
        SceneObject& player = local.CreateObject("Player");
        player.AddComponent<BoxCollider>().SetSize(c.size);
        player.AddComponent<RigidBody>().SetMass(c.mass);
        Jumper& jumper = player.AddComponent<Jumper>();
        jumper.impulse = Vec2(0.0f, 3500.0f);

        local.RunFrame(Time::kFixedDeltaTime);
        // Read after the whole frame, so it includes the gravity of that step, unlike `right`.
        const float after = player.GetComponent<RigidBody>()->Velocity().y;
        // The tolerance is a thousandth of the expected change: 0.07 for the mass of 50, well
        // below the 0.196 that gravity takes in a step.
        EXPECT_NEAR(jumper.right - jumper.before, 3500.0f / c.mass, 1e-3f * 3500.0f / c.mass);
        // Over the step gravity takes its 9.81 * 0.02 as well.
        EXPECT_NEAR(after - jumper.before, 3500.0f / c.mass - 9.81f * Time::kFixedDeltaTime,
                    1e-3f * 3500.0f / c.mass);
    }
}

// A sword swing switches the blade's trigger on and off; a jump right after,
// before the next physics step, still moves the body by its own mass.
TEST_F(RigidBodyTest, AnImpulseRightAfterAColliderOfTheBodyIsSwitchedWeighsTheBodysOwnMass) {
    testing::TestGame local;
    local.AddModule(std::make_unique<PhysicsWorld>());
    SceneObject& player = local.CreateObject("Player");
    player.AddComponent<BoxCollider>().SetSize(Vec2(0.9f, 2.2f));
    RigidBody& body = player.AddComponent<RigidBody>();
    body.SetMass(320.0f);
    SceneObject& blade = local.CreateObject("Blade");
    blade.GetTransform().SetParent(&player.GetTransform());
    BoxCollider& edge = blade.AddComponent<BoxCollider>();
    edge.SetTrigger(true);
    local.RunFrame(Time::kFixedDeltaTime);

    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        edge.SetEnabled(on);
        const float before = body.Velocity().y;
        body.AddImpulse(Vec2(0.0f, 3500.0f));
        EXPECT_NEAR(body.Velocity().y - before, 3500.0f / 320.0f, 1e-3f);
        local.RunFrame(Time::kFixedDeltaTime);
    }
}

TEST_F(RigidBodyTest, GravityScaleAndForcesAct) {
    SceneObject& light = Crate("Light", Vec2(0.0f, 10.0f));
    light.GetComponent<RigidBody>()->SetGravityScale(0.5f);
    SceneObject& pushed = Crate("Pushed", Vec2(5.0f, 10.0f), 2.0f);
    pushed.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    // A force acts over time: 10 / 2 * 0.02 adds 0.1 to the velocity, where an impulse of 10 would
    // add 5 at once.
    pushed.GetComponent<RigidBody>()->AddForce(Vec2(10.0f, 0.0f));  // one step's worth
    Steps(1);
    EXPECT_NEAR(light.GetComponent<RigidBody>()->Velocity().y, -0.5f * 9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(pushed.GetComponent<RigidBody>()->Velocity().x, 10.0f / 2.0f * 0.02f, 1e-4f);
    Steps(1);  // forces last one step
    // Still 0.1; a force that stayed on would have made it 0.2.
    EXPECT_NEAR(pushed.GetComponent<RigidBody>()->Velocity().x, 10.0f / 2.0f * 0.02f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyIgnoresGravityAndImpulsesUntilMadeDynamic) {
    SceneObject& wagon = Crate("Wagon", Vec2(0.0f, 10.0f));
    RigidBody& body = *wagon.GetComponent<RigidBody>();
    body.SetBodyType(BodyType::Kinematic);
    body.SetVelocity(Vec2(1.0f, 0.0f));
    // Dropped, not stored: the height below stays at 10, and the body falls once it is dynamic.
    body.AddImpulse(Vec2(0.0f, 100.0f));
    Steps(10);
    EXPECT_NEAR(PositionOf(wagon).y, 10.0f, 1e-5f);
    // Ten steps at speed 1 cover 10 * 0.02 = 0.2, so a kinematic body still moves by its own
    // velocity.
    EXPECT_NEAR(PositionOf(wagon).x, 0.2f, 1e-4f);

    body.SetBodyType(BodyType::Dynamic);
    Steps(10);
    EXPECT_LT(PositionOf(wagon).y, 9.9f);
    EXPECT_LT(body.Velocity().y, -1.0f);

    body.SetBodyType(BodyType::Kinematic);
    // Read after the switch, so the check is only that gravity adds nothing from here on.
    const Vec2 held = body.Velocity();
    Steps(5);
    EXPECT_NEAR(body.Velocity().y, held.y, 1e-5f);  // no more pull
}

TEST_F(RigidBodyTest, AClipEventSetsTheBodyTypeByNameAndAnUnknownNameChangesNothing) {
    SceneObject& character = Crate("Character", Vec2(0.0f, 10.0f));
    RigidBody& body = *character.GetComponent<RigidBody>();
    body.SetBodyType(BodyType::Kinematic);
    EXPECT_EQ(game.SendOperation(character, "SetBodyType", std::string("Dynamic")), 1);
    EXPECT_TRUE(body.IsDynamic());
    Steps(10);
    EXPECT_LT(PositionOf(character).y, 9.9f) << "gravity has him again";

    game.SendOperation(character, "SetBodyType", std::string("Floating"));
    // The body was dynamic before the unknown name and stays so; the log line lists the names that
    // are accepted.
    EXPECT_TRUE(body.IsDynamic());
    EXPECT_TRUE(game.Log().Contains("Dynamic, Kinematic or Static"));
}

TEST_F(RigidBodyTest, TransformSetDirectlyTeleportsAndKeepsTheVelocity) {
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 50.0f));
    crate.GetComponent<RigidBody>()->SetGravityScale(0.0f);
    crate.GetComponent<RigidBody>()->SetVelocity(Vec2(2.0f, 0.0f));
    Steps(5);
    crate.GetTransform().SetPosition(Vec3(-20.0f, 30.0f, 4.0f));
    crate.GetTransform().SetRotation(QuatFromZDegrees(30.0f));
    Steps(1);
    // The step starts from the new place with the old velocity: -20 + 2 * 0.02 = -19.96.
    EXPECT_NEAR(PositionOf(crate).x, -20.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(PositionOf(crate).y, 30.0f, 1e-4f);
    EXPECT_NEAR(crate.GetComponent<RigidBody>()->Rotation(), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().z, 4.0f);  // z is the transform's own
    EXPECT_NEAR(crate.GetComponent<RigidBody>()->Velocity().x, 2.0f, 1e-5f);
}

TEST_F(RigidBodyTest, StepWritesPositionAndZRotationBack) {
    Ground();
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 3.0f));
    // In degrees per second: one step turns the crate by about 1.8 degrees, hence the bound of 1
    // below. At height 3 it is still clear of the ground.
    crate.GetComponent<RigidBody>()->SetAngularVelocity(90.0f);
    Steps(1);
    const RigidBody& body = *crate.GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(PositionOf(crate).x, body.Position().x);
    EXPECT_FLOAT_EQ(PositionOf(crate).y, body.Position().y);
    EXPECT_NEAR(EulerDegrees(crate.GetTransform().Rotation()).z, body.Rotation(), 1e-3f);
    EXPECT_GT(body.Rotation(), 1.0f);
}

TEST_F(RigidBodyTest, SimulationSwitchFreezesAndReleasesTheBody) {
    SceneObject& stone = Crate("Stone", Vec2(0.0f, 5.0f));
    RigidBody& body = *stone.GetComponent<RigidBody>();
    body.SetSimulated(false);
    Steps(20);
    // Compared without slack, since a frozen body must not move at all.
    EXPECT_FLOAT_EQ(PositionOf(stone).y, 5.0f);
    body.SetSimulated(true);
    Steps(20);
    // Twenty steps are 0.4 seconds, a fall of about 0.8.
    EXPECT_LT(PositionOf(stone).y, 4.5f);
}

TEST_F(RigidBodyTest, RefusesBadValuesWithALogLine) {
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 0.0f), 3.0f);
    RigidBody& body = *crate.GetComponent<RigidBody>();
    body.SetMass(0.0f);
    body.SetVelocity(Vec2(std::nanf(""), 0.0f));
    body.SetLinearDamping(-1.0f);
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
    // No step has run, so gravity has added nothing and the velocity is exactly what it was before
    // the refused call.
    EXPECT_EQ(body.Velocity(), Vec2(0.0f));
    EXPECT_FLOAT_EQ(body.LinearDamping(), 0.0f);
    EXPECT_TRUE(game.Log().Contains("object 'Crate' RigidBody: mass must be above zero; ignored"));
    EXPECT_TRUE(game.Log().Contains("velocity must be finite numbers"));
}

TEST_F(RigidBodyTest, StateSetBeforeTheBodyIsInTheWorldCarriesIn) {
    // Until the batch is finished, its objects are not in the physics world, so the calls below
    // must work on the component alone.
    game.BeginBatch();
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 0.0f), 2.0f);
    RigidBody& body = *crate.GetComponent<RigidBody>();
    body.SetGravityScale(0.0f);
    body.AddImpulse(Vec2(4.0f, 0.0f));
    EXPECT_FALSE(body.InWorld());
    // The impulse is turned into velocity at once with the mass set by Crate: 4 / 2 = 2.
    EXPECT_EQ(body.Velocity(), Vec2(2.0f, 0.0f));
    game.FinishBatch();
    ASSERT_TRUE(body.InWorld());
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    // One step at speed 2 gives 2 * 0.02 = 0.04, so the velocity was carried in once and not
    // applied twice.
    EXPECT_NEAR(PositionOf(crate).x, 0.04f, 1e-5f);
}

}  // namespace
}  // namespace lumivar::physics_test

namespace lumivar::physics_test {
namespace {

TEST_F(RigidBodyTest, SpawnedCopiesOfATemplateSimulateOnTheirOwn) {
    Ground();
    SceneObject& crateTemplate = Crate("Crate", Vec2(0.0f, 5.0f));
    // Switched off before the copies are made: the template leaves the world, while its copies
    // take part.
    crateTemplate.SetActive(false);
    SceneObject& first = game.Spawn(crateTemplate, Vec3(-3.0f, 2.0f, 0.0f), kIdentityRotation);
    SceneObject& second = game.Spawn(crateTemplate, Vec3(3.0f, 4.0f, 0.0f), kIdentityRotation);
    // Two and not three: the inactive template does not count.
    EXPECT_EQ(world.BodyCount(), 2u);
    Steps(150);
    EXPECT_NEAR(PositionOf(first).y, 0.5f, 0.02f);
    EXPECT_NEAR(PositionOf(second).y, 0.5f, 0.02f);
    EXPECT_NEAR(PositionOf(second).x, 3.0f, 0.02f);
    // Exact, since nothing may write to the template's transform.
    EXPECT_EQ(PositionOf(crateTemplate), Vec2(0.0f, 5.0f));  // the template stays out of the world
}

TEST_F(RigidBodyTest, BodyWithANonFinitePlacementWaitsOutsideThePhysics) {
    SceneObject& lost = Object("Lost", Vec2(std::nanf(""), 0.0f));
    Box(lost, Vec2(1.0f));
    RigidBody& body = Body(lost);
    Steps(2);
    // The body is kept out rather than passed to Box2D with a NaN in its position.
    EXPECT_FALSE(body.InWorld());
    EXPECT_TRUE(game.Log().Contains("object 'Lost' RigidBody: its transform is not a finite placement"));
    // Writing a finite position is enough to bring the body in at a later step; nothing needs to
    // be added or enabled again.
    lost.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
    Steps(5);
    EXPECT_TRUE(body.InWorld());
    EXPECT_LT(PositionOf(lost).y, 3.0f);
}

}  // namespace
}  // namespace lumivar::physics_test
