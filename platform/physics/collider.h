#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/frame2d.h"
#include "platform/physics/transform_watch.h"

class b2Body;
class b2Fixture;

namespace lumivar {

class PhysicsWorld;
class RigidBody;
class ShapeBuilder;

// A collider: a shape that touches other colliders and can be tapped. It
// moves with the nearest RigidBody on its object or its parents; without one
// it is static, and moving its transform (or a parent's) moves it.
//
// Triggers report enter, stay and leave; solid colliders report contact
// begin, continue and end. Events go to the behaviours of the collider's
// object and of its body's object. Disabling the collider, or the object
// going inactive or being destroyed, reports the leave or end of every pair
// it was in, exactly once.
//
// The shape follows the object's scale (a negative scale mirrors it). Set
// the fields through the setters; raw writes (animation curves) are picked
// up at the next physics step.
class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider&) = default;  // a copy carries the scene-set fields

    static void Describe(TypeInfo<Collider>& t);

    // Where the shape sits in the object's local space.
    const Vec2& Offset() const { return offset_; }
    void SetOffset(const Vec2& offset);
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // A solid collider that no trigger sees: a body's second collider (a
    // character's friction foot) then leaves each trigger one enter, not two.
    // Read when the colliders are first paired: set it before they meet.
    bool IgnoresTriggers() const { return ignoreTriggers_; }
    void SetIgnoresTriggers(bool ignore) { ignoreTriggers_ = ignore; }
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with; nullptr for a static collider.
    RigidBody* AttachedBody() const;

    // A world point on the collider, for aiming a tap at it: the shape's
    // centre (for a polygon, the centre of its largest convex piece, which
    // lies inside it even when the outline is concave).
    Vec2 WorldCenter() const;
    // Whether the collider, as Box2D holds it (placed at the last physics
    // step or tap), contains the point. False while it is not in a world
    // (disabled, inactive, on a body whose simulation is off).
    bool OverlapPoint(const Vec2& worldPoint) const;

    // Stops (or resumes) every contact and trigger event between this
    // collider and `other`. Kept until one of them is destroyed.
    void IgnoreCollision(Collider& other, bool ignore = true);

    // Bumped whenever the shape's own fields change, so that a shadow caster
    // or a debug view knows to read the outline again.
    uint32_t ShapeVersion() const { return shapeVersion_; }
    // The outline in world space, one closed loop per path (a circle as a
    // 24-gon). Reuses `out`'s storage.
    void WorldOutlines(std::vector<std::vector<Vec2>>& out) const;

    void OnLiveChanged(bool live) override;
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;
    void OnFieldsWritten() override;

protected:
    // The shapes, in the object's local space with the offset applied.
    virtual void BuildShape(ShapeBuilder& builder) const;
    // The outline carried by `map` (local to world for WorldOutlines).
    virtual void Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const;
    virtual Vec2 LocalCenter() const { return offset_; }
    // Raw-write detection for the subclass's own shape fields.
    virtual bool ShapeFieldsChanged() const { return false; }
    virtual void RememberShapeFields() {}
    virtual void CheckFields(const std::string& where, std::vector<std::string>& errors) const;

    // The shape changed through a setter: rebuilt before the next step.
    void ShapeChanged();
    void LogRefusal(const char* what) const;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    struct Material {
        Vec2 offset{0.0f};
        bool trigger = false;
        float friction = 0.4f;
        float bounciness = 0.0f;
        bool operator==(const Material&) const = default;
    };

    // Runtime state; a copy of the component starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = delete;

        // Read by every step's sync: kept together, next to the fields.
        bool needsAttach = false;           // find its body and make its fixtures before the next step
        bool queued = false;                // to be brought into Box2D at the next sync
        bool shapeDirty = false;            // a setter changed the shape
        bool onBodyObject = false;          // attached to a body on its own object
        uint32_t serial = 0;                // creation order in the world; 0 until first needed
        Material applied;                   // fields the fixtures were made with
        RigidBody* rigidBody = nullptr;     // the body it moves with, while attached to one
        b2Body* body = nullptr;             // the Box2D body its fixtures hang on

        PhysicsWorld* world = nullptr;      // while registered
        uint32_t order = 0;                 // registration order in the world
        b2Body* ownBody = nullptr;          // its own static body when it has no rigid body
        std::vector<b2Fixture*> fixtures;   // one per shape piece
        Affine2 toBody;                     // the map its pieces were built with
        TransformWatch watch;               // the transform when toBody was taken
    };

    Material CurrentMaterial() const { return {offset_, trigger_, friction_, bounciness_}; }

    // Scene-set.
    Vec2 offset_{0.0f};       // shape centre in the object's local space
    bool trigger_ = false;    // a sensor: enter, stay, leave instead of contacts
    bool ignoreTriggers_ = false;  // solid only: triggers never pair with it
    float friction_ = 0.4f;   // 0 or more; two colliders combine as the root of the product
    float bounciness_ = 0.0f; // 0 or more; 0 does not bounce

    uint32_t shapeVersion_ = 0;
    Runtime runtime_;
};

}  // namespace lumivar
