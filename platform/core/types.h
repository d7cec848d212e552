#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lumivar {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Colours are four floats kept exactly as written (r, g, b, a).
using Color = glm::vec4;

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace lumivar
