/*
 * Exposes the shadow caster to reflection, and lets code that holds only a collider raise the
 * refresh count of the caster beside it.
 */
#include "platform/render/shadow_caster_2d.h"

#include "platform/core/scene_object.h"

namespace lumivar {

void ShadowCaster2D::Describe(TypeInfo<ShadowCaster2D>& t) {
    t.Field("castsShadows", &ShadowCaster2D::castsShadows);
    t.Operation("RefreshShape", &ShadowCaster2D::RefreshShape);
}

bool RefreshShadowCaster(const Component& collider) {
    ShadowCaster2D* caster = collider.GetComponent<ShadowCaster2D>();
    if (caster == nullptr) return false;
    caster->RefreshShape();
    return true;
}

}  // namespace lumivar
