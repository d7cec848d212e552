#include "camera_light/camera_follow.h"

#include "platform/core/math.h"

namespace lumivar {

namespace {
const Vec3 kFacingLeftScale{-1.0f, 1.0f, 1.0f};
}

void CameraFollow::Describe(TypeInfo<CameraFollow>& t) {
    t.Field("player", &CameraFollow::player);
    t.Field("target", &CameraFollow::target);
    t.Field("smoothTime", &CameraFollow::smoothTime);
    t.Field("cameraOffset", &CameraFollow::cameraOffset);
    t.Field("velocity", &CameraFollow::velocity);
    t.Operation("SetFoxOffset", &CameraFollow::SetFoxOffset);
    t.Operation("SetPlayerOffset", &CameraFollow::SetPlayerOffset);
}

Vec3 CameraFollow::GoalPosition() const {
    const bool facingLeft = ApproximatelyEqual(player->GetTransform().LocalScale(), kFacingLeftScale);
    const float sideways = facingLeft ? -cameraOffset.x : cameraOffset.x;
    return target->GetTransform().TransformPoint(Vec3(sideways, cameraOffset.y, cameraOffset.z));
}

void CameraFollow::OnLateFrame() {
    const Vec3 goal = GoalPosition();
    Transform& own = GetTransform();
    const float dt = GetGame().GetTime().DeltaTime();
    own.SetPosition(SmoothDamp(own.Position(), goal, velocity, smoothTime, dt));
}

void CameraFollow::SetFoxOffset() { cameraOffset = Vec3(40.0f, 8.0f, 0.0f); }

void CameraFollow::SetPlayerOffset() { cameraOffset = Vec3(0.0f, 5.0f, -33.0f); }

}  // namespace lumivar
