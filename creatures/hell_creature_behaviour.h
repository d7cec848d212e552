#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Drifts a hell creature after a point fixed to its target: every frame the
// creature moves toward `target`'s transformation of `offset` with
// critically damped smoothing. The boss steers it by switching `target`.
class HellCreatureBehaviour : public Behaviour {
public:
    Ref<SceneObject> target;  // scene-set; what the creature follows
    float smoothTime = 0.5f;  // seconds of the follower's smoothing
    Vec3 offset{0.0f};        // scene-set; the followed point in target's local frame
    Vec3 velocity{0.0f};      // smoothing velocity, kept between frames

    static void Describe(TypeInfo<HellCreatureBehaviour>& t);

    void OnFrame() override;
};

}  // namespace lumivar
