#pragma once

#include <cstdint>
#include <vector>

namespace lumivar {

class Transform;

// Remembers a transform and each of its ancestors with their change counts,
// so that the per-step sync can tell with a few comparisons whether anything
// that decides its world placement (its own values, a parent's, the parent
// chain itself) may have changed since it last looked. World values are
// derived on demand by the transforms, which is too dear to do for every
// collider in every step.
class TransformWatch {
public:
    enum class Change {
        None,        // the world placement is what it was
        Moved,       // some local position, rotation or scale on the chain was written
        Reparented,  // the chain of parents itself changed
    };

    Change Check(const Transform& transform) const;
    // Takes the current state as the new reference (keeps its capacity).
    void Remember(const Transform& transform);
    void Forget() { links_.clear(); }

private:
    struct Link {
        const Transform* transform;  // the link itself
        const Transform* parent;     // its parent when remembered
        uint32_t changes;            // its Changes() when remembered
    };
    std::vector<Link> links_;  // from the watched transform up to its root
};

}  // namespace lumivar
