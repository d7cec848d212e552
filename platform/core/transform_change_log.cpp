/*
 * Lists changed transforms by Ref, with a mark on each against double entries.
 */
#include "platform/core/transform_change_log.h"

#include "platform/core/scene_object.h"

namespace lumivar {

void TransformChangeLog::Add(Transform& transform) {
    // Leaves the mark unset, so the next write after muting still gets listed.
    if (muted_ > 0) return;
    transform.listed_ = true;
    changed_.push_back(transform.Object().SelfRef());
}

Transform* TransformChangeLog::Take(const Ref<SceneObject>& object) {
    SceneObject* target = object.Get();
    if (target == nullptr) return nullptr;
    Transform& transform = target->GetTransform();
    transform.listed_ = false;
    return &transform;
}

}  // namespace lumivar
