#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

// Moves a transform at a steady speed in the frame phase, after physics, as
// a clip's curve does.
class Mover : public Behaviour {
public:
    Transform* target = nullptr;
    Vec2 velocity{0.0f};
    void OnFrame() override {
        const Vec3 p = target->LocalPosition();
        const float dt = GetGame().GetTime().DeltaTime();
        target->SetLocalPosition(p + Vec3(velocity * dt, 0.0f));
    }
};

struct RideCase {
    const char* name;
    bool byParent;  // the lift's parent is moved, not the lift
    float speed;    // up (+) or down (-), units per second
};

class CarriedRider : public PhysicsTest, public ::testing::WithParamInterface<RideCase> {};

// A character (the shape and mass of ours, no friction) standing on a
// kinematic lift that a clip moves: he rides it up and down, neither left
// behind nor pushed into it.
TEST_P(CarriedRider, RidesAKinematicLiftMovedByItsTransform) {
    const RideCase& ride = GetParam();
    SceneObject& shaft = Object("Shaft", Vec2(0.0f, 0.0f));
    SceneObject& lift = Object("Lift", Vec2(0.0f, 0.0f), &shaft);
    Box(lift, Vec2(3.0f, 0.5f));
    const RigidBody& liftBody = Body(lift, BodyType::Kinematic);
    const float liftTop = 0.25f;

    SceneObject& character = Object("Character", Vec2(0.0f, liftTop + 1.15f));
    BoxCollider& feet = Box(character, Vec2(0.9f, 2.3f));
    feet.SetFriction(0.0f);
    Body(character, BodyType::Dynamic, 100.0f).SetFixedRotation(true);
    Steps(30);  // standing

    Mover& mover = shaft.AddComponent<Mover>();
    mover.target = ride.byParent ? &shaft.GetTransform() : &lift.GetTransform();
    mover.velocity = Vec2(0.0f, ride.speed);

    float worstSink = 0.0f;
    float worstLag = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {  // three seconds at 60 frames a second
        game.RunFrame(1.0 / 60.0);
        // Against the lift where the last step left it: the clip has moved
        // its transform on since, and the next step takes it there.
        const float gap = (PositionOf(character).y - 1.15f) - (liftBody.Position().y + liftTop);
        worstSink = std::min(worstSink, gap);
        if (frame > 30) worstLag = std::max(worstLag, gap);  // once he has caught up with a descent
    }
    EXPECT_NEAR(PositionOf(lift).y, 3.0f * ride.speed, 0.05f) << "the lift went its way";
    EXPECT_GT(worstSink, -0.01f) << "he sank into the lift";
    EXPECT_LT(worstLag, 0.03f) << "he fell behind the lift";
    EXPECT_NEAR(PositionOf(character).x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lifts, CarriedRider,
                         ::testing::Values(RideCase{"Up", false, 1.5f}, RideCase{"Down", false, -1.5f},
                                           RideCase{"UpByParent", true, 1.5f},
                                           RideCase{"DownByParent", true, -1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic body moved farther than a step can carry it is put there.
TEST_F(CarriedRider, AFarMoveIsATeleport) {
    SceneObject& lift = Object("Lift", Vec2(0.0f, 0.0f));
    Box(lift, Vec2(3.0f, 0.5f));
    RigidBody& body = Body(lift, BodyType::Kinematic);
    Steps(1);
    lift.GetTransform().SetPosition(Vec3(0.0f, 30.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(body.Position(), Vec2(0.0f, 30.0f));
    EXPECT_EQ(body.Velocity(), Vec2(0.0f));
}

}  // namespace
}  // namespace lumivar::physics_test
