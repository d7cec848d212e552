/*
 * Reads the two input axes each frame and drives the object's own body, which is fetched once
 * before the first frame; with no input module both axes count as 0.
 */
#include "props/tester_movement.h"

#include "platform/input/input_system.h"

namespace lumivar {

void TesterMovement::Describe(TypeInfo<TesterMovement>& t) {
    t.Field("movingSpeed", &TesterMovement::movingSpeed);
    t.Field("flyingSpeed", &TesterMovement::flyingSpeed);
}

void TesterMovement::OnFirstFrame() {
    if (RigidBody* body = GetComponent<RigidBody>()) myRigidbody = body->SelfRef<RigidBody>();
}

void TesterMovement::OnFrame() {
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    const float horizontal = input != nullptr ? input->GetAxis(Axis::Horizontal) : 0.0f;
    const float vertical = input != nullptr ? input->GetAxis(Axis::Vertical) : 0.0f;
    RigidBody& body = *myRigidbody;
    // The current y velocity is carried over, so gravity and the force below keep building up
    // while x follows the axis directly.
    body.SetVelocity(Vec2(horizontal * movingSpeed, body.Velocity().y));
    body.AddForce(Vec2(0.0f, vertical * flyingSpeed));
}

}  // namespace lumivar
