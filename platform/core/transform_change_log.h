#pragma once

#include <vector>

#include "platform/core/handle.h"

namespace lumivar {

class SceneObject;
class Transform;

// The watched transforms written since the last drain (see Transform::Watch).
// A system that mirrors world placements (the physics) reads this instead of
// looking at every transform it mirrors each step, so what does not move
// costs it nothing. A transform is listed once until the next drain; one
// destroyed meanwhile drops out.
class TransformChangeLog {
public:
    // Called by a watched transform at its first write after a drain.
    void Add(Transform& transform);
    bool Empty() const { return changed_.empty(); }

    // Calls `visit(Transform&)` for each listed transform still alive and
    // empties the list; what is written during the visit waits for the next.
    template <typename Visit>
    void Drain(Visit&& visit);

    // Writes made while muted are not listed: the physics writing its own
    // results back into the transforms is no news to it.
    class Mute {
    public:
        explicit Mute(TransformChangeLog& log) : log_(log) { ++log_.muted_; }
        ~Mute() { --log_.muted_; }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        TransformChangeLog& log_;
    };

private:
    static Transform* Take(const Ref<SceneObject>& object);  // clears its listed mark; nullptr when gone

    std::vector<Ref<SceneObject>> changed_;
    std::vector<Ref<SceneObject>> draining_;  // kept for its capacity
    int muted_ = 0;
};

template <typename Visit>
void TransformChangeLog::Drain(Visit&& visit) {
    draining_.swap(changed_);
    for (const Ref<SceneObject>& object : draining_)
        if (Transform* transform = Take(object)) visit(*transform);
    draining_.clear();
}

}  // namespace lumivar
