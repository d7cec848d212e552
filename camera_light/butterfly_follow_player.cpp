/*
 * Recomputes the goal from the target's current transform each frame and moves part of the way
 * there, with velocity carrying the motion over to the next frame.
 */
#include "camera_light/butterfly_follow_player.h"

#include "platform/core/math.h"

namespace lumivar {

void ButterflyFollowPlayer::Describe(TypeInfo<ButterflyFollowPlayer>& t) {
    t.Field("target", &ButterflyFollowPlayer::target);
    t.Field("offset", &ButterflyFollowPlayer::offset);
    t.Field("smoothTime", &ButterflyFollowPlayer::smoothTime);
    t.Field("velocity", &ButterflyFollowPlayer::velocity);
}

// An offset of (3, 2, 0) under a target scaled (-1, 1, 1) comes out 3 units to the other side.
Vec3 ButterflyFollowPlayer::Goal() const { return target->GetTransform().TransformPoint(offset); }

void ButterflyFollowPlayer::OnFrame() {
    Transform& own = GetTransform();
    const float dt = GetGame().GetTime().DeltaTime();
    own.SetPosition(SmoothDamp(own.Position(), Goal(), velocity, smoothTime, dt));
}

}  // namespace lumivar
