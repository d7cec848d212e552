#pragma once

#include <vector>

#include "platform/core/types.h"

namespace lumivar {

class Transform;

// Remembers the local placement of a transform and of each of its ancestors,
// so that the per-step sync can tell with a few comparisons whether anything
// that decides its world placement (its own values, a parent's, the parent
// chain itself) has changed since it last looked. World values are derived
// on demand by the transforms, which is too dear to do for every collider in
// every step.
class TransformWatch {
public:
    enum class Change {
        None,        // the world placement is what it was
        Moved,       // some local position, rotation or scale on the chain changed
        Reparented,  // the chain of parents itself changed
    };

    Change Check(const Transform& transform) const;
    // Takes the current state as the new reference (keeps its capacity).
    void Remember(const Transform& transform);
    void Forget() { links_.clear(); }

private:
    // Compared bit for bit: cheaper than float comparison, and a NaN that
    // stays put reads as unchanged.
    struct Link {
        const Transform* transform;  // the link itself
        const Transform* parent;     // its parent when remembered
        float local[10];             // position, rotation (w, x, y, z), scale
    };
    static void Fill(const Transform& t, float (&local)[10]);
    std::vector<Link> links_;  // from the watched transform up to its root
};

}  // namespace lumivar
