/*
 * Sets a part's z rotation from the direction's x and y alone, so (0, 1, 5) gives 90 degrees.
 */
#include "player/point_part.h"

#include <cmath>

#include "platform/core/math.h"

namespace lumivar {

void PointPartAlong(Transform& part, const Vec3& direction) {
    if (glm::length(Vec2(direction.x, direction.y)) <= kVectorEpsilon) return;
    part.SetRotation(QuatFromZDegrees(AngleDegrees(direction.y, direction.x)));
}

}  // namespace lumivar
