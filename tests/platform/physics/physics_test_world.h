/*
 * Gives the physics tests a running game with a physics world, short calls that build scenes, and
 * a component that records events. A test creates its objects, attaches a log where it wants to
 * listen, advances time with Steps and then reads positions or log entries. The world stamps its
 * step count on the entries, which lets a test tell apart events of the same kind from different
 * steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/test_game.h"

namespace lumivar::physics_test {

// Writes down every physics event it gets, with the step it came in.
class EventLog : public Behaviour {
public:
    struct Entry {
        // The world's StepCount at the moment the event arrived.
        unsigned long long step;
        std::string kind;   // "TriggerEnter", ..., "ContactEnd", "Tap"
        std::string other;  // the other object's name, or "<gone>" when it was destroyed
        std::string tag;
    };

    // Set by PhysicsTest::Log. A log added by hand works without it, but its entries then all
    // carry step 0.
    PhysicsWorld* world = nullptr;
    std::vector<Entry> entries;

    int Count(const std::string& kind) const {
        int n = 0;
        // The comparison counts as 0 or 1, so the sum is the number of matching entries.
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    int CountIn(const std::string& kind, unsigned long long step) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind && e.step == step;
        return n;
    }
    // The pointer leads into `entries`, so the next recorded event may invalidate it; read it
    // before stepping on.
    const Entry* First(const std::string& kind) const {
        for (const Entry& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Entry& e : entries) kinds.push_back(e.kind);
        return kinds;
    }

    void OnTriggerEnter(const Collision& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(const Collision& c) override { Note("TriggerStay", c); }
    void OnTriggerLeave(const Collision& c) override { Note("TriggerLeave", c); }
    void OnContactBegin(const Collision& c) override { Note("ContactBegin", c); }
    void OnContactContinue(const Collision& c) override { Note("ContactContinue", c); }
    void OnContactEnd(const Collision& c) override { Note("ContactEnd", c); }
    // A tap has no second object, so the name and tag stay empty.
    void OnTap() override { entries.push_back({Step(), "Tap", "", ""}); }

private:
    unsigned long long Step() const { return world != nullptr ? world->StepCount() : 0; }
    void Note(const char* kind, const Collision& c) {
        // The name is copied now rather than looked up later, so an entry stays readable after the
        // other object has been destroyed.
        const SceneObject* other = c.object.Get();
        entries.push_back({Step(), kind, other != nullptr ? other->Name() : "<gone>", std::string(c.tag)});
    }
};

// A game with a physics world and helpers to build small scenes in code.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(game.AddModule(std::make_unique<PhysicsWorld>())) { RegisterPhysicsTypes(game.Types()); }

    // One frame of exactly one physics step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) game.RunFrame(Time::kFixedDeltaTime);
    }
    // A frame too short for a physics step.
    void FrameWithoutStep() { game.RunFrame(0.001); }

    SceneObject& Object(const std::string& name, const Vec2& position, SceneObject* parent = nullptr) {
        SceneObject& object = game.CreateObject(name, parent);
        // The position is in world space even under a parent, because it is set after the parent
        // is attached: a child put at (5, 3) under a parent at (5, 0) stands at (5, 3), not (10,
        // 3).
        object.GetTransform().SetPosition(Vec3(position, 0.0f));
        return object;
    }

    BoxCollider& Box(SceneObject& object, const Vec2& size, bool trigger = false) {
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    RigidBody& Body(SceneObject& object, BodyType type = BodyType::Dynamic, float mass = 1.0f) {
        RigidBody& body = object.AddComponent<RigidBody>();
        body.SetBodyType(type);
        body.SetMass(mass);
        return body;
    }

    EventLog& Log(SceneObject& object) {
        EventLog& log = object.AddComponent<EventLog>();
        log.world = &world;
        return log;
    }

    // A static floor whose top is at y = 0.
    SceneObject& Ground(float width = 40.0f) {
        // The box is 1 high, so a centre at -0.5 puts its top at 0, and a unit crate rests on it
        // with its centre at 0.5. It gets no RigidBody.
        SceneObject& ground = Object("Ground", Vec2(0.0f, -0.5f));
        ground.SetTag("Ground");
        Box(ground, Vec2(width, 1.0f));
        return ground;
    }

    // A dynamic unit box with its centre at `position`.
    SceneObject& Crate(const std::string& name, const Vec2& position, float mass = 1.0f) {
        SceneObject& crate = Object(name, position);
        Box(crate, Vec2(1.0f));
        Body(crate, BodyType::Dynamic, mass);
        return crate;
    }

    Vec2 PositionOf(const SceneObject& object) const {
        const Vec3 p = object.GetTransform().Position();
        return {p.x, p.y};
    }

    // Steps until the log has an entry of `kind`, at most `limit` steps.
    bool StepUntil(const EventLog& log, const std::string& kind, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            // Checked before stepping, so an entry that is already there costs no step.
            if (log.Count(kind) > 0) return true;
            Steps(1);
        }
        // The last step may have brought the event, after the loop's own check.
        return log.Count(kind) > 0;
    }

    // Must stay declared before `world`: members are initialised in this order, and `world` refers
    // to the module that the constructor adds to `game`.
    testing::TestGame game;
    PhysicsWorld& world;
};

}  // namespace lumivar::physics_test
