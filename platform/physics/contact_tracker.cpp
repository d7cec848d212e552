/*
 * Turns the touches collected in each physics step into enter, stay and leave events. BeginStep
 * empties the list, FinishStep compares the new touches with the pairs of the last step, and
 * DeliverStep then calls the behaviours. Handlers may remove colliders during delivery, so Leave
 * and Clear blank entries in place instead of erasing them, which keeps the delivery indices
 * valid. Leaves that arise between or during deliveries wait in a queue.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

namespace {

// Sorts by lo, then hi, then solid before trigger. Serials 1 and 2 as a trigger give 2^33 + 4 + 1
// = 8589934597. The shift needs lo to stay below 2^31.
uint64_t PairKey(uint32_t lo, uint32_t hi, bool trigger) {
    return (((static_cast<uint64_t>(lo) << 32) | hi) << 1) | (trigger ? 1u : 0u);
}

}  // namespace

void ContactTracker::BeginStep() { collected_.clear(); }

// Compares place by place, so the same touches in another order count as different. allResting
// means something only when the result is true, as the early returns leave it half computed.
bool ContactTracker::SameOrderAsLastStep(bool& allResting) const {
    allResting = true;
    if (collected_.size() != lastCollected_.size()) return false;
    for (size_t i = 0; i < collected_.size(); ++i) {
        const Touch& now = collected_[i];
        const Touch& last = lastCollected_[i];
        if (now.a != last.a || now.b != last.b || now.trigger != last.trigger) return false;
        allResting &= now.resting;
    }
    return true;
}

// Puts the lower serial first, so that a touch gets the same key whichever way round it was
// reported. With serials 7 and 3 and velocity (2, 0), lo is the collider with serial 3 and the
// stored velocity is (-2, 0).
ContactTracker::Pair ContactTracker::Oriented(const Touch& touch) {
    const bool aFirst = touch.a->runtime_.serial < touch.b->runtime_.serial;
    Collider* lo = aFirst ? touch.a : touch.b;
    Collider* hi = aFirst ? touch.b : touch.a;
    return {PairKey(lo->runtime_.serial, hi->runtime_.serial, touch.trigger), lo, hi, touch.trigger, false,
            touch.resting, touch.point, aFirst ? touch.relativeVelocity : -touch.relativeVelocity};
}

void ContactTracker::SortOrder() {
    const size_t n = collected_.size();
    keys_.resize(n);
    lastOrder_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        keys_[i] = Oriented(collected_[i]).key;
        lastOrder_[i] = static_cast<uint32_t>(i);
    }
    // A pair of colliders may touch through several fixtures: one entry each.
    // Ties broken by position: deterministic, and no buffer to allocate as stable_sort would.
    std::sort(lastOrder_.begin(), lastOrder_.end(), [this](uint32_t a, uint32_t b) {
        return keys_[a] != keys_[b] ? keys_[a] < keys_[b] : a < b;
    });
    // Keeps the first touch collected for each pair: keys 9, 4, 9 sort to indices 1, 0, 2 and
    // leave 1, 0.
    lastOrder_.erase(std::unique(lastOrder_.begin(), lastOrder_.end(),
                                 [this](uint32_t a, uint32_t b) { return keys_[a] == keys_[b]; }),
                     lastOrder_.end());
}

void ContactTracker::Refresh(Pair& pair, const Touch& now) {
    pair.began = false;
    pair.resting = now.resting;
    // A resting pair keeps the point from its last touch that was not resting.
    if (!now.resting) pair.point = now.point;
    pair.relativeVelocity = pair.lo == now.a ? now.relativeVelocity : -now.relativeVelocity;
}

void ContactTracker::FinishStep() {
    ended_.clear();
    touchingDelivered_ = 0;
    endedDelivered_ = 0;
    bool allResting = false;
    const bool sameOrder = SameOrderAsLastStep(allResting);

    // The usual step: nothing began or ended, so the pairs of the last step
    // are refreshed where they stand; when they were all resting already and
    // still are, there is nothing to refresh. Nothing began, so a step of
    // resting pairs has nothing to deliver either: the delivery need not
    // walk them.
    if (sameOrder && !dropped_ && touching_.size() == lastOrder_.size()) {
        // A pair that began at rest leaves quiet_ false, so the next step still walks the list and
        // clears its began mark. Without that walk its enter would be delivered again.
        if (!(allResting && quiet_)) {
            quiet_ = true;
            for (size_t k = 0; k < touching_.size(); ++k) {
                Refresh(touching_[k], collected_[lastOrder_[k]]);
                quiet_ &= touching_[k].resting;
            }
        }
        // Marks the whole list as delivered, so DeliverStep skips it and Leave treats these pairs
        // as heard.
        if (quiet_) touchingDelivered_ = touching_.size();
        lastCollected_.swap(collected_);
        collected_.clear();
        return;
    }

    if (!sameOrder) SortOrder();
    sorted_.clear();
    for (const uint32_t index : lastOrder_) sorted_.push_back(Oriented(collected_[index]));

    size_t i = 0;
    size_t j = 0;
    // Merges two lists sorted by key. With 4 and 9 touching before and 9 and 12 now, 4 ends, 9
    // goes on and 12 begins.
    while (i < touching_.size() || j < sorted_.size()) {
        // Blanked by Leave or Clear, so no end is due here. If the same two colliders touch now,
        // they find no match and begin anew.
        if (i < touching_.size() && touching_[i].lo == nullptr) {
            ++i;
            continue;
        }
        if (j == sorted_.size() || (i < touching_.size() && touching_[i].key < sorted_[j].key)) {
            ended_.push_back(touching_[i++]);
        } else if (i == touching_.size() || sorted_[j].key < touching_[i].key) {
            sorted_[j++].began = true;
        } else {
            Pair& pair = sorted_[j++];
            pair.began = false;
            if (pair.resting) pair.point = touching_[i].point;
            ++i;
        }
    }
    touching_.swap(sorted_);
    lastCollected_.swap(collected_);
    collected_.clear();
    dropped_ = false;
    // A pair that has just begun is not quiet even at rest, because its enter is still to be
    // delivered.
    quiet_ = std::all_of(touching_.begin(), touching_.end(), [](const Pair& p) { return p.resting && !p.began; });
}

void ContactTracker::Leave(Collider& collider, bool report) {
    for (size_t i = 0; i < touching_.size(); ++i) {
        Pair& pair = touching_[i];
        if (pair.lo != &collider && pair.hi != &collider) continue;
        // A begin nobody heard needs no end.
        const bool heard = i < touchingDelivered_ || !pair.began;
        // With touchingDelivered_ at 3, a pair that began at index 5 goes without an event, while
        // one at index 2 gets its leave queued.
        if (report && heard) Queue(pair);
        // Blanking both sides means that if the other collider leaves as well, the pair is not
        // queued twice.
        pair.lo = pair.hi = nullptr;
        // Forces the next FinishStep through the full merge, which removes the blanked entries.
        dropped_ = true;
    }
    // Ends before endedDelivered_ have been sent already. The rest are queued here, since
    // DeliverStep skips blanked entries.
    for (size_t i = endedDelivered_; i < ended_.size(); ++i) {
        Pair& pair = ended_[i];
        if (pair.lo != &collider && pair.hi != &collider) continue;
        if (report) Queue(pair);
        pair.lo = pair.hi = nullptr;
    }
}

void ContactTracker::Clear() {
    // Entries may be mid-delivery: drop them in place.
    for (Pair& pair : touching_) pair.lo = pair.hi = nullptr;
    for (Pair& pair : ended_) pair.lo = pair.hi = nullptr;
    dropped_ = true;
    // If DrainQueue is running, it has already moved its current event out, and its loop stops on
    // the empty queue.
    queue_.clear();
    queueDelivered_ = 0;
}

// Must run while the collider still exists. The event holds Refs, not raw pointers, because it may
// be delivered after the collider has gone.
void ContactTracker::Capture(const Collider& collider, Side& side) {
    SceneObject& object = collider.Object();
    side.collider = collider.SelfRef();
    side.object = object.SelfRef();
    const RigidBody* body = collider.runtime_.rigidBody;
    // Left empty when the body sits on the collider's own object, which would otherwise hear each
    // event twice.
    side.bodyObject = body != nullptr && &body->Object() != &object ? body->Object().SelfRef() : Ref<SceneObject>();
    side.tag = object.Tag();
}

void ContactTracker::Queue(const Pair& pair) {
    QueuedEvent& event = queue_.emplace_back();
    event.trigger = pair.trigger;
    Capture(*pair.lo, event.lo);
    Capture(*pair.hi, event.hi);
}

void ContactTracker::DeliverStep(Game& game) {
    // A call from inside a handler returns at once, and the outer loop carries on. This also keeps
    // lo_ and hi_ from being overwritten while in use.
    if (delivering_) return;
    delivering_ = true;
    DrainQueue(game);

    while (endedDelivered_ < ended_.size()) {
        // The index moves on before the handlers run, so a Leave called from one of them does not
        // queue this end again.
        const Pair& pair = ended_[endedDelivered_++];
        if (pair.lo == nullptr) continue;
        const bool trigger = pair.trigger;
        Capture(*pair.lo, lo_);
        Capture(*pair.hi, hi_);
        Deliver(game, Kind::Leave, trigger, lo_, hi_, Vec2(0.0f), Vec2(0.0f));
        // Leaves caused by the handlers go out before the next pair is looked at.
        DrainQueue(game);
    }
    while (touchingDelivered_ < touching_.size()) {
        const Pair& pair = touching_[touchingDelivered_++];
        // Resting pairs get their enter but no stay events.
        if (pair.lo == nullptr || (pair.resting && !pair.began)) continue;
        const bool trigger = pair.trigger;
        const Kind kind = pair.began ? Kind::Enter : Kind::Stay;
        const Vec2 point = pair.point;
        const Vec2 relative = pair.relativeVelocity;
        Capture(*pair.lo, lo_);
        Capture(*pair.hi, hi_);
        Deliver(game, kind, trigger, lo_, hi_, point, relative);
        DrainQueue(game);
    }
    delivering_ = false;
}

void ContactTracker::DeliverQueued(Game& game) {
    // During a delivery the running loop drains the queue itself.
    if (delivering_ || queue_.empty()) return;
    delivering_ = true;
    DrainQueue(game);
    delivering_ = false;
}

void ContactTracker::DrainQueue(Game& game) {
    if (queue_.empty()) return;
    // Handlers may queue more while we go; each event is moved out first.
    while (queueDelivered_ < queue_.size()) {
        QueuedEvent event = std::move(queue_[queueDelivered_++]);
        Deliver(game, Kind::Leave, event.trigger, event.lo, event.hi, Vec2(0.0f), Vec2(0.0f));
    }
    queue_.clear();
    queueDelivered_ = 0;
}

void ContactTracker::Deliver(Game& game, Kind kind, bool trigger, const Side& lo, const Side& hi, const Vec2& point,
                             const Vec2& relativeVelocity) {
    DeliverTo(game, kind, trigger, lo, hi, point, relativeVelocity);
    // The second side hears the same event with the roles swapped and the velocity reversed.
    DeliverTo(game, kind, trigger, hi, lo, point, -relativeVelocity);
}

void ContactTracker::DeliverTo(Game& game, Kind kind, bool trigger, const Side& receiver, const Side& other,
                               const Vec2& point, const Vec2& relativeVelocity) {
    Collision collision;
    collision.collider = other.collider;
    collision.object = other.object;
    collision.tag = other.tag;
    collision.point = point;
    collision.relativeVelocity = relativeVelocity;

    auto deliver = [&](SceneObject& object) {
        switch (kind) {
            case Kind::Enter:
                if (trigger)
                    game.ForEachEventReceiver(object, "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(collision); });
                else
                    game.ForEachEventReceiver(object, "OnContactBegin", [&](Behaviour& b) { b.OnContactBegin(collision); });
                break;
            case Kind::Stay:
                if (trigger)
                    game.ForEachEventReceiver(object, "OnTriggerStay", [&](Behaviour& b) { b.OnTriggerStay(collision); });
                else
                    game.ForEachEventReceiver(object, "OnContactContinue",
                                              [&](Behaviour& b) { b.OnContactContinue(collision); });
                break;
            case Kind::Leave:
                if (trigger)
                    game.ForEachEventReceiver(object, "OnTriggerLeave", [&](Behaviour& b) { b.OnTriggerLeave(collision); });
                else
                    game.ForEachEventReceiver(object, "OnContactEnd", [&](Behaviour& b) { b.OnContactEnd(collision); });
                break;
        }
    };
    // The two objects are looked up one after the other, as handlers on the first may affect
    // whether the second can still be found.
    if (SceneObject* object = receiver.object.Get()) deliver(*object);
    if (SceneObject* body = receiver.bodyObject.Get()) deliver(*body);
}

size_t ContactTracker::TouchingCount() const {
    // Blanked entries stay in the list until the next full merge, so its size could be too high.
    return static_cast<size_t>(
        std::count_if(touching_.begin(), touching_.end(), [](const Pair& p) { return p.lo != nullptr; }));
}

bool ContactTracker::IsTouching(const Collider& a, const Collider& b) const {
    return std::any_of(touching_.begin(), touching_.end(), [&](const Pair& p) {
        // Pairs are stored by serial, so both orders are tried and callers may pass the colliders
        // either way round.
        return (p.lo == &a && p.hi == &b) || (p.lo == &b && p.hi == &a);
    });
}

}  // namespace lumivar
