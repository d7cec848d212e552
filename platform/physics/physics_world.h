#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/types.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/shape_builder.h"

class b2Body;
class b2World;

namespace lumivar {

class Collider;
class Game;
class HingeJoint;
class RigidBody;
class SceneObject;
class Transform;
class TransformChangeLog;

// The game's 2D physics: one Box2D world per scene, stepped by the frame
// loop on the fixed delta, and the adapter between it and the components.
//
// Each step: (1) the components are brought into Box2D: bodies, colliders
// and joints that joined, field changes, bodies whose transform was set
// directly (a teleport, velocity kept), static colliders moved with their
// transform, shapes changed by scale or by a rewritten path; (2) Box2D steps;
// (3) dynamic and moving kinematic bodies write their position and z
// rotation back to their transforms; (4) the touching pairs are gathered and
// turned into events, delivered by DeliverPhysicsEvents (see ContactTracker).
//
// A world of resting bodies costs little more than Box2D's own step: (1)
// visits only what told the world it changed: bodies and colliders whose
// transforms (or their parents) were written, as the game's
// TransformChangeLog lists them; components whose fields were written, by
// their setters or through OnFieldsWritten; and the kinematic followers.
// (3) visits only the bodies awake before or after the step, and the
// write-back is no news to the world itself. Joints are visited only while
// one waits to connect or after raw writes to one's fields.
//
// A kinematic body whose transform is moved (by a clip, a script or its
// parent) is not teleported like the others but follows its transform by
// velocity, so that a character standing on a lift rides it, carried by the
// contact (see kinematic_follow.cpp). Moves farther than a step can make are
// teleports.
//
// Box2D makes no contact between two bodies neither of which is dynamic, so
// the world tests trigger overlaps of kinematic bodies' colliders against
// static and kinematic colliders itself (lava moved by a clip meeting a
// static trigger).
//
// Add it to the game before creating objects with physics components;
// components that go live without a PhysicsWorld in the game stay outside
// physics. Objects kept across a scene load keep their bodies, with their
// velocities, in the next scene's world.
class PhysicsWorld : public EngineModule {
public:
    static constexpr float kDefaultGravityY = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Simulate(Game& game, float dt) override;
    void DeliverPhysicsEvents(Game& game) override;
    void EndOfFrame(Game& game) override;
    void SceneUnloading(Game& game) override;
    void SceneLoaded(Game& game) override;

    // Each scene starts with (0, -9.81).
    Vec2 Gravity() const;
    void SetGravity(const Vec2& gravity);

    // Box2D lets bodies at rest fall asleep (and skips them) unless told not
    // to; benchmarks and debugging turn it off. Kept across scene loads.
    bool SleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);

    // The topmost enabled collider containing the world point, or nullptr.
    // Topmost: the smallest z of the collider's object's world position (the
    // camera looks down +z from negative z, so smaller z is nearer); between
    // equal z, the collider created last, as it is drawn over the older ones.
    // Triggers count; disabled colliders, inactive objects and bodies whose
    // simulation is off do not.
    Collider* ColliderAt(const Vec2& worldPoint);
    // A tap at the world point: OnTap goes to the live behaviours of the
    // topmost collider's object. Returns that collider, or nullptr when the
    // tap hit none; a handler may have destroyed it by the time this returns.
    Collider* Tap(const Vec2& worldPoint);

    // Stops or resumes every event between two colliders; kept until one of
    // them is destroyed. A pair touching when it becomes ignored ends at the
    // next step.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // Pairs touching after the last step (triggers and contacts).
    size_t TouchingPairCount() const { return tracker_.TouchingCount(); }
    bool IsTouching(const Collider& a, const Collider& b) const { return tracker_.IsTouching(a, b); }
    unsigned long long StepCount() const { return steps_; }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }

    // Brings Box2D up to date with the components; every step starts with
    // it, taps call it too.
    void Sync();

    // --- plumbing for the components ---------------------------------
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(HingeJoint& joint);
    void Unregister(HingeJoint& joint);
    void ApplyBodyFields(RigidBody& body);  // a setter changed the body's fields
    void FieldsWritten(RigidBody& body);    // raw writes: carried over at the next sync
    void FieldsWritten(Collider& collider);
    void FieldsWritten(HingeJoint& joint);
    void ShapeChanged(Collider& collider);  // a setter changed the shape
    void JointChanged(HingeJoint& joint);   // a setter changed the hinge
    uint32_t SerialOf(Collider& collider);  // gives it one on first need

private:
    class Filter;

    // world
    void CreateWorld(const Vec2& gravity);
    void RebuildWorld();

    // what the next sync visits
    void Queue(RigidBody& body);
    void Queue(Collider& collider);
    void Unqueue(RigidBody& body);
    void Unqueue(Collider& collider);
    void QueueWatched(const Transform& transform);  // the bodies and colliders it and its descendants carry
    void QueueWatchedBelow(const Transform& transform);
    void QueueComponentsOf(const SceneObject& object);
    void EndSync();

    // the step's write-back (body_sync.cpp)
    void NoteAwakeBodies();
    void WriteBackMoved();

    // bodies (body_sync.cpp)
    void CreateBody(RigidBody& body);
    void DestroyBody(RigidBody& body);
    void ApplyMass(RigidBody& body);
    void MarkMassDirty(RigidBody& body);  // a collider of it changed: mass set again at the end of the sync
    void SyncBodyPose(RigidBody& body);
    void WriteBack(RigidBody& body);

    // kinematic bodies following their transforms (kinematic_follow.cpp)
    bool FollowTransform(RigidBody& body, const Pose2& pose);
    void StopFollowing(RigidBody& body);
    void EndFollowSteps();
    void SampleFollowers(double time);
    void ReportBodyLeft(RigidBody& body, bool report);
    void WakeAround(b2Body& body);

    // colliders (collider_sync.cpp)
    RigidBody* FindBody(const Collider& collider) const;
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void SyncCollider(Collider& collider);
    void BuildFixtures(Collider& collider, const Affine2& toBody);
    void ReplaceFixtures(Collider& collider);
    bool ReshapeFixtures(Collider& collider);
    void AfterShapeChange(Collider& collider);
    static bool MaterialChanged(const Collider& collider);

    // joints (joint_sync.cpp)
    void Connect(HingeJoint& joint);
    void Disconnect(HingeJoint& joint);
    void SyncJoint(HingeJoint& joint);
    void DisconnectJointsOf(const RigidBody& body);

    // events (step_events.cpp)
    void GatherTouching();
    void GatherKinematicOverlaps();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    b2Body* ground_ = nullptr;  // the world's fixed point for hinges without a connected body

    std::vector<RigidBody*> bodies_;      // registered, in registration order
    std::vector<Collider*> colliders_;    // registered, in registration order
    std::vector<HingeJoint*> joints_;     // registered, in registration order
    bool jointsToVisit_ = false;          // one waits to connect or had its fields written
    TransformChangeLog* transformChanges_ = nullptr;  // the game's, from the first registration
    uint32_t nextOrder_ = 1;              // registration order of bodies and colliders
    std::vector<RigidBody*> bodyQueue_;   // to be visited by the next sync
    std::vector<Collider*> colliderQueue_;
    std::vector<RigidBody*> massQueue_;   // massDirty bodies: the sync ends by setting their masses
    bool resolveAll_ = false;             // a body joined: every collider looks for its body again
    // Box2D's body of each of bodies_, and whether it was awake before the step.
    std::vector<b2Body*> stepBodies_;
    std::vector<uint8_t> awakeBefore_;
    bool stepBodiesStale_ = true;         // a body joined, left or was made again
    size_t kinematicBodies_ = 0;          // in the world before the running step
    std::vector<RigidBody*> followers_;   // kinematic bodies following their transforms
    double stepEnd_ = 0.0;                // the physics time at the end of the running step
    uint32_t nextSerial_ = 1;

    std::vector<Collider*> tapped_;       // scratch for point queries
    PairFilter ignored_;
    ContactTracker tracker_;
    ShapeBuilder builder_;
    bool sleepingAllowed_ = true;
    bool unloading_ = false;  // between SceneUnloading and SceneLoaded: nothing is reported
    unsigned long long steps_ = 0;
};

}  // namespace lumivar
