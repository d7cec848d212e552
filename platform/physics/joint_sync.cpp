// Hinge joints between the components and Box2D.

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/game.h"
#include "platform/core/math.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

namespace {

b2Vec2 ToB2(const Vec3& v) { return b2Vec2(v.x, v.y); }

}  // namespace

// Runs only while the hinge holds no Box2D joint. Each early return leaves r.joint null, so the
// hinge then has no effect.
void PhysicsWorld::Connect(HingeJoint& joint) {
    HingeJoint::Runtime& r = joint.runtime_;
    RigidBody* own = joint.Object().GetComponent<RigidBody>();
    if (own == nullptr) {
        // The flag limits the message to one for each spell without a body, although the attempt
        // is repeated every step.
        if (!r.reportedMissingBody)
            joint.GetGame().Log().Write("HingeJoint on " + joint.Label() + ": no RigidBody on its object; it holds nothing");
        r.reportedMissingBody = true;
        return;  // tried again each step: a body may be added
    }
    r.reportedMissingBody = false;
    RigidBody* other = joint.connectedBody_.Get();
    // Bodies outside the world (inactive, not yet created): wait for them.
    if (own->runtime_.body == nullptr || (other != nullptr && other->runtime_.body == nullptr)) return;
    b2Body* a = other != nullptr ? other->runtime_.body : ground_;
    b2Body* b = own->runtime_.body;
    // Cleared only once both bodies exist: the returns above leave it set, so the next sync tries
    // again.
    r.needsAttach = false;
    if (a == b) {
        joint.GetGame().Log().Write("HingeJoint on " + joint.Label() + ": connected to its own body; it holds nothing");
        return;
    }

    const Vec3 anchor = joint.GetTransform().TransformPoint(Vec3(joint.anchor_, 0.0f));
    // By default both anchors are the same world point, so the joint starts with nothing to pull
    // together.
    Vec3 connected = anchor;
    if (!joint.autoConfigureConnectedAnchor_)
        connected = other != nullptr ? other->GetTransform().TransformPoint(Vec3(joint.connectedAnchor_, 0.0f))
                                     : Vec3(joint.connectedAnchor_, 0.0f);
    if (!IsFinite(anchor) || !IsFinite(connected)) return;

    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    // Box2D keeps each anchor in its own body's frame, taken from where the bodies stand now. Sync
    // therefore handles the joints last, after the bodies have been placed.
    def.localAnchorA = a->GetLocalPoint(ToB2(connected));
    def.localAnchorB = b->GetLocalPoint(ToB2(anchor));
    // The present angle between the bodies becomes the joint's zero, and the limits count from it.
    // With the other body at 10 degrees and this one at 30, the hinge starts at 0, not 20.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = joint.enableCollision_;
    def.enableLimit = joint.useLimits_;
    // Box2D needs lower <= upper, so fields given the wrong way round are swapped: 45 and -10 give
    // a range of -10 to 45.
    def.lowerAngle = std::min(joint.lowerAngle_, joint.upperAngle_) * kDegToRad;
    def.upperAngle = std::max(joint.lowerAngle_, joint.upperAngle_) * kDegToRad;
    r.joint = world_->CreateJoint(&def);
    // What the joint was built from; SyncJoint compares the fields with this to find changes.
    r.applied = {joint.connectedBody_, joint.anchor_, joint.connectedAnchor_, joint.autoConfigureConnectedAnchor_,
                 joint.enableCollision_, joint.useLimits_, joint.lowerAngle_, joint.upperAngle_};
    a->SetAwake(true);
    b->SetAwake(true);
}

// Leaves needsAttach alone, so the caller decides whether the hinge is to be made again. The
// bodies are read off the joint and must be woken before DestroyJoint frees it.
void PhysicsWorld::Disconnect(HingeJoint& joint) {
    HingeJoint::Runtime& r = joint.runtime_;
    if (r.joint == nullptr) return;
    r.joint->GetBodyA()->SetAwake(true);
    r.joint->GetBodyB()->SetAwake(true);
    world_->DestroyJoint(r.joint);
    r.joint = nullptr;
}

void PhysicsWorld::SyncJoint(HingeJoint& joint) {
    HingeJoint::Runtime& r = joint.runtime_;
    if (r.world != this) return;
    if (r.joint == nullptr) {
        if (r.needsAttach) Connect(joint);
        if (r.joint == nullptr && r.needsAttach) jointsToVisit_ = true;  // tried again at the next sync
        return;
    }
    const HingeJoint::Applied& a = r.applied;
    const bool rebuild = !(a.connectedBody == joint.connectedBody_) || a.anchor != joint.anchor_ ||
                         a.connectedAnchor != joint.connectedAnchor_ ||
                         a.autoConfigure != joint.autoConfigureConnectedAnchor_ ||
                         a.enableCollision != joint.enableCollision_;
    if (rebuild) {
        Disconnect(joint);
        r.needsAttach = true;
        Connect(joint);
        if (r.joint == nullptr && r.needsAttach) jointsToVisit_ = true;
        return;
    }
    if (a.useLimits != joint.useLimits_ || a.lowerAngle != joint.lowerAngle_ || a.upperAngle != joint.upperAngle_) {
        auto* revolute = static_cast<b2RevoluteJoint*>(r.joint);
        revolute->SetLimits(std::min(joint.lowerAngle_, joint.upperAngle_) * kDegToRad,
                            std::max(joint.lowerAngle_, joint.upperAngle_) * kDegToRad);
        revolute->EnableLimit(joint.useLimits_);
        r.applied.useLimits = joint.useLimits_;
        r.applied.lowerAngle = joint.lowerAngle_;
        r.applied.upperAngle = joint.upperAngle_;
        revolute->GetBodyB()->SetAwake(true);
    }
}

void PhysicsWorld::DisconnectJointsOf(const RigidBody& body) {
    if (body.runtime_.body == nullptr) return;
    for (HingeJoint* joint : joints_) {
        b2Joint* j = joint->runtime_.joint;
        if (j == nullptr || (j->GetBodyA() != body.runtime_.body && j->GetBodyB() != body.runtime_.body)) continue;
        Disconnect(*joint);
        joint->runtime_.needsAttach = true;  // pinned to the world if its partner went
        jointsToVisit_ = true;
    }
}

}  // namespace lumivar
