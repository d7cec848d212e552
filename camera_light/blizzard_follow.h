#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Keeps the blizzard effect 20 units right of and above its subject, every frame.
class BlizzardFollow : public Behaviour {
public:
    static constexpr float kLead = 20.0f;

    Ref<SceneObject> targetToFollow;  // the subject

    static void Describe(TypeInfo<BlizzardFollow>& t);

    void OnFrame() override;
};

}  // namespace lumivar
