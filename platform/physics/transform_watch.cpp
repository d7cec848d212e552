/*
 * Compares a transform and its parent chain with an earlier snapshot. Remember records pointers
 * and change counts up to the root, and Check walks the live chain beside that record. Check
 * stores nothing, so a change keeps being reported until Remember runs again.
 */
#include "platform/physics/transform_watch.h"

#include "platform/core/transform.h"

namespace lumivar {

TransformWatch::Change TransformWatch::Check(const Transform& transform) const {
    if (own_.transform != &transform || transform.Parent() != own_.parent) return Change::Reparented;
    Change change = transform.Changes() != own_.changes ? Change::Moved : Change::None;
    const Transform* t = own_.parent;
    for (const Link& link : ancestors_) {
        // The pointer comparison comes first, so t is read only once it matches a recorded
        // ancestor. Recorded ancestors are non-null, so a null t also returns here.
        if (t != link.transform || t->Parent() != link.parent) return Change::Reparented;
        if (t->Changes() != link.changes) change = Change::Moved;
        t = t->Parent();
    }
    return t == nullptr ? change : Change::Reparented;
}

void TransformWatch::Remember(const Transform& transform) {
    own_ = {&transform, transform.Parent(), transform.Changes()};
    ancestors_.clear();
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
        ancestors_.push_back({t, t->Parent(), t->Changes()});
}

}  // namespace lumivar
