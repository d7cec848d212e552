#pragma once

#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// A test body for moving freely around a scene: the arrow keys walk it
// left and right and push it up or down.
class TesterMovement : public Behaviour {
public:
    float movingSpeed = 0.0f;   // scene-set; x velocity at a full "Horizontal" axis
    float flyingSpeed = 0.0f;   // scene-set; upward force at a full "Vertical" axis

    static void Describe(TypeInfo<TesterMovement>& t);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<RigidBody> myRigidbody;  // own body, fetched before the first frame
};

}  // namespace lumivar
