#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/game.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Box2D asks before it makes a contact between two fixtures: ignored pairs
// never get one, triggers included, and neither does a trigger with a
// collider that ignores triggers.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const PairFilter& ignored) : ignored_(ignored) {}

    // Overriding this replaces Box2D's own category and mask test, so those fixture settings have
    // no effect here. A fixture without a collider in its user data is let through.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto* ca = reinterpret_cast<const Collider*>(a->GetUserData().pointer);
        const auto* cb = reinterpret_cast<const Collider*>(b->GetUserData().pointer);
        if (ca == nullptr || cb == nullptr) return true;
        if ((a->IsSensor() && cb->IgnoresTriggers()) || (b->IsSensor() && ca->IgnoresTriggers())) return false;
        if (ignored_.Empty()) return true;
        return !ignored_.Ignores(ca->runtime_.serial, cb->runtime_.serial);
    }

private:
    const PairFilter& ignored_;
};

// filter_ is declared before ignored_, so the pair list is not constructed yet when Filter is
// made. Filter may bind the reference but must not read through it in its constructor.
PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>(ignored_)) {
    CreateWorld(Vec2(0.0f, kDefaultGravityY));
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left by now (the game destroys its
    // objects before its modules); cut any that have not loose.
    for (RigidBody* body : bodies_) {
        // Only the components' side is cleared here; the Box2D bodies, fixtures and joints are
        // freed with world_.
        body->GetTransform().Unwatch();
        body->runtime_.world = nullptr;
        body->runtime_.body = nullptr;
        body->runtime_.queued = false;
    }
    for (Collider* collider : colliders_) {
        collider->GetTransform().Unwatch();
        collider->runtime_.queued = false;
        collider->runtime_.world = nullptr;
        collider->runtime_.body = collider->runtime_.ownBody = nullptr;
        collider->runtime_.rigidBody = nullptr;
        collider->runtime_.fixtures.clear();
    }
    for (HingeJoint* joint : joints_) {
        joint->runtime_.world = nullptr;
        joint->runtime_.joint = nullptr;
    }
}

// Assigning world_ frees the old world with everything in it, ground_ included. The filter and the
// sleeping setting belong to a b2World and have to be given to each new one. A default b2BodyDef
// makes a static body at the origin, so ground_'s local points equal world points.
void PhysicsWorld::CreateWorld(const Vec2& gravity) {
    world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(sleepingAllowed_);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(const Vec2& gravity) {
    if (!IsFinite(gravity)) return;
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    // Box2D does not move sleeping bodies, so without this a resting body would ignore the new
    // gravity.
    for (RigidBody* body : bodies_)
        if (body->runtime_.body != nullptr) body->runtime_.body->SetAwake(true);
}

void PhysicsWorld::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    world_->SetAllowSleeping(allowed);
}

// --- the frame loop ---------------------------------------------------

void PhysicsWorld::Simulate(Game& game, float dt) {
    // Set before Sync, because FollowTransform works out how far ahead to aim from this time.
    stepEnd_ = game.GetTime().PhysicsTime();
    Sync();
    NoteAwakeBodies();

    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++steps_;

    WriteBackMoved();
    tracker_.BeginStep();
    GatherTouching();  // with the followers' velocities, as they met
    GatherKinematicOverlaps();
    tracker_.FinishStep();
    EndFollowSteps();
}

void PhysicsWorld::DeliverPhysicsEvents(Game& game) { tracker_.DeliverStep(game); }

void PhysicsWorld::EndOfFrame(Game& game) {
    tracker_.DeliverQueued(game);
    // Sampled after the queued events are delivered, so a transform moved by a handler is measured
    // where the handler left it.
    SampleFollowers(game.GetTime().GameTime());
}

void PhysicsWorld::SceneUnloading(Game&) {
    // The scene's objects go without reporting their leaves to each other.
    unloading_ = true;
    tracker_.Clear();
}

void PhysicsWorld::SceneLoaded(Game&) {
    unloading_ = false;
    RebuildWorld();
}

void PhysicsWorld::RebuildWorld() {
    while (!followers_.empty()) StopFollowing(*followers_.back());
    // What is still registered was kept across the load: carry it over.
    for (HingeJoint* joint : joints_) {
        joint->runtime_.joint = nullptr;
        joint->runtime_.needsAttach = true;
    }
    jointsToVisit_ = !joints_.empty();
    for (Collider* collider : colliders_) {
        Collider::Runtime& r = collider->runtime_;
        r.fixtures.clear();
        r.body = r.ownBody = nullptr;
        r.rigidBody = nullptr;
        r.needsAttach = true;
        r.watch.Forget();
        Queue(*collider);
    }
    for (RigidBody* body : bodies_) {
        RigidBody::Runtime& r = body->runtime_;
        if (r.body != nullptr) {
            const b2Vec2 v = r.body->GetLinearVelocity();
            r.velocity = {v.x, v.y};
            r.angularVelocity = r.body->GetAngularVelocity();
        }
        r.body = nullptr;
        Queue(*body);  // made below, or again at the sync if its transform is no placement
    }
    CreateWorld(Vec2(0.0f, kDefaultGravityY));
    stepBodiesStale_ = true;
    for (RigidBody* body : bodies_) CreateBody(*body);
}

void PhysicsWorld::Sync() {
    if (transformChanges_ != nullptr) transformChanges_->Drain([this](const Transform& t) { QueueWatched(t); });
    for (RigidBody* body : followers_) Queue(*body);

    // In registration order, as Box2D has always been told things.
    const auto byOrder = [](const auto* a, const auto* b) { return a->runtime_.order < b->runtime_.order; };
    std::sort(bodyQueue_.begin(), bodyQueue_.end(), byOrder);
    for (RigidBody* body : bodyQueue_) {
        if (body->runtime_.body == nullptr) {
            CreateBody(*body);  // its transform was not finite when it joined
            if (body->runtime_.body == nullptr) continue;
            resolveAll_ = true;
        }
        ApplyBodyFields(*body);
        SyncBodyPose(*body);
    }
    if (resolveAll_) {
        resolveAll_ = false;
        for (Collider* collider : colliders_) {
            if (FindBody(*collider) == collider->runtime_.rigidBody) continue;
            collider->runtime_.needsAttach = true;
            Queue(*collider);
        }
    }
    std::sort(colliderQueue_.begin(), colliderQueue_.end(), byOrder);
    for (Collider* collider : colliderQueue_) SyncCollider(*collider);
    for (RigidBody* body : massQueue_)
        if (body->runtime_.massDirty) ApplyMass(*body);
    massQueue_.clear();
    if (jointsToVisit_) {
        jointsToVisit_ = false;  // set again by each joint that still waits
        for (HingeJoint* joint : joints_) SyncJoint(*joint);
    }
    EndSync();
}

// The queued flags must be cleared together with the queues: a flag left set would make Queue
// refuse that component from then on.
void PhysicsWorld::EndSync() {
    for (RigidBody* body : bodyQueue_) {
        body->runtime_.queued = false;
        body->runtime_.placementChanged = false;
    }
    for (Collider* collider : colliderQueue_) collider->runtime_.queued = false;
    bodyQueue_.clear();
    colliderQueue_.clear();
}

// --- what the next sync visits --------------------------------------------

void PhysicsWorld::Queue(RigidBody& body) {
    // The flag keeps duplicates out without a search of the queue.
    if (body.runtime_.queued) return;
    body.runtime_.queued = true;
    bodyQueue_.push_back(&body);
}

void PhysicsWorld::Queue(Collider& collider) {
    if (collider.runtime_.queued) return;
    collider.runtime_.queued = true;
    colliderQueue_.push_back(&collider);
}

void PhysicsWorld::Unqueue(RigidBody& body) {
    if (body.runtime_.queued) bodyQueue_.erase(std::find(bodyQueue_.begin(), bodyQueue_.end(), &body));
    body.runtime_.queued = false;
    // Done whether or not the body was queued, since the mass queue does not use that flag.
    std::erase(massQueue_, &body);
}

void PhysicsWorld::Unqueue(Collider& collider) {
    if (collider.runtime_.queued)
        colliderQueue_.erase(std::find(colliderQueue_.begin(), colliderQueue_.end(), &collider));
    collider.runtime_.queued = false;
}

void PhysicsWorld::QueueWatched(const Transform& transform) {
    uint32_t below = 0;
    for (size_t i = 0; i < transform.ChildCount(); ++i) below += transform.Child(i).Watchers();
    // Watchers() covers the whole subtree, so a count above the children's sum means this object
    // carries a watched component itself. With children at 2 and 0, a count of 3 queues its
    // components, while a count of 2 only leads further down.
    if (transform.Watchers() > below) QueueComponentsOf(transform.Object());
    QueueWatchedBelow(transform);
}

void PhysicsWorld::QueueWatchedBelow(const Transform& transform) {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        const Transform& child = transform.Child(i);
        // A count of zero means nothing watched in that subtree, so it is skipped whole.
        if (child.Watchers() != 0) QueueWatched(child);
    }
}

void PhysicsWorld::QueueComponentsOf(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* body = component->As<RigidBody>()) {
            if (body->runtime_.world == this) Queue(*body);
        } else if (auto* collider = component->As<Collider>()) {
            if (collider->runtime_.world == this) Queue(*collider);
        }
    }
}

// --- registration -----------------------------------------------------

void PhysicsWorld::Register(RigidBody& body) {
    if (body.runtime_.world != nullptr) return;
    body.runtime_.world = this;
    body.runtime_.order = nextOrder_++;
    transformChanges_ = &body.GetGame().TransformChanges();
    body.GetTransform().Watch();
    bodies_.push_back(&body);
    stepBodiesStale_ = true;
    CreateBody(body);
    if (body.runtime_.body == nullptr) Queue(body);  // tried again at the sync
    resolveAll_ = true;  // colliders below it now move with it
}

void PhysicsWorld::Unregister(RigidBody& body) {
    if (body.runtime_.world != this) return;
    // The colliders are detached while the Box2D body still exists, then its joints go, and only
    // then the body itself. The next sync finds the colliders a new body.
    for (Collider* collider : colliders_) {
        if (collider->runtime_.rigidBody != &body) continue;
        Detach(*collider);
        collider->runtime_.needsAttach = true;  // static now, or moving with a body further up
        Queue(*collider);
    }
    DisconnectJointsOf(body);
    DestroyBody(body);
    Unqueue(body);
    body.GetTransform().Unwatch();
    body.runtime_.world = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    stepBodiesStale_ = true;
}

uint32_t PhysicsWorld::SerialOf(Collider& collider) {
    // Zero means no serial yet. Unregister does not reset it, so a collider that leaves and comes
    // back is still the same one to the pair filter.
    if (collider.runtime_.serial == 0) collider.runtime_.serial = nextSerial_++;
    return collider.runtime_.serial;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.runtime_.world != nullptr) return;
    collider.runtime_.world = this;
    collider.runtime_.order = nextOrder_++;
    transformChanges_ = &collider.GetGame().TransformChanges();
    collider.GetTransform().Watch();
    SerialOf(collider);
    collider.runtime_.needsAttach = true;  // attached at the next sync, when its siblings are all live
    Queue(collider);
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.runtime_.world != this) return;
    // Leaving the world while enabled on an active object means being destroyed.
    const bool destroyed = collider.Enabled() && collider.Object().ActiveInHierarchy();
    tracker_.Leave(collider, !unloading_);
    Detach(collider);
    // A collider that was only disabled keeps its ignored pairs for its return.
    if (destroyed) ignored_.Forget(collider.runtime_.serial);
    Unqueue(collider);
    collider.GetTransform().Unwatch();
    collider.runtime_.world = nullptr;
    collider.runtime_.needsAttach = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &collider));
}

void PhysicsWorld::Register(HingeJoint& joint) {
    if (joint.runtime_.world != nullptr) return;
    joint.runtime_.world = this;
    joint.runtime_.needsAttach = true;
    joints_.push_back(&joint);
    jointsToVisit_ = true;
}

void PhysicsWorld::Unregister(HingeJoint& joint) {
    if (joint.runtime_.world != this) return;
    Disconnect(joint);
    joint.runtime_.world = nullptr;
    joint.runtime_.needsAttach = false;
    joints_.erase(std::find(joints_.begin(), joints_.end(), &joint));
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    collider.runtime_.shapeDirty = true;
    Queue(collider);
}

void PhysicsWorld::FieldsWritten(RigidBody& body) { Queue(body); }

void PhysicsWorld::FieldsWritten(Collider& collider) { Queue(collider); }

void PhysicsWorld::JointChanged(HingeJoint& joint) { SyncJoint(joint); }

void PhysicsWorld::FieldsWritten(HingeJoint&) { jointsToVisit_ = true; }

// --- pairs and taps ---------------------------------------------------

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // SerialOf also numbers a collider that has not joined the world, so a pair can be ignored in
    // advance.
    ignored_.Set(SerialOf(a), SerialOf(b), ignore);
    // Existing contacts are filtered again at the next step; resumed pairs
    // are looked for again.
    for (Collider* c : {&a, &b}) {
        for (b2Fixture* fixture : c->runtime_.fixtures) fixture->Refilter();
        if (b2Body* body = c->runtime_.body) {
            body->SetTransform(body->GetPosition(), body->GetAngle());
            WakeAround(*body);
        }
    }
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    // A collider without a serial cannot be in any stored pair, and a const one cannot be given a
    // serial here.
    return a.runtime_.serial != 0 && b.runtime_.serial != 0 && ignored_.Ignores(a.runtime_.serial, b.runtime_.serial);
}

namespace {

class PointQuery : public b2QueryCallback {
public:
    PointQuery(const b2Vec2& point, std::vector<Collider*>& hits) : point_(point), hits_(hits) {}

    bool ReportFixture(b2Fixture* fixture) override {
        // The query reports fixtures by their bounding boxes, so the point is tested against the
        // real shape. Returning true continues the query; false would end it at this fixture.
        if (!fixture->TestPoint(point_)) return true;
        auto* collider = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
        // A collider may have several fixtures over the point but is listed once.
        if (collider != nullptr && std::find(hits_.begin(), hits_.end(), collider) == hits_.end())
            hits_.push_back(collider);
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<Collider*>& hits_;
};

}  // namespace

Collider* PhysicsWorld::ColliderAt(const Vec2& worldPoint) {
    if (!IsFinite(worldPoint)) return nullptr;
    // Brings in changes made since the last step, so the tap meets colliders where their
    // transforms are now.
    Sync();
    tapped_.clear();
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    PointQuery query(p, tapped_);
    b2AABB box;
    // The query needs a box, so the point is widened by 0.001 each way: x = 2 searches from 1.999
    // to 2.001.
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&query, box);

    Collider* best = nullptr;
    float bestZ = 0.0f;
    for (Collider* c : tapped_) {
        const float z = c->GetTransform().Position().z;
        // At z -1 and 0, the collider at -1 wins; at equal z, serial 9 beats serial 4.
        if (best == nullptr || z < bestZ || (z == bestZ && c->runtime_.serial > best->runtime_.serial)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

Collider* PhysicsWorld::Tap(const Vec2& worldPoint) {
    Collider* hit = ColliderAt(worldPoint);
    if (hit == nullptr) return nullptr;
    // Handlers may destroy the collider, so after this call hit is only returned, not read.
    hit->GetGame().ForEachLiveBehaviour(hit->Object(), "OnTap", [](Behaviour& b) { b.OnTap(); });
    return hit;
}

}  // namespace lumivar

// Box2D times the parts of every step for its testbed's profile, two clock
// reads a timer, a dozen timers a step; the game never reads the profile.
// These definitions take the place of the library's own (the library calls
// them through its symbol table), so a step reads no clock.
#if defined(__linux__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif
