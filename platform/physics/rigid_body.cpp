#include "platform/physics/rigid_body.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

#include "platform/core/game.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

namespace lumivar {

void RigidBody::Describe(TypeInfo<RigidBody>& t) {
    // The names stand in the order of the BodyType values.
    t.Enum("bodyType", &RigidBody::bodyType_, {"Dynamic", "Kinematic", "Static"});
    t.Field("mass", &RigidBody::mass_);
    t.Field("gravityScale", &RigidBody::gravityScale_);
    t.Field("simulated", &RigidBody::simulated_);
    t.Field("linearDamping", &RigidBody::linearDamping_);
    t.Field("angularDamping", &RigidBody::angularDamping_);
    t.Field("fixedRotation", &RigidBody::fixedRotation_);
    t.Operation("SetBodyType", &RigidBody::SetBodyTypeNamed);
}

// Returns the opposite of ok, so a setter can log and leave in one line: a true result means the
// value was refused.
bool RigidBody::RefuseUnless(bool ok, const char* what) const {
    if (!ok) GetGame().Log().Write(Label() + ": " + what + "; ignored");
    return !ok;
}

// Setters change the field and bring Box2D along at once; raw writes go
// the same path at the next step.
void RigidBody::ApplyFields() {
    // Without a world the field alone holds the new value.
    if (runtime_.world != nullptr) runtime_.world->ApplyBodyFields(*this);
}

void RigidBody::SetBodyType(BodyType type) {
    bodyType_ = type;
    ApplyFields();
}

void RigidBody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    ApplyFields();
}

void RigidBody::SetGravityScale(float scale) {
    if (RefuseUnless(std::isfinite(scale), "gravity scale must be a finite number")) return;
    gravityScale_ = scale;
    ApplyFields();
}

void RigidBody::SetMass(float mass) {
    // NaN fails the comparison and infinity fails isfinite. Zero must stay out because AddImpulse
    // divides by mass_.
    if (RefuseUnless(mass > 0.0f && std::isfinite(mass), "mass must be above zero")) return;
    mass_ = mass;
    ApplyFields();
}

void RigidBody::SetLinearDamping(float damping) {
    if (RefuseUnless(damping >= 0.0f && std::isfinite(damping), "linear damping must be 0 or more")) return;
    linearDamping_ = damping;
    ApplyFields();
}

void RigidBody::SetAngularDamping(float damping) {
    if (RefuseUnless(damping >= 0.0f && std::isfinite(damping), "angular damping must be 0 or more")) return;
    angularDamping_ = damping;
    ApplyFields();
}

void RigidBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    ApplyFields();
}

Vec2 RigidBody::Velocity() const {
    if (runtime_.body != nullptr) {
        const b2Vec2 v = runtime_.body->GetLinearVelocity();
        return {v.x, v.y};
    }
    // The type is tested here because runtime_.velocity may still hold a value from before the
    // body was made static.
    return bodyType_ == BodyType::Static ? Vec2(0.0f) : runtime_.velocity;
}

void RigidBody::SetVelocity(const Vec2& velocity) {
    if (RefuseUnless(IsFinite(velocity), "velocity must be finite numbers")) return;
    // This follows the number check, so a bad value is logged even for a static body, while a good
    // one is dropped silently.
    if (bodyType_ == BodyType::Static) return;
    if (runtime_.body != nullptr)
        runtime_.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    else
        runtime_.velocity = velocity;
}

float RigidBody::AngularVelocity() const {
    // Box2D and runtime_ both hold radians per second, so either branch converts: pi becomes 180.
    if (runtime_.body != nullptr) return runtime_.body->GetAngularVelocity() * kRadToDeg;
    return bodyType_ == BodyType::Static ? 0.0f : runtime_.angularVelocity * kRadToDeg;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (RefuseUnless(std::isfinite(degreesPerSecond), "angular velocity must be a finite number")) return;
    if (bodyType_ == BodyType::Static) return;
    if (runtime_.body != nullptr)
        runtime_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        runtime_.angularVelocity = degreesPerSecond * kDegToRad;
}

void RigidBody::AddImpulse(const Vec2& impulse) {
    if (RefuseUnless(IsFinite(impulse), "impulse must be finite numbers")) return;
    if (bodyType_ != BodyType::Dynamic) return;
    if (runtime_.body != nullptr) {
        // By the body's own mass, as Box2D does once the sync has set it:
        // between a collider switched on or off and that sync, Box2D weighs
        // the body by its colliders alone, and a jump there would fly.
        b2Body& body = *runtime_.body;
        body.SetAwake(true);
        body.SetLinearVelocity(body.GetLinearVelocity() + (1.0f / mass_) * b2Vec2(impulse.x, impulse.y));
    } else {
        runtime_.velocity += impulse / mass_;
    }
}

void RigidBody::AddForce(const Vec2& force) {
    if (RefuseUnless(IsFinite(force), "force must be finite numbers")) return;
    if (bodyType_ != BodyType::Dynamic) return;
    // Without a body, forces are summed and not turned into velocity, as their effect depends on
    // the length of the step. Two calls with (0, 5) leave (0, 10) pending.
    if (runtime_.body != nullptr)
        runtime_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
        runtime_.pendingForce += force;
}

void RigidBody::AddTorque(float torque) {
    if (RefuseUnless(std::isfinite(torque), "torque must be a finite number")) return;
    if (bodyType_ != BodyType::Dynamic) return;
    // The waiting torque is a sum too; the component stores a mass but no inertia to turn it into
    // spin.
    if (runtime_.body != nullptr)
        runtime_.body->ApplyTorque(torque, true);
    else
        runtime_.pendingTorque += torque;
}

Vec2 RigidBody::Position() const {
    // Box2D's placement wins while there is a body, so a transform written since the last sync
    // does not show here yet.
    if (runtime_.body != nullptr) {
        const b2Vec2 p = runtime_.body->GetPosition();
        return {p.x, p.y};
    }
    return WorldPose(GetTransform()).position;
}

float RigidBody::Rotation() const {
    if (runtime_.body != nullptr) return runtime_.body->GetAngle() * kRadToDeg;
    return WorldPose(GetTransform()).angle * kRadToDeg;
}

bool RigidBody::IsAwake() const { return runtime_.body != nullptr && runtime_.body->IsAwake(); }

void RigidBody::WakeUp() {
    if (runtime_.body != nullptr) runtime_.body->SetAwake(true);
}

void RigidBody::PutToSleep() {
    if (runtime_.body != nullptr) runtime_.body->SetAwake(false);
}

void RigidBody::OnLiveChanged(bool live) {
    if (live) {
        // In a game without a PhysicsWorld nothing is registered, and the calls above keep working
        // on the stored state.
        if (PhysicsWorld* world = GetGame().FindModule<PhysicsWorld>()) world->Register(*this);
    } else if (runtime_.world != nullptr) {
        // Leaves through the stored pointer, so it is the world that was joined, without another
        // lookup.
        runtime_.world->Unregister(*this);
    }
}

void RigidBody::OnFieldsWritten() {
    // Raw writes bypass the setters, so the world has to be told to compare and carry them over.
    if (runtime_.world != nullptr) runtime_.world->FieldsWritten(*this);
}

void RigidBody::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    const std::string where = file + ": object '" + Object().Path() + "': ";
    // Loading bypasses the setters, so their ranges are checked again here. The negated comparison
    // also catches NaN, for which mass_ <= 0 would be false. Bad values are reported, not
    // replaced.
    if (!(mass_ > 0.0f) || !std::isfinite(mass_)) errors.push_back(where + "field 'mass': must be above zero");
    if (!std::isfinite(gravityScale_)) errors.push_back(where + "field 'gravityScale': must be a finite number");
    if (!(linearDamping_ >= 0.0f) || !std::isfinite(linearDamping_))
        errors.push_back(where + "field 'linearDamping': must be 0 or more");
    if (!(angularDamping_ >= 0.0f) || !std::isfinite(angularDamping_))
        errors.push_back(where + "field 'angularDamping': must be 0 or more");
}

void RigidBody::SetBodyTypeNamed(const std::string& name) {
    static constexpr std::pair<const char*, BodyType> kTypes[] = {
        {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
    for (const auto& [typeName, type] : kTypes) {
        // The match is exact, including case: "static" is refused.
        if (name != typeName) continue;
        SetBodyType(type);
        return;
    }
    // Reached only when no name matched; the call is made for its log line and the result is not
    // needed.
    RefuseUnless(false, "the body type must be Dynamic, Kinematic or Static");
}

}  // namespace lumivar
