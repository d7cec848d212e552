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
    void Forget() {
        own_.transform = nullptr;
        ancestors_.clear();
    }

private:
    struct Link {
        const Transform* transform = nullptr;  // the link itself; nullptr: nothing remembered
        const Transform* parent = nullptr;     // its parent when remembered
        uint32_t changes = 0;                  // its Changes() when remembered
    };
    // The watched transform's own link is kept inline: most watched objects
    // sit at the root, and their check then reads nothing but the
    // component and the transform.
    Link own_;
    std::vector<Link> ancestors_;  // from its parent up to the root
};

}  // namespace lumivar
