#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/frame2d.h"
#include "platform/physics/transform_watch.h"

class b2Body;

namespace lumivar {

class PhysicsWorld;

enum class BodyType : int {
    Dynamic,    // moved by gravity, forces, impulses and contacts
    Kinematic,  // moved only by its velocity and its transform; pushes dynamic bodies
    Static,     // never moves by itself
};

// A 2D rigid body on Box2D. The colliders on its object and on its children
// (down to the next body) move with it. While the body is simulated, Box2D
// owns its placement: after each step the world writes the position and the
// z rotation back into the transform; setting the transform directly between
// steps teleports the body there, keeping its velocity. A kinematic body
// instead follows its transform by velocity over the next step (a lift on a
// clip carries its rider), unless the move is too far for one step.
//
// Every call works whether or not the body is in a world yet (an object not
// yet activated, a game without a PhysicsWorld): the state waits in the
// component and goes into Box2D when the body does.
class RigidBody : public Component {
public:
    RigidBody() = default;
    RigidBody(const RigidBody&) = default;  // a copy carries the scene-set fields, at rest

    static void Describe(TypeInfo<RigidBody>& t);

    BodyType GetBodyType() const { return bodyType_; }
    // Changing the type keeps the body's contacts running: no end and begin
    // is reported for a pair that stays touching.
    void SetBodyType(BodyType type);
    // The same by name ("Dynamic", "Kinematic", "Static"), for clip events:
    // the opening's fall hands the character back to gravity this way. An
    // unknown name changes nothing (a line in the debug log).
    void SetBodyTypeNamed(const std::string& name);
    bool IsDynamic() const { return bodyType_ == BodyType::Dynamic; }
    bool IsKinematic() const { return bodyType_ == BodyType::Kinematic; }

    // The simulation switch. Off, the body and its colliders are out of the
    // world: nothing moves it, nothing touches or taps it, and every pair it
    // was in reports its leave or end at once.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World units per second. A static body's velocity is always zero.
    // Box2D moves a body at most 2 units a step: 100 units per second at the
    // fixed delta; faster velocities are cut to that in the step.
    Vec2 Velocity() const;
    void SetVelocity(const Vec2& velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // An instantaneous change of momentum in world axes at the centre of
    // mass: the velocity changes by impulse / mass at once. Dynamic bodies only.
    void AddImpulse(const Vec2& impulse);
    // A force in world axes at the centre of mass, acting over the next step
    // (forces added between steps add up). Dynamic bodies only.
    void AddForce(const Vec2& force);
    void AddTorque(float torque);

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Mass() const { return mass_; }
    // Above zero; other values are refused with a line in the debug log.
    void SetMass(float mass);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    // Where Box2D has the body: its origin in world space and its angle in
    // degrees; the transform's while the body is not in a world.
    Vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;
    void WakeUp();
    // Stops the body and lets it sleep until a touch, a push or a joint
    // change wakes it, as a body Box2D finds at rest.
    void PutToSleep();
    // In a world and taking part in the simulation.
    bool InWorld() const { return runtime_.body != nullptr; }

    void OnLiveChanged(bool live) override;
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;
    void OnFieldsWritten() override;

private:
    friend class PhysicsWorld;

    // What Box2D was last told, so raw writes to the fields (an animation
    // curve setting the body type) are carried over at the next step.
    struct Applied {
        BodyType bodyType = BodyType::Dynamic;
        bool simulated = true;
        float mass = 1.0f;
        float gravityScale = 1.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.05f;
        bool fixedRotation = false;
    };

    // Runtime state; a copy of the component starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = delete;

        PhysicsWorld* world = nullptr;   // while registered
        b2Body* body = nullptr;          // while in the world
        uint32_t order = 0;              // registration order in the world
        bool queued = false;             // to be brought into Box2D at the next sync
        Applied applied;
        TransformWatch watch;            // the transform as last synced with Box2D
        Pose2 synced;                    // the transform's pose at that time, which Box2D has between steps
        // Following the transform by velocity (kinematic bodies; see kinematic_follow.cpp).
        bool following = false;          // listed in the world's followers
        bool carried = false;            // the running step moves it by a follow velocity
        bool settling = false;           // that step aims at the transform's pose itself
        Vec2 ownVelocity{0.0f};          // its velocities before the step, given back after it
        float ownAngularVelocity = 0.0f;
        Pose2 sampledPose;               // the transform's pose at the end of the last frame
        double sampledAt = -1.0;         // that frame's game time; below 0: not sampled yet
        Vec2 frameVelocity{0.0f};        // how fast the transform moved between the last two frames
        float frameTurnRate = 0.0f;      // radians per second
        bool massDirty = false;          // colliders changed: mass and inertia to be set again
        bool placementChanged = false;   // the running sync found the transform changed by someone else
        bool reportedBadPlacement = false;
        // Kept while outside a world (and carried across a world's rebuild).
        Vec2 velocity{0.0f};
        float angularVelocity = 0.0f;    // radians per second
        Vec2 pendingForce{0.0f};
        float pendingTorque = 0.0f;
    };

    bool RefuseUnless(bool ok, const char* what) const;
    void ApplyFields();

    // Scene-set.
    BodyType bodyType_ = BodyType::Dynamic;  // see BodyType
    float mass_ = 1.0f;                      // kilograms, above zero; colliders only shape the inertia
    float gravityScale_ = 1.0f;              // times the world's gravity
    bool simulated_ = true;                  // the simulation switch
    float linearDamping_ = 0.0f;             // 0 or more: velocity lost per second, roughly
    float angularDamping_ = 0.05f;           // 0 or more
    bool fixedRotation_ = false;             // the body never turns

    Runtime runtime_;
};

}  // namespace lumivar
