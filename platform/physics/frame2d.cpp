/*
 * Converts 3D transforms into planar poses and affine maps, and moves points and maps between
 * world space and a body's space.
 */
#include "platform/physics/frame2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace lumivar {

float Affine2::MaxAxisScale() const { return std::max(glm::length(c0), glm::length(c1)); }

bool NearlyEqual(const Affine2& a, const Affine2& b, float tolerance) {
    auto near = [tolerance](const Vec2& x, const Vec2& y) {
        // A NaN fails the comparison, so a map containing one is not nearly equal even to itself.
        return std::fabs(x.x - y.x) <= tolerance && std::fabs(x.y - y.y) <= tolerance;
    };
    return near(a.c0, b.c0) && near(a.c1, b.c1) && near(a.t, b.t);
}

Pose2 WorldPose(const Transform& transform) {
    const Vec3 position = transform.Position();
    // Turning the unit x axis keeps scale out of the angle; a quarter turn about z gives (0,1) and
    // so pi/2.
    const Vec3 right = transform.Rotation() * Vec3(1.0f, 0.0f, 0.0f);
    return {Vec2(position.x, position.y), std::atan2(right.y, right.x)};
}

Affine2 WorldAffine(const Transform& transform) {
    const glm::mat4 m = transform.LocalToWorld();
    return {Vec2(m[0].x, m[0].y), Vec2(m[1].x, m[1].y), Vec2(m[3].x, m[3].y)};
}

Affine2 RelativeTo(const Pose2& pose, const Affine2& world) {
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    auto unrotate = [c, s](const Vec2& v) { return Vec2(c * v.x + s * v.y, -s * v.x + c * v.y); };
    // Only the origin has the position subtracted, as the axis images are directions. For a body
    // at (1,0) turned 90 degrees, a world origin of (1,2) becomes (2,0), which PoseApply maps back
    // to (1,2).
    return {unrotate(world.c0), unrotate(world.c1), unrotate(world.t - pose.position)};
}

Vec2 PoseApply(const Pose2& pose, const Vec2& local) {
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    return pose.position + Vec2(c * local.x - s * local.y, s * local.x + c * local.y);
}

bool IsFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace lumivar
