/*
 * Copies the subject's position every frame without smoothing, z included, so a subject at (5, 2,
 * 0) puts the effect at (25, 22, 0).
 */
#include "camera_light/blizzard_follow.h"

namespace lumivar {

void BlizzardFollow::Describe(TypeInfo<BlizzardFollow>& t) {
    t.Field("targetToFollow", &BlizzardFollow::targetToFollow);
}

void BlizzardFollow::OnFrame() {
    const Vec3 subject = targetToFollow->GetTransform().Position();
    GetTransform().SetPosition(Vec3(subject.x + kLead, subject.y + kLead, subject.z));
}

}  // namespace lumivar
