#pragma once

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace lumivar {

class SceneObject;

// Fades and locks a whole branch of interface at once: it applies to its
// own object and everything below it, combined with the groups above.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;           // multiplies the opacity of everything below, 0 to 1
    bool interactable = true;     // false: no widget below reacts to the pointer or to clicks
    bool blocksRaycasts = true;   // false: the pointer passes through the branch to what lies under it

    static void Describe(TypeInfo<CanvasGroup>& t);

    void SetAlpha(float value);
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
};

// What the live canvas groups on `object` and its ancestors add up to.
struct GroupEffect {
    bool interactable = true;
    bool blocksRaycasts = true;
    float alpha = 1.0f;
};
GroupEffect GroupEffectAt(const SceneObject& object);

}  // namespace lumivar
