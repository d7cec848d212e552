/*
 * Polls the keys each frame and shifts the object by speed times frame time while an arrow is held
 * and its bound is not yet reached.
 */
#include "camera_light/camer_controller.h"

#include "platform/core/json.h"
#include "platform/input/input_system.h"

namespace lumivar {

void CamerController::Describe(TypeInfo<CamerController>& t) {
    t.Field("speed", &CamerController::speed);
    t.Field("clampLeft", &CamerController::clampLeft);
    t.Field("clampRight", &CamerController::clampRight);
    t.Field("cameraX", &CamerController::cameraX);
}

void CamerController::OnFirstFrame() { cameraX = GetTransform().Position().x; }

void CamerController::OnFrame() {
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    if (input == nullptr) return;  // a game without input holds no key

    Transform& own = GetTransform();
    const Vec3 step = own.Right() * (speed * GetGame().GetTime().DeltaTime());
    // The bound is tested before the step, not after: at speed 10 and a 0.02 s frame, an unrotated
    // object at 4.9 with clampRight 5 stops at 5.1.
    if (input->GetKey(Key::RightArrow) && own.Position().x < clampRight) own.SetPosition(own.Position() + step);
    if (input->GetKey(Key::LeftArrow) && own.Position().x > clampLeft) own.SetPosition(own.Position() - step);
    if (input->GetKey(Key::Space)) GetGame().Log().Write(FormatJsonNumber(cameraX));
}

}  // namespace lumivar
