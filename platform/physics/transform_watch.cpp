#include "platform/physics/transform_watch.h"

#include "platform/core/transform.h"

namespace lumivar {

TransformWatch::Change TransformWatch::Check(const Transform& transform) const {
    if (links_.empty()) return Change::Reparented;
    Change change = Change::None;
    const Transform* t = &transform;
    for (const Link& link : links_) {
        if (t != link.transform || t->Parent() != link.parent) return Change::Reparented;
        if (t->Changes() != link.changes) change = Change::Moved;
        t = t->Parent();
    }
    return t == nullptr ? change : Change::Reparented;
}

void TransformWatch::Remember(const Transform& transform) {
    links_.clear();
    for (const Transform* t = &transform; t != nullptr; t = t->Parent())
        links_.push_back({t, t->Parent(), t->Changes()});
}

}  // namespace lumivar
