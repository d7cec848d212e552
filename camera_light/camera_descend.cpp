/*
 * Every physics step closes the fraction t of the remaining height gap and leaves x and z alone.
 */
#include "camera_light/camera_descend.h"

#include "platform/core/math.h"

namespace lumivar {

void CameraDescend::Describe(TypeInfo<CameraDescend>& info) {
    info.Field("player", &CameraDescend::player);
    info.Field("t", &CameraDescend::t);
}

void CameraDescend::OnPhysicsStep() {
    // With a 0.02 s step t grows by 0.0004, so a gap of 10 units loses 0.004 in the first step.
    t += GetGame().GetTime().FixedDeltaTime() / timeToReachPlayer;
    Transform& own = GetTransform();
    const Vec3 position = own.Position();
    const float y = Lerp(position.y, player->GetTransform().Position().y, t);
    own.SetPosition(Vec3(position.x, y, position.z));
}

}  // namespace lumivar
