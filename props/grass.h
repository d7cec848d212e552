#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class GrassCollider;

// A grass tuft that bends to the left or the right while a moving body is
// inside its left or right side trigger. It has no physics of its own: each
// side's GrassCollider says whether something is inside, and a check loop
// (one step a frame) tells from the tracked body's position whether it moves.
// Only the body that entered last is tracked.
class Grass : public Behaviour {
public:
    Ref<GrassCollider> leftCollider;     // scene-set; the left side trigger
    Ref<GrassCollider> rightCollider;    // scene-set; the right side trigger
    Ref<AnimationController> animator;   // the own object's, taken on creation; bools "left" and "right"
    bool leftSideTouched = false;        // the left side's isTriggerd, copied by the check loop
    bool rightSideTouched = false;       // the right side's isTriggerd, copied by the check loop
    bool collisionIsMoving = false;      // the tracked body moved since the previous frame
    Vec3 lastPos{0.0f};                  // the tracked body's position in the previous frame
    Vec3 currentPos{0.0f};               // the tracked body's position in this frame

    static void Describe(TypeInfo<Grass>& t);

    void OnCreate() override;

    // Ends any running check and tracks `rigidboddy` from now on.
    void CheckCollisions(Ref<RigidBody> rigidboddy);
    // Ends the check and clears both bends.
    void StopCheckCollisions();
    void AnimateGrass();

private:
    Sequence CheckCollisionsLoop(Ref<RigidBody> rigidboddy);
};

}  // namespace lumivar
