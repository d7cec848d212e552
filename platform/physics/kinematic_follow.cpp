// Kinematic bodies that follow their transforms by velocity.
//
// A lift on a clip, a wagon moved by its parent: their transforms are set
// in the frame, and a body put at its new pose would overlap the character
// standing on it, to be shoved out over the next steps (he sinks in going
// up and falls after it going down). So a kinematic body whose transform
// moves is given, for each step, the velocity that brings it to where its
// transform will be at the end of the step, and gets its own velocity back
// after it: the contact carries what stands on it.
//
// "Will be": the frames and the steps do not keep time with each other (60
// frames against 50 steps a second), so between two steps a clip moves its
// transform by one frame's way or by two. Aiming at the pose as it stands
// would make the body go at uneven speeds and throw its rider up. The body
// aims instead at that pose carried on by the transform's speed over the
// last frame to the step's end time; when the transform stops, it goes to
// the pose itself and the follow ends there.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

namespace {

float AngleBetween(float from, float to) { return std::remainder(to - from, 2.0f * b2_pi); }

}  // namespace

bool PhysicsWorld::FollowTransform(RigidBody& rb, const Pose2& pose) {
    RigidBody::Runtime& r = rb.runtime_;
    b2Body* body = r.body;
    if (!r.following && pose.position == r.synced.position && pose.angle == r.synced.angle) return true;

    const bool moving = r.frameVelocity != Vec2(0.0f) || r.frameTurnRate != 0.0f;
    const float ahead = r.sampledAt >= 0.0 && moving ? static_cast<float>(stepEnd_ - r.sampledAt) : 0.0f;
    const Vec2 target = pose.position + r.frameVelocity * ahead;
    const b2Vec2 from = body->GetPosition();
    const b2Vec2 shift(target.x - from.x, target.y - from.y);
    const float turn = AngleBetween(body->GetAngle(), pose.angle + r.frameTurnRate * ahead);
    // Farther than half of what Box2D lets a body travel in a step: a jump.
    if (shift.LengthSquared() > 0.25f * b2_maxTranslationSquared || std::fabs(turn) > 0.5f * b2_maxRotation) return false;

    if (!r.following) {
        r.following = true;
        r.sampledAt = -1.0;
        r.frameVelocity = Vec2(0.0f);
        r.frameTurnRate = 0.0f;
        followers_.push_back(&rb);
    }
    if (!r.carried) {
        r.carried = true;
        const b2Vec2 own = body->GetLinearVelocity();
        r.ownVelocity = {own.x, own.y};
        r.ownAngularVelocity = body->GetAngularVelocity();
    }
    const float perSecond = 1.0f / Time::kFixedDeltaTime;
    body->SetLinearVelocity(perSecond * shift);
    body->SetAngularVelocity(perSecond * turn);
    body->SetAwake(true);  // also for a move too small to wake it
    r.settling = ahead == 0.0f;
    r.synced = pose;
    return true;
}

void PhysicsWorld::StopFollowing(RigidBody& rb) {
    RigidBody::Runtime& r = rb.runtime_;
    if (!r.following) return;
    if (r.carried && r.body != nullptr) {
        r.body->SetLinearVelocity(b2Vec2(r.ownVelocity.x, r.ownVelocity.y));
        r.body->SetAngularVelocity(r.ownAngularVelocity);
    }
    r.following = r.carried = r.settling = false;
    followers_.erase(std::find(followers_.begin(), followers_.end(), &rb));
}

void PhysicsWorld::EndFollowSteps() {
    for (size_t i = 0; i < followers_.size();) {
        RigidBody& rb = *followers_[i];
        RigidBody::Runtime& r = rb.runtime_;
        b2Body* body = r.body;
        if (r.carried) {
            r.carried = false;
            body->SetLinearVelocity(b2Vec2(r.ownVelocity.x, r.ownVelocity.y));
            body->SetAngularVelocity(r.ownAngularVelocity);
        }
        // Arrived at a transform that has stopped: put it there exactly, and done.
        const bool stopped = r.sampledAt >= 0.0 && r.frameVelocity == Vec2(0.0f) && r.frameTurnRate == 0.0f;
        if (!r.settling || !stopped) {
            ++i;
            continue;
        }
        const b2Vec2 at = body->GetPosition();
        if (at.x != r.synced.position.x || at.y != r.synced.position.y || body->GetAngle() != r.synced.angle)
            body->SetTransform(b2Vec2(r.synced.position.x, r.synced.position.y), r.synced.angle);
        r.following = r.settling = false;
        followers_.erase(followers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PhysicsWorld::SampleFollowers(double time) {
    for (RigidBody* rb : followers_) {
        RigidBody::Runtime& r = rb->runtime_;
        if (time <= r.sampledAt) continue;  // paused: no time, no speed to measure
        const Pose2 pose = WorldPose(rb->GetTransform());
        if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) continue;
        if (r.sampledAt >= 0.0) {
            const float elapsed = static_cast<float>(time - r.sampledAt);
            r.frameVelocity = (pose.position - r.sampledPose.position) / elapsed;
            r.frameTurnRate = AngleBetween(r.sampledPose.angle, pose.angle) / elapsed;
        }
        r.sampledPose = pose;
        r.sampledAt = time;
    }
}

}  // namespace lumivar
