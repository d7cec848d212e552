#pragma once

#include "platform/core/transform.h"

namespace lumivar {

// Turns a skeleton part about z so that its right axis points along
// `direction` in the plane; the part's rotation stays as it is when the
// direction has no length in the plane, and a direction along -x is a half
// turn, never a mirror.
void PointPartAlong(Transform& part, const Vec3& direction);

}  // namespace lumivar
