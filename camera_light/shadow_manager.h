#pragma once

#include "platform/core/game.h"

namespace lumivar {

// A fog that fades away whenever the character enters, restarting its fade on each entry.
class ShadowManager : public Behaviour {
public:
    Ref<SceneObject> shadowFog;  // has an animation player with the clip "ShadowFadeOut"

    static void Describe(TypeInfo<ShadowManager>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
