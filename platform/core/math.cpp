/*
 * Interpolation, damped smoothing, stepping and angle helpers for floats, 2D and 3D vectors and
 * quaternions. The vector overloads of smoothing, stepping, normalising and comparing forward to
 * templates in the unnamed namespace, while the scalar forms have their own bodies, so a change to
 * one usually belongs in the other too. Nothing is remembered between calls: the smoothing
 * velocity lives with the caller and is updated in place. The two Euler conversions depend on the
 * same rotation order and must change together.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

namespace {

// Floor for smoothTime, which is a divisor in MakeDampFactors; zero or negative times are raised
// to this.
constexpr float kMinSmoothTime = 0.0001f;

struct DampFactors {
    float omega;
    float exp;
};

// The cubic stands in for e^-x: close enough for a smoothing step and cheap.
DampFactors MakeDampFactors(float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // With smoothTime 0.5 and deltaTime 0.1, omega is 4, x is 0.4 and the factor is 1 / 1.49184 =
    // 0.6703. A deltaTime of 0 gives exactly 1, so nothing decays.
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <int N>
glm::vec<N, float> SmoothDampVector(const glm::vec<N, float>& current, const glm::vec<N, float>& target,
                                    glm::vec<N, float>& currentVelocity, float smoothTime, float deltaTime,
                                    float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const DampFactors damp = MakeDampFactors(smoothTime, deltaTime);

    // 1. Limit the distance still to cover to what maxSpeed allows.
    glm::vec<N, float> change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float lengthSquared = glm::dot(change, change);
    // Comparing squares leaves the root to the limited case, where the length cannot be zero. An
    // infinite maxSpeed makes the right side infinite, so no limit applies. Scaling the whole
    // vector keeps its direction, which clamping each component would not.
    if (lengthSquared > maxChange * maxChange) {
        change = change / std::sqrt(lengthSquared) * maxChange;
    }
    const glm::vec<N, float> reachableTarget = current - change;

    // 2. One step of the damped spring.
    const glm::vec<N, float> temp = (currentVelocity + damp.omega * change) * deltaTime;
    // temp was built from the old velocity, so it has to be computed before this line overwrites
    // it.
    currentVelocity = (currentVelocity - damp.omega * temp) * damp.exp;
    glm::vec<N, float> output = reachableTarget + (change + temp) * damp.exp;

    // 3. Stop on the target instead of passing it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        // A positive dot product means the step crossed the plane through target at right angles
        // to the path. The test uses the real target, not the speed-limited one.
        output = target;
        currentVelocity = glm::vec<N, float>(0.0f);
    }
    return output;
}

template <int N>
glm::vec<N, float> MoveTowardsVector(const glm::vec<N, float>& current, const glm::vec<N, float>& target,
                                     float maxDelta) {
    const glm::vec<N, float> toTarget = target - current;
    const float distanceSquared = glm::dot(toTarget, toTarget);
    // The zero test comes first so the division below never sees a zero length. The sign of
    // maxDelta is checked because squaring would lose it: a negative maxDelta moves away from
    // target.
    if (distanceSquared == 0.0f || (maxDelta >= 0.0f && distanceSquared <= maxDelta * maxDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(distanceSquared) * maxDelta;
}

template <int N>
glm::vec<N, float> NormalizedVector(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > kVectorEpsilon ? v / length : glm::vec<N, float>(0.0f);
}

template <int N>
bool ApproximatelyEqualVector(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    const glm::vec<N, float> difference = a - b;
    return glm::dot(difference, difference) < kVectorEpsilon * kVectorEpsilon;
}

// Wraps to [0, 360); a value that rounds up to 360 becomes 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // std::fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // The order of a and b does not matter: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    // glm falls back to a plain lerp for nearly equal rotations; normalising
    // keeps that case a rotation too.
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const DampFactors damp = MakeDampFactors(smoothTime, deltaTime);

    // 1. Limit the distance still to cover to what maxSpeed allows.
    const float maxChange = maxSpeed * smoothTime;
    // std::clamp needs ordered bounds, so maxSpeed must not be negative.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float reachableTarget = current - change;

    // 2. One step of the damped spring.
    const float temp = (currentVelocity + damp.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - damp.omega * temp) * damp.exp;
    // From 0 towards 10 at rest, with omega 4, deltaTime 0.1 and factor 0.6703: change is -10,
    // temp is -4, the velocity becomes about 10.7 and output is 10 - 14 * 0.6703, about 0.62.
    float output = reachableTarget + (change + temp) * damp.exp;

    // 3. Stop on the target instead of passing it. The velocity is set to 0
    // directly: (output - target) / deltaTime would be 0 / 0 in a paused frame.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& currentVelocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVector<2>(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVector<3>(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta) {
    return MoveTowardsVector<2>(current, target, maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    return MoveTowardsVector<3>(current, target, maxDelta);
}

glm::vec2 Normalized(const glm::vec2& v) {
    return NormalizedVector<2>(v);
}

glm::vec3 Normalized(const glm::vec3& v) {
    return NormalizedVector<3>(v);
}

bool ApproximatelyEqual(const glm::vec2& a, const glm::vec2& b) {
    return ApproximatelyEqualVector<2>(a, b);
}

bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b) {
    return ApproximatelyEqualVector<3>(a, b);
}

float AngleDegrees(float y, float x) {
    return std::atan2(y, x) * kRadToDeg;
}

float Repeat(float t, float length) {
    // floor rounds down, so negative t wraps upward: -90 with length 360 gives -90 + 360 = 270.
    // The clamp absorbs rounding just outside the range. length must be positive.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float currentDegrees, float targetDegrees) {
    float delta = Repeat(targetDegrees - currentDegrees, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
    const glm::quat aroundX = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat aroundY = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat aroundZ = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first, and quaternion products do not commute. EulerDegrees reads
    // its angles from the matrix of this same order.
    return aroundY * aroundX * aroundZ;
}

glm::quat QuatFromZDegrees(float degrees) {
    return glm::angleAxis(degrees * kDegToRad, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 EulerDegrees(const glm::quat& rotation) {
    // Read the angles off the rotation matrix R = Ry * Rx * Rz, in double so
    // that the angles near the poles keep their digits.
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    const double m01 = 2.0 * (q.x * q.y - q.w * q.z);
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    // asin yields only -90 to 90 degrees, so the angles may differ from those put in while the
    // rotation is the same: (100, 0, 0) comes back as (80, 180, 180).
    const double x = std::asin(sinX);
    double y = 0.0;
    double z = 0.0;
    if (std::fabs(sinX) < 0.9999999) {
        // m02 and m22 are sin y and cos y, each times cos x; m10 and m11 are the same for z. cos x
        // is positive here and cancels in atan2, but near the poles it approaches zero, hence the
        // threshold.
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y - z (x = +90) or y + z (x = -90) is defined; z = 0.
        y = sinX > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }

    constexpr double kToDegrees = 57.29577951308232;
    return glm::vec3(WrapDegrees(x * kToDegrees), WrapDegrees(y * kToDegrees), WrapDegrees(z * kToDegrees));
}

bool IsRotationAboutZ(const glm::quat& rotation) {
    // For a unit quaternion, x and y are the axis components times the sine of the half angle, so
    // both vanish only without tilt. The identity passes.
    return std::fabs(rotation.x) < 1e-6f && std::fabs(rotation.y) < 1e-6f;
}

float Cross2D(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace lumivar
