// Gathering the pairs that touch after a step: Box2D's contacts, and the
// kinematic trigger overlaps Box2D does not make contacts for.

#include <box2d/box2d.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace lumivar {

namespace {

// The fixture's user data holds the collider's address as an integer. Zero gives null, which
// callers test before use.
Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }

// Fixtures of static and kinematic bodies whose shapes overlap one fixture
// of a kinematic body, when at least one of the two is a trigger.
class KinematicOverlapQuery : public b2QueryCallback {
public:
    KinematicOverlapQuery(b2Fixture& fixture, Collider& collider, const PhysicsWorld& world, ContactTracker& tracker)
        : fixture_(fixture), collider_(collider), world_(world), tracker_(tracker) {}

    // Returning true asks Box2D for the next fixture. Every rejection must therefore return true
    // as well, or the first unsuitable fixture would end the search.
    bool ReportFixture(b2Fixture* other) override {
        b2Body* body = fixture_.GetBody();
        b2Body* otherBody = other->GetBody();
        // Pairs with a dynamic body have Box2D contacts and are gathered by GatherTouching, so
        // taking them here would report them twice.
        if (otherBody == body || otherBody->GetType() == b2_dynamicBody || !otherBody->IsEnabled()) return true;
        if (!fixture_.IsSensor() && !other->IsSensor()) return true;
        Collider* otherCollider = ColliderOf(other);
        if (otherCollider == nullptr) return true;
        if (world_.IsIgnoringCollision(collider_, *otherCollider)) return true;
        // Tested in both directions: either side being a trigger is enough for the other side's
        // refusal to count.
        if ((fixture_.IsSensor() && otherCollider->IgnoresTriggers()) || (other->IsSensor() && collider_.IgnoresTriggers()))
            return true;
        // The query matches bounding boxes only, which can overlap while the shapes are apart.
        if (!b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, body->GetTransform(), otherBody->GetTransform()))
            return true;
        // One body awake is enough to count as touching. Two kinematic bodies can arrive here
        // twice, once from each side with the colliders swapped. No contact exists, so point and
        // velocities are passed as zero.
        if (!body->IsAwake() && !otherBody->IsAwake())
            tracker_.AddResting(collider_, *otherCollider, true);
        else
            tracker_.AddTouching(collider_, *otherCollider, true, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
        return true;
    }

private:
    b2Fixture& fixture_;
    Collider& collider_;
    const PhysicsWorld& world_;
    ContactTracker& tracker_;
};

}  // namespace

void PhysicsWorld::GatherTouching() {
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so the list also holds
        // pairs that do not touch.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider* a = ColliderOf(fa);
        Collider* b = ColliderOf(fb);
        if (a == nullptr || b == nullptr) continue;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) {
            // Neither side moved: Box2D did not even update the contact.
            tracker_.AddResting(*a, *b, trigger);
            continue;
        }
        Vec2 point(0.0f);
        Vec2 velocityA(0.0f);
        Vec2 velocityB(0.0f);
        // Sensor contacts carry no manifold points, so triggers keep the zero point and
        // velocities.
        if (!trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            point = ToVec2(manifold.points[0]);
            // Velocity at the contact point includes spin: a body turning at 2 radians per second
            // adds 6 units per second at 3 units from its centre of mass. With two manifold
            // points, only the first is used.
            velocityA = ToVec2(fa->GetBody()->GetLinearVelocityFromWorldPoint(manifold.points[0]));
            velocityB = ToVec2(fb->GetBody()->GetLinearVelocityFromWorldPoint(manifold.points[0]));
        }
        tracker_.AddTouching(*a, *b, trigger, point, velocityA, velocityB);
    }
}

void PhysicsWorld::GatherKinematicOverlaps() {
    if (kinematicBodies_ == 0) return;
    for (b2Body* body : stepBodies_) {
        // Entries can be null. A disabled body has no broad-phase proxies, so asking its fixtures
        // for a box below would fail.
        if (body == nullptr || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            Collider* collider = ColliderOf(fixture);
            if (collider == nullptr) continue;
            KinematicOverlapQuery query(*fixture, *collider, *this, tracker_);
            // Circles and polygons have a single child, so index 0 covers the whole shape. The
            // query object only borrows its references and is used up within this call.
            world_->QueryAABB(&query, fixture->GetAABB(0));
        }
    }
}

}  // namespace lumivar
