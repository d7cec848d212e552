#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class CameraFollow;

// At the slope the sliding wagon is stopped, made kinematic and handed to
// its fall animation, and the camera turns to the character. No once-only
// flag: the wagon's colliders are off after the first entry.
class WagonSlopeTrigger : public Behaviour {
public:
    Ref<RigidBody> wagonRB2D;                // the wagon's body
    Ref<AnimationController> wagonAnimator;  // the wagon's; "Fall"
    Ref<SceneObject> player;                 // the character
    Ref<CameraFollow> cameraFollow;
    Ref<Collider> wagon;                     // the wagon's box
    Ref<Collider> wheel1;
    Ref<Collider> wheel2;

    static void Describe(TypeInfo<WagonSlopeTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
