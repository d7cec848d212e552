#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lumivar {

// Two positions closer than this count as equal, and the unit vector of a
// vector this long or shorter is the zero vector.
inline constexpr float kVectorEpsilon = 0.00001f;

inline constexpr float kRadToDeg = 57.29577951308232f;
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Clamp01(float value);

// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
float LerpUnclamped(float a, float b, float t);

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Shortest-path spherical interpolation, t clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

// Critically damped approach to target. currentVelocity is carried from call
// to call by the caller; smoothTime is roughly the time to reach the target
// (at least 0.0001); the change per call is limited to maxSpeed * smoothTime.
// The result never passes the target.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime, float maxSpeed = kInfinity);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& currentVelocity,
                     float smoothTime, float deltaTime, float maxSpeed = kInfinity);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float deltaTime, float maxSpeed = kInfinity);

// Moves current toward target by at most maxDelta, landing on it exactly.
float MoveTowards(float current, float target, float maxDelta);
glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Unit vector, or the zero vector when the length is kVectorEpsilon or less.
glm::vec2 Normalized(const glm::vec2& v);
glm::vec3 Normalized(const glm::vec3& v);

// True when a and b are closer than kVectorEpsilon.
bool ApproximatelyEqual(const glm::vec2& a, const glm::vec2& b);
bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b);

// atan2(y, x) in degrees, in (-180, 180].
float AngleDegrees(float y, float x);

// t wrapped into [0, length]; rounding can give length itself.
float Repeat(float t, float length);

// Shortest signed difference target - current between two angles in degrees,
// in (-180, 180].
float DeltaAngle(float currentDegrees, float targetDegrees);

// Rotation by z degrees about the z axis, then x about x, then y about y
// (q = qY * qX * qZ), the convention of the scenes' rotations.
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);
glm::quat QuatFromZDegrees(float degrees);

// A rotation about the z axis only: nothing tilts out of the plane.
bool IsRotationAboutZ(const glm::quat& rotation);

// The z of the cross product of two plane vectors: positive when b turns
// left of a.
float Cross2D(const glm::vec2& a, const glm::vec2& b);

// The inverse of QuatFromEulerDegrees, each angle in [0, 360). At x = +-90
// the z part is folded into y.
glm::vec3 EulerDegrees(const glm::quat& rotation);

}  // namespace lumivar
