// Rigid bodies between the components and Box2D: creation, field changes,
// teleports before a step and the write-back after it.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

namespace {

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}


// Raw writes can put anything into a field; Box2D asserts on negative damping.
float Damping(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

class WakeQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        return true;
    }
};

}  // namespace

void PhysicsWorld::CreateBody(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    Transform& transform = rb.GetTransform();
    const Pose2 pose = WorldPose(transform);
    if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) {
        if (!r.reportedBadPlacement)
            rb.GetGame().Log().Write(rb.Label() +
                                     ": its transform is not a finite placement; out of physics until it is");
        r.reportedBadPlacement = true;
        return;
    }
    r.reportedBadPlacement = false;
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType_);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    if (rb.bodyType_ != BodyType::Static) {
        def.linearVelocity.Set(r.velocity.x, r.velocity.y);
        def.angularVelocity = r.angularVelocity;
    }
    def.linearDamping = Damping(rb.linearDamping_);
    def.angularDamping = Damping(rb.angularDamping_);
    def.gravityScale = std::isfinite(rb.gravityScale_) ? rb.gravityScale_ : 1.0f;
    def.fixedRotation = rb.fixedRotation_;
    def.enabled = rb.simulated_;
    r.body = world_->CreateBody(&def);
    stepBodiesStale_ = true;
    r.applied = {rb.bodyType_, rb.simulated_, rb.mass_, rb.gravityScale_, rb.linearDamping_, rb.angularDamping_,
                 rb.fixedRotation_};
    r.synced = pose;
    r.watch.Remember(transform);
    r.placementChanged = true;
    ApplyMass(rb);

    if (r.pendingForce != Vec2(0.0f)) r.body->ApplyForceToCenter(b2Vec2(r.pendingForce.x, r.pendingForce.y), true);
    if (r.pendingTorque != 0.0f) r.body->ApplyTorque(r.pendingTorque, true);
    r.pendingForce = Vec2(0.0f);
    r.pendingTorque = 0.0f;
}

void PhysicsWorld::DestroyBody(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    if (r.body == nullptr) return;
    StopFollowing(rb);
    // Kept for the body's return (an object activated again).
    const b2Vec2 v = r.body->GetLinearVelocity();
    r.velocity = {v.x, v.y};
    r.angularVelocity = r.body->GetAngularVelocity();
    WakeAround(*r.body);
    world_->DestroyBody(r.body);
    r.body = nullptr;
    stepBodiesStale_ = true;
    r.watch.Forget();
}

void PhysicsWorld::ApplyMass(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    r.massDirty = false;
    if (r.body == nullptr || r.body->GetType() != b2_dynamicBody) return;

    // The colliders give the centre of mass and the shape of the inertia;
    // the body's own mass scales them.
    r.body->ResetMassData();
    b2MassData data;
    r.body->GetMassData(&data);
    const float mass = rb.mass_ > 0.0f && std::isfinite(rb.mass_) ? rb.mass_ : 1.0f;
    const float offCentre = b2Dot(data.center, data.center);
    const float centralInertia = data.I - data.mass * offCentre;
    const float scaledInertia = data.mass > 0.0f ? centralInertia * (mass / data.mass) : 0.0f;
    data.mass = mass;
    // Below this Box2D would assert on a non-positive inertia: the body just does not turn.
    data.I = scaledInertia > 1e-6f * (1.0f + mass * offCentre) ? scaledInertia + mass * offCentre : 0.0f;
    r.body->SetMassData(&data);
}

void PhysicsWorld::MarkMassDirty(RigidBody& rb) {
    if (rb.runtime_.massDirty) return;
    rb.runtime_.massDirty = true;
    massQueue_.push_back(&rb);
}

void PhysicsWorld::ApplyBodyFields(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    b2Body* body = r.body;
    if (body == nullptr) return;
    RigidBody::Applied& applied = r.applied;

    if (rb.bodyType_ != applied.bodyType) {
        StopFollowing(rb);  // only kinematic bodies follow their transforms
        applied.bodyType = rb.bodyType_;
        body->SetType(ToBox2D(rb.bodyType_));
        // SetType drops the body's contacts; this has Box2D look for them at
        // the start of the next step, so touching pairs carry on unbroken.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        WakeAround(*body);
        r.massDirty = true;
    }
    if (rb.simulated_ != applied.simulated) {
        applied.simulated = rb.simulated_;
        if (!rb.simulated_) {
            ReportBodyLeft(rb, !unloading_);
            WakeAround(*body);
            body->SetEnabled(false);
        } else {
            body->SetEnabled(true);
            body->SetTransform(body->GetPosition(), body->GetAngle());
            WakeAround(*body);
        }
    }
    if (rb.gravityScale_ != applied.gravityScale) {
        applied.gravityScale = rb.gravityScale_;
        body->SetGravityScale(std::isfinite(rb.gravityScale_) ? rb.gravityScale_ : 1.0f);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
    if (rb.linearDamping_ != applied.linearDamping) {
        applied.linearDamping = rb.linearDamping_;
        body->SetLinearDamping(Damping(rb.linearDamping_));
    }
    if (rb.angularDamping_ != applied.angularDamping) {
        applied.angularDamping = rb.angularDamping_;
        body->SetAngularDamping(Damping(rb.angularDamping_));
    }
    if (rb.fixedRotation_ != applied.fixedRotation) {
        applied.fixedRotation = rb.fixedRotation_;
        body->SetFixedRotation(rb.fixedRotation_);
        r.massDirty = true;
    }
    if (rb.mass_ != applied.mass) {
        applied.mass = rb.mass_;
        r.massDirty = true;
    }
    if (r.massDirty) ApplyMass(rb);
}

void PhysicsWorld::ReportBodyLeft(RigidBody& rb, bool report) {
    for (Collider* collider : colliders_)
        if (collider->runtime_.rigidBody == &rb) tracker_.Leave(*collider, report);
}

void PhysicsWorld::SyncBodyPose(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    if (r.body == nullptr) return;
    const Transform& transform = rb.GetTransform();
    const TransformWatch::Change change = r.watch.Check(transform);
    // The write-back re-remembers the transform, so this sees only changes
    // made by others: scripts, animation, a parent moving.
    r.placementChanged = change != TransformWatch::Change::None;
    if (change == TransformWatch::Change::None) {
        if (r.following) FollowTransform(rb, r.synced);
        return;
    }
    if (change == TransformWatch::Change::Reparented) resolveAll_ = true;

    const Pose2 pose = WorldPose(transform);
    r.watch.Remember(transform);
    if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) return;  // keeps Box2D's placement
    if (change == TransformWatch::Change::Moved && rb.bodyType_ == BodyType::Kinematic && FollowTransform(rb, pose))
        return;
    StopFollowing(rb);
    if (pose.position == r.synced.position && pose.angle == r.synced.angle) return;

    // Set directly: a teleport. The velocity stays.
    r.synced = pose;
    r.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    WakeAround(*r.body);
}

void PhysicsWorld::NoteAwakeBodies() {
    if (stepBodiesStale_) {
        stepBodiesStale_ = false;
        stepBodies_.clear();
        for (const RigidBody* body : bodies_) stepBodies_.push_back(body->runtime_.body);
    }
    awakeBefore_.resize(stepBodies_.size());
    kinematicBodies_ = 0;
    for (size_t i = 0; i < stepBodies_.size(); ++i) {
        const b2Body* body = stepBodies_[i];
        awakeBefore_[i] = body != nullptr && body->IsAwake();
        kinematicBodies_ += body != nullptr && body->GetType() == b2_kinematicBody;
    }
}

void PhysicsWorld::WriteBackMoved() {
    // A body asleep before the step and after it did not move. One awake
    // before and asleep after fell asleep in the step, after its last move.
    if (transformChanges_ == nullptr) return;  // no body ever joined
    TransformChangeLog::Mute mute(*transformChanges_);
    for (size_t i = 0; i < stepBodies_.size(); ++i) {
        const b2Body* body = stepBodies_[i];
        if (body != nullptr && (awakeBefore_[i] || body->IsAwake())) WriteBack(*bodies_[i]);
    }
}

void PhysicsWorld::WriteBack(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    b2Body* body = r.body;
    if (body == nullptr || r.following || body->GetType() == b2_staticBody || !body->IsEnabled()) return;
    const b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    // Until the step, Box2D had the body where `synced` says: sleeping
    // bodies and bodies at rest end the step there too.
    const bool moved = p.x != r.synced.position.x || p.y != r.synced.position.y;
    const bool turned = angle != r.synced.angle;
    if (!moved && !turned) return;

    Transform& transform = rb.GetTransform();
    if (moved) transform.SetPosition(Vec3(p.x, p.y, transform.Position().z));
    if (turned) {
        // A plain z rotation is set outright, so rounding never piles up; a
        // tilted or turned-around object turns by the step's change about z.
        const Quat rotation = transform.Rotation();
        const Quat spin = glm::angleAxis(IsRotationAboutZ(rotation) ? angle : angle - r.synced.angle, Vec3(0.0f, 0.0f, 1.0f));
        transform.SetRotation(IsRotationAboutZ(rotation) ? spin : glm::normalize(spin * rotation));
    }
    // Box2D's own pose stands for the transform's: where rounding (a parent's
    // inverse) makes them differ a hair, a later change by someone else
    // re-sends the transform's pose, which is harmless.
    r.synced = {Vec2(p.x, p.y), angle};
    r.watch.Remember(transform);
    // Muted for the body itself, the move is news to what hangs below it.
    QueueWatchedBelow(transform);
}

void PhysicsWorld::WakeAround(b2Body& body) {
    // Box2D neither wakes bodies resting on something that moves, changes or
    // goes, nor lets two sleeping bodies make a new contact.
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next)
        if (edge->other->GetType() == b2_dynamicBody) edge->other->SetAwake(true);
    if (!body.IsEnabled()) return;
    WakeQuery query;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        world_->QueryAABB(&query, fixture->GetAABB(0));
}

}  // namespace lumivar
