#include "platform/physics/transform_watch.h"

#include <cstring>

#include "platform/core/transform.h"

namespace lumivar {

void TransformWatch::Fill(const Transform& t, float (&local)[10]) {
    const Vec3& p = t.LocalPosition();
    const Quat& r = t.LocalRotation();
    const Vec3& s = t.LocalScale();
    local[0] = p.x;
    local[1] = p.y;
    local[2] = p.z;
    local[3] = r.w;
    local[4] = r.x;
    local[5] = r.y;
    local[6] = r.z;
    local[7] = s.x;
    local[8] = s.y;
    local[9] = s.z;
}

TransformWatch::Change TransformWatch::Check(const Transform& transform) const {
    if (links_.empty()) return Change::Reparented;
    Change change = Change::None;
    const Transform* t = &transform;
    for (const Link& link : links_) {
        if (t != link.transform || t->Parent() != link.parent) return Change::Reparented;
        float local[10];
        Fill(*t, local);
        if (std::memcmp(local, link.local, sizeof local) != 0) change = Change::Moved;
        t = t->Parent();
    }
    return t == nullptr ? change : Change::Reparented;
}

void TransformWatch::Remember(const Transform& transform) {
    links_.clear();
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        Link& link = links_.emplace_back();
        link.transform = t;
        link.parent = t->Parent();
        Fill(*t, link.local);
    }
}

}  // namespace lumivar
