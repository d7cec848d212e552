#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace lumivar {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Operation("SetAlpha", &CanvasGroup::SetAlpha);
    t.Operation("SetInteractable", &CanvasGroup::SetInteractable);
    t.Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void CanvasGroup::SetAlpha(float value) {
    // std::clamp would let a NaN through, since every comparison with it is false, so the old
    // alpha is kept.
    if (std::isnan(value)) return;
    alpha = std::clamp(value, 0.0f, 1.0f);
}

GroupEffect GroupEffectAt(const SceneObject& object) {
    GroupEffect effect;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const SceneObject& o = t->Object();
        for (const auto& component : o.Components()) {
            const auto* group = component->As<CanvasGroup>();
            if (group == nullptr || !group->IsLive()) continue;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            effect.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
    }
    return effect;
}

}  // namespace lumivar
