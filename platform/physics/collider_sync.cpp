// Colliders between the components and Box2D: which body each hangs on, its
// fixtures, and keeping their shapes and places in step with the transforms.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

namespace {

// Shape maps closer than this build the same fixtures (a tenth of a millimetre).
constexpr float kShapeTolerance = 1e-4f;


// The map from a collider's local space into the space of a body on the
// same object: only the object's scale (and any tilt) is left in it.
Affine2 OwnObjectToBody(const Transform& transform, const Pose2& pose) {
    if (transform.Parent() == nullptr && IsRotationAboutZ(transform.LocalRotation())) {
        const Vec3& s = transform.LocalScale();
        return {Vec2(s.x, 0.0f), Vec2(0.0f, s.y), Vec2(0.0f)};
    }
    return RelativeTo(pose, WorldAffine(transform));
}

}  // namespace

RigidBody* PhysicsWorld::FindBody(const Collider& collider) const {
    return collider.Object().GetComponentInParent<RigidBody>();
}

bool PhysicsWorld::MaterialChanged(const Collider& c) {
    const Collider::Material& applied = c.runtime_.applied;
    return c.trigger_ != applied.trigger || c.friction_ != applied.friction || c.bounciness_ != applied.bounciness;
}

void PhysicsWorld::Attach(Collider& c) {
    Collider::Runtime& r = c.runtime_;
    RigidBody* rb = FindBody(c);
    if (rb != nullptr && rb->runtime_.body == nullptr) return;  // its body is not in the world (yet)

    Detach(c);
    const Transform& transform = c.GetTransform();
    Pose2 pose;
    if (rb != nullptr) {
        r.rigidBody = rb;
        r.body = rb->runtime_.body;
        pose = rb->runtime_.synced;
    } else {
        pose = WorldPose(transform);
        if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) return;  // waits for a sane transform
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        r.ownBody = r.body = world_->CreateBody(&def);
    }
    r.needsAttach = false;
    r.onBodyObject = rb != nullptr && &rb->Object() == &c.Object();
    const Affine2 toBody = r.onBodyObject ? OwnObjectToBody(transform, pose) : RelativeTo(pose, WorldAffine(transform));
    BuildFixtures(c, toBody);
    r.watch.Remember(transform);
}

void PhysicsWorld::Detach(Collider& c) {
    Collider::Runtime& r = c.runtime_;
    if (r.body != nullptr) {
        WakeAround(*r.body);
        if (r.ownBody != nullptr) {
            world_->DestroyBody(r.ownBody);
        } else {
            for (b2Fixture* fixture : r.fixtures) r.body->DestroyFixture(fixture);
            if (r.rigidBody != nullptr) MarkMassDirty(*r.rigidBody);
        }
    }
    r.fixtures.clear();
    r.body = r.ownBody = nullptr;
    r.rigidBody = nullptr;
    r.onBodyObject = false;
    r.watch.Forget();
}

void PhysicsWorld::SyncCollider(Collider& c) {
    Collider::Runtime& r = c.runtime_;
    if (r.needsAttach || r.body == nullptr) {
        Attach(c);
        return;
    }
    const bool rawWrite = c.ShapeFieldsChanged() || c.offset_ != r.applied.offset;
    if (rawWrite && !r.shapeDirty) ++c.shapeVersion_;  // setters count their own changes
    const bool reshape = r.shapeDirty || rawWrite || MaterialChanged(c);
    RigidBody* rb = r.rigidBody;

    // On the body's own object the shape depends only on the object's scale
    // and tilt, which only change when the body's transform was changed by
    // someone other than the write-back (the body's watch covers the parents).
    if (r.onBodyObject) {
        if (!reshape && !rb->runtime_.placementChanged) return;
        const Transform& transform = c.GetTransform();
        const Affine2 toBody = OwnObjectToBody(transform, rb->runtime_.synced);
        if (reshape || !NearlyEqual(toBody, r.toBody, kShapeTolerance)) BuildFixtures(c, toBody);
        return;
    }

    const Transform& transform = c.GetTransform();
    const TransformWatch::Change change = r.watch.Check(transform);
    if (change == TransformWatch::Change::Reparented) {
        Attach(c);  // it may move with another body now
        return;
    }
    if (change == TransformWatch::Change::None && !reshape) return;

    Pose2 pose;
    if (rb != nullptr) {
        pose = rb->runtime_.synced;
    } else {
        // A static collider carried by its transform (or a parent's).
        pose = WorldPose(transform);
        if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) return;
        const b2Vec2 at = r.ownBody->GetPosition();
        if (at.x != pose.position.x || at.y != pose.position.y || r.ownBody->GetAngle() != pose.angle) {
            WakeAround(*r.ownBody);
            r.ownBody->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
            WakeAround(*r.ownBody);
        }
    }
    const Affine2 toBody = RelativeTo(pose, WorldAffine(transform));
    if (reshape || !NearlyEqual(toBody, r.toBody, kShapeTolerance)) BuildFixtures(c, toBody);
    r.watch.Remember(transform);
}

void PhysicsWorld::BuildFixtures(Collider& c, const Affine2& toBody) {
    Collider::Runtime& r = c.runtime_;
    builder_.Reset(toBody);
    c.BuildShape(builder_);
    if (MaterialChanged(c) || !ReshapeFixtures(c)) ReplaceFixtures(c);
    r.toBody = toBody;
    r.applied = c.CurrentMaterial();
    r.shapeDirty = false;
    c.RememberShapeFields();
    AfterShapeChange(c);
}

bool PhysicsWorld::ReshapeFixtures(Collider& c) {
    // Same pieces of the same kinds: change the shapes in place, which keeps
    // Box2D's contacts (and their warm start) alive.
    Collider::Runtime& r = c.runtime_;
    const std::vector<ShapePiece>& pieces = builder_.Pieces();
    if (r.fixtures.empty() || r.fixtures.size() != pieces.size()) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const b2Shape::Type want = pieces[i].circle ? b2Shape::e_circle : b2Shape::e_polygon;
        if (r.fixtures[i]->GetType() != want) return false;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ShapePiece& piece = pieces[i];
        b2Shape* shape = r.fixtures[i]->GetShape();
        if (piece.circle) {
            auto* circle = static_cast<b2CircleShape*>(shape);
            circle->m_p.Set(piece.center.x, piece.center.y);
            circle->m_radius = piece.radius;
        } else {
            b2Vec2 points[kMaxConvexVertices];
            for (int k = 0; k < piece.count; ++k) points[k].Set(piece.points[k].x, piece.points[k].y);
            static_cast<b2PolygonShape*>(shape)->Set(points, piece.count);
        }
    }
    // Refreshes the fixtures' bounds in the broad phase.
    r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
    return true;
}

void PhysicsWorld::ReplaceFixtures(Collider& c) {
    Collider::Runtime& r = c.runtime_;
    for (b2Fixture* fixture : r.fixtures) r.body->DestroyFixture(fixture);
    r.fixtures.clear();

    b2FixtureDef def;
    def.density = c.trigger_ ? 0.0f : 1.0f;  // triggers do not weigh
    def.friction = std::isfinite(c.friction_) ? std::max(c.friction_, 0.0f) : 0.0f;
    def.restitution = std::isfinite(c.bounciness_) ? std::max(c.bounciness_, 0.0f) : 0.0f;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape polygon;
    for (const ShapePiece& piece : builder_.Pieces()) {
        if (piece.circle) {
            circle.m_p.Set(piece.center.x, piece.center.y);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            b2Vec2 points[kMaxConvexVertices];
            for (int k = 0; k < piece.count; ++k) points[k].Set(piece.points[k].x, piece.points[k].y);
            polygon.Set(points, piece.count);
            def.shape = &polygon;
        }
        r.fixtures.push_back(r.body->CreateFixture(&def));
    }
}

void PhysicsWorld::AfterShapeChange(Collider& c) {
    Collider::Runtime& r = c.runtime_;
    if (r.rigidBody != nullptr) MarkMassDirty(*r.rigidBody);
    WakeAround(*r.body);
}

}  // namespace lumivar
