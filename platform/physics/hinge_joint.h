#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class b2Joint;

namespace lumivar {

class PhysicsWorld;
class RigidBody;

// Pins the RigidBody on its own object to `connectedBody` (or, without one,
// to a fixed point of the world) at one point, around which both may turn.
// A disabled hinge stops constraining at once; enabling it again pins the
// bodies where they then are, using the same anchors.
class HingeJoint : public Behaviour {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;  // a copy carries the scene-set fields

    static void Describe(TypeInfo<HingeJoint>& t);

    const Ref<RigidBody>& ConnectedBody() const { return connectedBody_; }
    void SetConnectedBody(Ref<RigidBody> body);
    // The pin in the own object's local space.
    const Vec2& Anchor() const { return anchor_; }
    void SetAnchor(const Vec2& anchor);
    // The pin in the connected object's local space (in world space without
    // a connected body). Ignored while autoConfigureConnectedAnchor is set:
    // then the pin is wherever the anchor is when the hinge connects.
    const Vec2& ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vec2& anchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // Limits on the hinge angle: the own body's turn relative to the
    // connected one since the hinge connected, in degrees, counter-clockwise.
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float LowerAngle() const { return lowerAngle_; }
    float UpperAngle() const { return upperAngle_; }
    // lower <= upper; other pairs are refused with a line in the debug log.
    void SetLimits(float lowerDegrees, float upperDegrees);

    // Whether the hinge is holding its bodies right now (enabled, both bodies simulated).
    bool IsConnected() const { return runtime_.joint != nullptr; }
    // The current hinge angle in degrees; 0 while not connected.
    float JointAngle() const;

    void OnLiveChanged(bool live) override;
    void OnFieldsWritten() override;  // carried over at the next sync
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;

private:
    friend class PhysicsWorld;

    struct Applied {
        Ref<RigidBody> connectedBody;
        Vec2 anchor{0.0f};
        Vec2 connectedAnchor{0.0f};
        bool autoConfigure = true;
        bool enableCollision = false;
        bool useLimits = false;
        float lowerAngle = 0.0f;
        float upperAngle = 0.0f;
    };

    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = delete;

        PhysicsWorld* world = nullptr;  // while registered
        b2Joint* joint = nullptr;       // while connected
        Applied applied;                // the fields the joint was made with
        bool needsAttach = false;       // connect before the next step
        bool reportedMissingBody = false;
    };

    void Changed();

    // Scene-set.
    Ref<RigidBody> connectedBody_;              // empty: pinned to the world
    Vec2 anchor_{0.0f};                         // own local space
    Vec2 connectedAnchor_{0.0f};                // connected local space, or world
    bool autoConfigureConnectedAnchor_ = true;  // take the connected anchor from the anchor on connecting
    bool enableCollision_ = false;              // whether the two bodies still collide
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;                   // degrees
    float upperAngle_ = 0.0f;                   // degrees

    Runtime runtime_;
};

}  // namespace lumivar
