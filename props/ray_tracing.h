#pragma once

#include "platform/core/game.h"

namespace lumivar {

// A ray that sits on the character's crown and points at a target. Its
// sprite is drawn 40 degrees off its x axis, hence the offset.
class RayTracing : public Behaviour {
public:
    static constexpr float kSpriteAngleOffset = 40.0f;  // degrees subtracted from the true direction

    Ref<SceneObject> target;       // scene-set; what the ray points at
    Ref<SceneObject> playerCrown;  // scene-set; where it sits

    static void Describe(TypeInfo<RayTracing>& t);

    void OnFrame() override;
};

}  // namespace lumivar
