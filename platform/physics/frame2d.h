#pragma once

#include "platform/core/types.h"

namespace lumivar {

class Transform;

// A 2D affine map: x' = c0 * x + c1 * y + t. Colliders use it to carry their
// shape from their object's local space into the space of the body they
// move with, scale and mirroring included.
struct Affine2 {
    Vec2 c0{1.0f, 0.0f};  // image of the local x axis
    Vec2 c1{0.0f, 1.0f};  // image of the local y axis
    Vec2 t{0.0f, 0.0f};   // image of the local origin

    Vec2 Apply(const Vec2& p) const { return c0 * p.x + c1 * p.y + t; }
    Vec2 ApplyLinear(const Vec2& v) const { return c0 * v.x + c1 * v.y; }
    float Determinant() const { return c0.x * c1.y - c1.x * c0.y; }
    // The longer of the two axis images: how a circle's radius scales.
    float MaxAxisScale() const;
};

// Every entry within `tolerance` of the other's.
bool NearlyEqual(const Affine2& a, const Affine2& b, float tolerance);

// A rigid placement in the plane: where a Box2D body sits.
struct Pose2 {
    Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;  // radians about +z
};

// The world placement of a transform projected onto the xy plane: position,
// and the angle of its x axis (rotation only; scale is left to the shapes).
Pose2 WorldPose(const Transform& transform);

// The transform's local-to-world matrix projected onto the xy plane.
Affine2 WorldAffine(const Transform& transform);

// `world` seen from a body at `pose`: the map from the collider's local space
// into the body's space.
Affine2 RelativeTo(const Pose2& pose, const Affine2& world);

// Local to world for a body at `pose` (the inverse direction of RelativeTo).
Vec2 PoseApply(const Pose2& pose, const Vec2& local);

// True when all of the vector's parts are finite numbers.
bool IsFinite(const Vec2& v);
bool IsFinite(const Vec3& v);

}  // namespace lumivar
