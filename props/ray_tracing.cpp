/*
 * Each frame moves the object onto the crown and then turns it from that new position toward the
 * target.
 */
#include "props/ray_tracing.h"

#include <cmath>

#include "platform/core/math.h"

namespace lumivar {

void RayTracing::Describe(TypeInfo<RayTracing>& t) {
    t.Field("target", &RayTracing::target);
    t.Field("playerCrown", &RayTracing::playerCrown);
}

void RayTracing::OnFrame() {
    Transform& transform = GetTransform();
    const Vec3 crown = playerCrown->GetTransform().Position();
    // Keeps the object's own z, so following the crown never changes its depth.
    const Vec3 own(crown.x, crown.y, transform.Position().z);
    transform.SetPosition(own);

    const Vec3 aim = target->GetTransform().Position();
    // A target straight above gives 90 - 40 = 50 degrees.
    const float angle = glm::degrees(std::atan2(aim.y - own.y, aim.x - own.x)) - kSpriteAngleOffset;
    transform.SetRotation(QuatFromZDegrees(angle));
}

}  // namespace lumivar
