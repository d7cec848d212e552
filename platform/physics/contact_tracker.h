#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/types.h"

namespace lumivar {

class Collider;
class Game;
class SceneObject;

// Turns "which collider pairs touch after this step" into events.
//
// Enter, stay and leave (begin, continue, end) are all derived from the set
// of touching pairs: after each step the world lists every touching pair
// (Box2D's contacts plus the kinematic overlaps it tests itself); the pairs
// new since the last step begin, the ones still there continue, the missing
// ones end. Deriving them from the set rather than from Box2D's listener
// keeps fixture rebuilds and body type changes, which make Box2D drop and
// remake contacts, from reporting an end and a begin for a pair that never
// stopped touching.
//
// A pair whose two bodies are both asleep after the step (a static body
// counts as asleep) stays in the set but reports no stay or continue: Box2D
// does not even look at such a pair, so nothing about it can have changed,
// and a level full of resting props would otherwise pay for an event per
// prop per step. Its begin and end are still reported exactly, and the
// continues resume with the first step in which either body is awake.
//
// Order: a step's ends first, then its begins and continues, each in the
// order of (older collider, newer collider) creation. A collider leaving the
// world (disabled, inactive, destroyed, its body's simulation off) ends its
// pairs at once: the events wait in a queue that is delivered right after
// the event being delivered, or at the next delivery point (the next step,
// or the end of the frame). A pair whose begin was not yet delivered when
// one side left reports nothing at all.
class ContactTracker {
public:
    // --- after each step
    void BeginStep();
    // Inline: called for every touching pair of every step.
    void AddTouching(Collider& a, Collider& b, bool trigger, const Vec2& point, const Vec2& velocityA,
                     const Vec2& velocityB) {
        collected_.push_back({&a, &b, trigger, false, trigger ? Vec2(0.0f) : point,
                              trigger ? Vec2(0.0f) : velocityB - velocityA});
    }
    // A pair whose bodies are both asleep: it touches on, silently. A
    // contact keeps the point of the last step and no relative velocity.
    void AddResting(Collider& a, Collider& b, bool trigger) {
        collected_.push_back({&a, &b, trigger, true, Vec2(0.0f), Vec2(0.0f)});
    }
    void FinishStep();

    // A collider leaves the world: its pairs end (reported unless `report` is false).
    void Leave(Collider& collider, bool report);
    // Forgets every pair without reporting (a scene going away).
    void Clear();

    // The events of the last step, after any queued ones.
    void DeliverStep(Game& game);
    // Queued leave and end events only.
    void DeliverQueued(Game& game);

    size_t TouchingCount() const;
    bool IsTouching(const Collider& a, const Collider& b) const;

private:
    enum class Kind : uint8_t { Enter, Stay, Leave };

    // A touching pair as gathered, in Box2D's order and orientation; its key
    // is worked out only when the set of pairs changed.
    struct Touch {
        Collider* a;
        Collider* b;
        bool trigger;
        bool resting;
        Vec2 point;
        Vec2 relativeVelocity;  // b's velocity at the point relative to a's
    };

    struct Pair {
        uint64_t key;         // older serial, newer serial, trigger bit: sorts by creation order
        Collider* lo;         // the older collider; nullptr once the pair was dropped
        Collider* hi;
        bool trigger;
        bool began;           // new in the last step
        bool resting;         // both bodies asleep: no stay or continue; the point is the last step's
        Vec2 point;           // contact point in world space (contacts only)
        Vec2 relativeVelocity;  // hi's velocity at the point relative to lo's
    };

    // One side of an event, captured so the event stays deliverable after
    // either collider is gone.
    struct Side {
        Ref<Component> collider;
        Ref<SceneObject> object;
        Ref<SceneObject> bodyObject;  // the rigid body's object, when not the collider's own
        std::string tag;
    };

    struct QueuedEvent {
        bool trigger = false;
        Side lo, hi;
    };

    static void Capture(const Collider& collider, Side& side);
    void Queue(const Pair& pair);
    void Deliver(Game& game, Kind kind, bool trigger, const Side& lo, const Side& hi, const Vec2& point,
                 const Vec2& relativeVelocity);
    static void DeliverTo(Game& game, Kind kind, bool trigger, const Side& receiver, const Side& other,
                          const Vec2& point, const Vec2& relativeVelocity);
    void DrainQueue(Game& game);

    bool SameOrderAsLastStep(bool& allResting) const;
    void SortOrder();  // lastOrder_ from collected_
    static Pair Oriented(const Touch& touch);
    // A pair still touching takes this step's state.
    static void Refresh(Pair& pair, const Touch& now);

    std::vector<Pair> touching_;    // sorted by key: the pairs touching after the last step
    std::vector<Touch> collected_;  // being collected for the next set, in Box2D's order
    std::vector<Pair> sorted_;      // collected_ sorted by key, one entry per key
    // Box2D's contact list keeps its order while nothing begins or ends, so
    // the last step's list and its sorting are kept to be reused. Comparing
    // the colliders themselves rather than their keys spares reading every
    // collider of a level at rest: a collider that leaves the world with
    // pairs forces the full merge, so a reused address is never mistaken
    // for the collider that had it.
    std::vector<Touch> lastCollected_;
    std::vector<uint32_t> lastOrder_;  // sorted_[k] = collected_[lastOrder_[k]]
    std::vector<uint64_t> keys_;       // scratch for SortOrder
    bool dropped_ = false;          // some entry of touching_ was dropped since the last step
    bool quiet_ = true;             // every entry of touching_ is resting, none began: none reports
    std::vector<Pair> ended_;       // in touching_ before the last step, gone after it
    size_t touchingDelivered_ = 0;  // how many of touching_ have had their event delivered
    size_t endedDelivered_ = 0;

    std::vector<QueuedEvent> queue_;
    size_t queueDelivered_ = 0;
    bool delivering_ = false;
    Side lo_, hi_;  // the event being delivered, captured
};

}  // namespace lumivar
