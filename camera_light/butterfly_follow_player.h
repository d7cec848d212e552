#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Level 2's guiding butterfly flying ahead of the character: every frame it
// moves with critically damped smoothing toward a point fixed in the
// target's local space, so a target facing left mirrors the offset. Set
// pieces retarget it and change its offset and smooth time.
class ButterflyFollowPlayer : public Behaviour {
public:
    Ref<SceneObject> target;  // the transform followed, the character
    Vec3 offset{0.0f};        // the goal in the target's local space
    float smoothTime = 0.3f;  // seconds to settle
    Vec3 velocity{0.0f};      // smoothing velocity kept between frames

    static void Describe(TypeInfo<ButterflyFollowPlayer>& t);

    void OnFrame() override;

    Vec3 Goal() const;
};

}  // namespace lumivar
