/*
 * Pins down the results of the math helpers for damping, interpolation, angles, rotations and
 * stepping towards a goal, using worked numbers and edge inputs. Table-driven tests loop over rows
 * and name the current one through SCOPED_TRACE, since a failure inside a loop would otherwise not
 * tell which row caused it. The damping tests hand velocity over by reference and feed it back
 * with the new position, so each call builds on the one before. Float and vector overloads are
 * also held against each other. Exact comparison is used where a result must land on a value, a
 * tolerance where rounding is expected.
 */
#include "platform/core/math.h"

#include <cmath>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

// Non-fatal checks, so one run reports every component that is off. A failure points at this
// helper, not at the caller; in loops the trace supplies the row.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // Both inputs must have unit length. The dot product is then the cosine of half the angle
    // between them, so a tolerance of 1e-5 still accepts a difference of about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

struct SmoothDampCase {
    const char* name;
    float current;
    float target;
    float velocity;
    float smoothTime;
    float deltaTime;
    float maxSpeed;
    float expected[3][2];  // position and velocity after each of three calls, worked out by hand
};

// Three calls in a row are needed because the second and third start from the velocity the
// previous call wrote back. In the first row velocity climbs from 7.78 to 13.62 to 17.88 while the
// position creeps from 0.08 to 0.61. A call that dropped the velocity would pass step 0 and fail
// at step 1.
TEST(MathTest, SmoothDampFollowsTheDampedSpringAndCarriesVelocity) {
    const SmoothDampCase cases[] = {
        {"from rest", 0.0f, 10.0f, 0.0f, 0.3f, 0.02f, kInfinity,
         {{0.07957092f, 7.780729f}, {0.2947231f, 13.62144f}, {0.6104145f, 17.88492f}}},
        {"speed limited", 0.0f, 10.0f, 0.0f, 0.5f, 0.1f, 1.0f,
         {{0.03078078f, 0.5362505f}, {0.09750714f, 0.751924f}, {0.1786904f, 0.8386653f}}},
        {"moving away first", 5.0f, -5.0f, 2.0f, 0.25f, 1.0f / 60.0f, kInfinity,
         {{4.949607f, -7.819632f}, {4.756357f, -15.22196f}, {4.456654f, -20.65709f}}},
    };
    for (const SmoothDampCase& c : cases) {
        SCOPED_TRACE(c.name);
        float current = c.current;
        float velocity = c.velocity;
        for (int step = 0; step < 3; ++step) {
            current = SmoothDamp(current, c.target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed);
            EXPECT_NEAR(current, c.expected[step][0], 1e-5f) << "step " << step;
            EXPECT_NEAR(velocity, c.expected[step][1], 1e-4f) << "step " << step;
        }
    }
}

struct ConvergeCase {
    float current;
    float target;
    float velocity;
};

// Runs 600 steps of 0.02, which is 12 seconds or 40 smooth times, enough for the motion to die out
// within the tolerances below.
TEST(MathTest, SmoothDampReachesTargetWithoutPassingIt) {
    const ConvergeCase cases[] = {
        {0.0f, 10.0f, 0.0f},      // from rest
        {10.0f, -3.0f, 0.0f},     // downwards
        {0.0f, 1.0f, 1000.0f},    // a step would overshoot: stops on the target
        {5.0f, 5.0f, 0.0f},       // already there
    };
    for (const ConvergeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " at " << c.velocity);
        float current = c.current;
        float velocity = c.velocity;
        // Multiplying by the sign lets one pair of checks serve rising and falling motion. When
        // start and target are equal the sign is 1, and the two checks together pin the value to
        // exactly 5 on each frame.
        const float direction = c.target >= c.current ? 1.0f : -1.0f;
        for (int frame = 0; frame < 600; ++frame) {
            const float next = SmoothDamp(current, c.target, velocity, 0.3f, 0.02f);
            // Fatal on purpose: after one bad frame the later ones would only repeat the failure,
            // up to 600 times.
            ASSERT_LE((next - c.target) * direction, 0.0f) << "passed the target at frame " << frame;
            ASSERT_GE((next - current) * direction, 0.0f) << "moved back at frame " << frame;
            current = next;
        }
        // Float steps may settle an ulp short of the target, never past it.
        EXPECT_NEAR(current, c.target, 1e-5f);
        EXPECT_NEAR(velocity, 0.0f, 1e-4f);
    }
}

// With a time step of zero, a velocity worked out as distance over time would be 0/0. NaN compares
// unequal to everything, so the plain equality checks on velocity catch it in both overloads.
TEST(MathTest, SmoothDampInAPausedFrameAtTheTargetKeepsAFiniteVelocity) {
    float velocity = 0.0f;
    EXPECT_EQ(SmoothDamp(4.0f, 4.0f, velocity, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);

    glm::vec3 velocity3(0.0f);
    const glm::vec3 at(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(SmoothDamp(at, at, velocity3, 0.3f, 0.0f), at);
    EXPECT_EQ(velocity3, glm::vec3(0.0f));
}

TEST(MathTest, SmoothDampClampsTinySmoothTime) {
    float velocityZero = 0.0f;
    float velocityClamped = 0.0f;
    // A smooth time of 0 must behave exactly like 0.0001, which makes that the lower bound. Each
    // call gets its own velocity, because sharing one would start the second call from the first
    // one's result.
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocityZero, 0.0f, 0.02f),
              SmoothDamp(0.0f, 1.0f, velocityClamped, 0.0001f, 0.02f));
    EXPECT_EQ(velocityZero, velocityClamped);
    // Equality alone would accept two infinities, so finiteness is checked as well.
    EXPECT_TRUE(std::isfinite(velocityZero));
}

// The vector runs use the same start, goal and timing on x as the float run, while the other
// components begin at their goals. The x values may differ by rounding, but y must stay exactly
// where it is through 100 steps.
TEST(MathTest, VectorSmoothDampAlongAnAxisMatchesTheFloatOne) {
    float current = 0.0f;
    float velocity = 0.0f;
    glm::vec3 current3(0.0f, 2.0f, 0.0f);
    glm::vec3 velocity3(0.0f);
    glm::vec2 current2(0.0f, -1.0f);
    glm::vec2 velocity2(0.0f);
    for (int step = 0; step < 100; ++step) {
        current = SmoothDamp(current, 10.0f, velocity, 0.3f, 0.02f);
        current3 = SmoothDamp(current3, glm::vec3(10.0f, 2.0f, 0.0f), velocity3, 0.3f, 0.02f);
        current2 = SmoothDamp(current2, glm::vec2(10.0f, -1.0f), velocity2, 0.3f, 0.02f);
        ASSERT_NEAR(current3.x, current, 1e-5f);
        ASSERT_NEAR(current2.x, current, 1e-5f);
        ASSERT_NEAR(velocity3.x, velocity, 1e-4f);
        ASSERT_NEAR(velocity2.x, velocity, 1e-4f);
        ASSERT_EQ(current3.y, 2.0f);
        ASSERT_EQ(current2.y, -1.0f);
    }
}

// The speed limit applies to the length of the vector, not to each component. Limiting x and y
// separately would let a diagonal move go faster than a straight one by a factor of the square
// root of 2.
TEST(MathTest, VectorSmoothDampLimitsSpeedByLength) {
    // Along the diagonal the vector moves as the float does along the line.
    const float distance = 10.0f * std::sqrt(2.0f);
    float along = 0.0f;
    float velocity = 0.0f;
    along = SmoothDamp(along, distance, velocity, 0.5f, 0.1f, 1.0f);

    glm::vec3 velocity3(0.0f);
    const glm::vec3 moved = SmoothDamp(glm::vec3(0.0f), glm::vec3(10.0f, 10.0f, 0.0f), velocity3, 0.5f, 0.1f, 1.0f);
    // A step along the diagonal splits evenly over x and y, so each gets the whole step divided by
    // the square root of 2.
    const float each = along / std::sqrt(2.0f);
    ExpectVecNear(moved, glm::vec3(each, each, 0.0f));
}

// Stopping is decided for the vector as a whole. A test on each component would have pinned x to 1
// in the first case, although the point is still swinging away from the target in y.
TEST(MathTest, VectorSmoothDampTestsOvershootOnTheWholeVector) {
    const glm::vec2 target(1.0f, 1.0f);

    // x passes its target, y swings away: as a vector it has not passed.
    glm::vec2 velocity(200.0f, -200.0f);
    const glm::vec2 swung = SmoothDamp(glm::vec2(0.0f), target, velocity, 0.3f, 0.02f);
    EXPECT_GT(swung.x, 1.0f);
    EXPECT_LT(swung.y, 0.0f);
    // Velocity is cleared only when the motion stops on the target, so here some of it must
    // remain.
    EXPECT_NE(velocity, glm::vec2(0.0f));

    // Both pass: it stops on the target.
    velocity = glm::vec2(200.0f, 200.0f);
    EXPECT_EQ(SmoothDamp(glm::vec2(0.0f), target, velocity, 0.3f, 0.02f), target);
    EXPECT_EQ(velocity, glm::vec2(0.0f));
}

struct NormalizedCase {
    float length;
    bool isZero;
};

// The boundary length 1e-5 itself still gives zero, and 2e-5 is the first row that yields a unit
// vector. Returning zero for very short input avoids dividing by a length near zero.
TEST(MathTest, NormalizedGivesZeroAtOrBelowTheEpsilon) {
    const NormalizedCase cases[] = {
        {0.0f, true}, {1e-6f, true}, {1e-5f, true}, {2e-5f, false}, {1.0f, false}, {250.0f, false},
    };
    for (const NormalizedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length);
        const glm::vec3 v3 = Normalized(glm::vec3(0.0f, 0.0f, -c.length));
        const glm::vec2 v2 = Normalized(glm::vec2(c.length, 0.0f));
        if (c.isZero) {
            EXPECT_EQ(v3, glm::vec3(0.0f));
            EXPECT_EQ(v2, glm::vec2(0.0f));
        } else {
            ExpectVecNear(v3, glm::vec3(0.0f, 0.0f, -1.0f));
            EXPECT_NEAR(v2.x, 1.0f, 1e-6f);
            EXPECT_EQ(v2.y, 0.0f);
        }
    }
    ExpectVecNear(Normalized(glm::vec3(3.0f, 4.0f, 0.0f)), glm::vec3(0.6f, 0.8f, 0.0f));
}

// The bound is strict here: a distance of exactly 1e-5 counts as different, whereas Normalized
// treats that same length as zero. The offset is placed on different axes and on either argument,
// so the outcome may not depend on the order.
TEST(MathTest, PositionsCloserThanTheEpsilonAreEqual) {
    const struct {
        float distance;
        bool equal;
    } cases[] = {{0.0f, true}, {5e-6f, true}, {9.9e-6f, true}, {1e-5f, false}, {2e-5f, false}, {1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance);
        EXPECT_EQ(ApproximatelyEqual(glm::vec3(0.0f), glm::vec3(0.0f, c.distance, 0.0f)), c.equal);
        EXPECT_EQ(ApproximatelyEqual(glm::vec3(0.0f, 0.0f, c.distance), glm::vec3(0.0f)), c.equal);
        EXPECT_EQ(ApproximatelyEqual(glm::vec2(0.0f), glm::vec2(c.distance, 0.0f)), c.equal);
    }
}

// At t = 0.25 the result is 2 + 8 * 0.25 = 4. Values of t outside 0 to 1 give the nearer end,
// while the unclamped form runs on: t = 1.5 gives 2 + 12 = 14.
TEST(MathTest, LerpClampsTAndLerpUnclampedDoesNot) {
    const struct {
        float t;
        float expected;
    } cases[] = {{-1.0f, 2.0f}, {0.0f, 2.0f}, {0.25f, 4.0f}, {1.0f, 10.0f}, {3.0f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        EXPECT_FLOAT_EQ(Lerp(2.0f, 10.0f, c.t), c.expected);
        ExpectVecNear(Lerp(glm::vec3(2.0f, 0.0f, -2.0f), glm::vec3(10.0f, 0.0f, -10.0f), c.t),
                      glm::vec3(c.expected, 0.0f, -c.expected));
        EXPECT_FLOAT_EQ(Lerp(glm::vec2(2.0f, 1.0f), glm::vec2(10.0f, 1.0f), c.t).x, c.expected);
    }
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 10.0f, 1.5f), 14.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 10.0f, -0.5f), -2.0f);
}

// The ends may be given in descending order: from 10 to 2, the value 4 lies (4 - 10) / (2 - 10) =
// 0.75 of the way. Equal ends would divide by zero, and the agreed answer is 0.
TEST(MathTest, InverseLerpClampsAndHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 10.0f, 4.0f), 0.25f);
    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 10.0f, 20.0f), 1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 2.0f, 4.0f), 0.75f);
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathTest, SlerpHitsEndsClampsAndTakesTheShortWay) {
    const glm::quat a = QuatFromZDegrees(10.0f);
    const glm::quat b = QuatFromZDegrees(80.0f);
    ExpectSameRotation(Slerp(a, b, 0.0f), a);
    ExpectSameRotation(Slerp(a, b, 1.0f), b);
    ExpectSameRotation(Slerp(a, b, -2.0f), a);
    ExpectSameRotation(Slerp(a, b, 5.0f), b);
    ExpectSameRotation(Slerp(a, b, 0.5f), QuatFromZDegrees(45.0f));

    // 10 to 350 degrees: the short way passes 0, not 180.
    ExpectSameRotation(Slerp(a, QuatFromZDegrees(350.0f), 0.5f), QuatFromZDegrees(0.0f));
    // A negated quaternion is the same rotation: still the short way.
    ExpectSameRotation(Slerp(glm::quat(1, 0, 0, 0), -QuatFromZDegrees(90.0f), 0.5f), QuatFromZDegrees(45.0f));

    // For rotations this close the sine of the angle between them is almost zero, and dividing by
    // it can spoil the result. Length is checked instead of angle, as the rotation check is too
    // coarse for 0.0001 degrees.
    const glm::quat nearlySame = Slerp(a, QuatFromZDegrees(10.0001f), 0.5f);
    EXPECT_NEAR(glm::length(nearlySame), 1.0f, 1e-6f);
}

TEST(MathTest, EulerRotatesZThenXThenY) {
    // (1,0,0): z 90 -> (0,1,0), then x 90 -> (0,0,1).
    ExpectVecNear(QuatFromEulerDegrees(glm::vec3(90.0f, 0.0f, 90.0f)) * glm::vec3(1.0f, 0.0f, 0.0f),
                  glm::vec3(0.0f, 0.0f, 1.0f));
    // (1,0,0): z 90 -> (0,1,0), then y 90 leaves it.
    ExpectVecNear(QuatFromEulerDegrees(glm::vec3(0.0f, 90.0f, 90.0f)) * glm::vec3(1.0f, 0.0f, 0.0f),
                  glm::vec3(0.0f, 1.0f, 0.0f));
    // Positive z turns right towards up.
    ExpectVecNear(QuatFromZDegrees(90.0f) * glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The z-only shortcut must agree with the general conversion when x and y are zero.
    ExpectSameRotation(QuatFromZDegrees(-35.0f), QuatFromEulerDegrees(glm::vec3(0.0f, 0.0f, -35.0f)));
}

// In each row x lies within 90 degrees of a full turn, which keeps the angles recoverable; 80 and
// 280 come close to the poles at 90 and 270 without touching them. Negative and large inputs come
// back wrapped, so -30 becomes 330 and 720.5 becomes 0.5.
TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
    const struct {
        glm::vec3 in;
        glm::vec3 out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 350}, {10, 200, 350}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 0, 720.5f}, {0, 0, 0.5f}},
        {{0, 0, -0.5f}, {0, 0, 359.5f}},
        {{80, 10, 20}, {80, 10, 20}},
        {{280, 0, 180}, {280, 0, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const glm::vec3 euler = EulerDegrees(QuatFromEulerDegrees(c.in));
        ExpectVecNear(euler, c.out, 1e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f);
            // The upper bound is exclusive. A tiny negative angle plus 360 rounds to 360 in float,
            // which would break the range.
            EXPECT_LT(euler[i], 360.0f);
        }
    }
}

// With x at 90 or 270 degrees, y and z turn about the same line, so many angle triples describe
// one rotation. The conversion settles this by giving z as exactly 0 and leaving the turn to y.
// That is why rotations are compared here and not the angles themselves.
TEST(MathTest, EulerAtThePolesStillGivesTheSameRotation) {
    const glm::vec3 poles[] = {{90, 30, 40}, {-90, 30, 40}, {270, 0, 15}};
    for (const glm::vec3& angles : poles) {
        SCOPED_TRACE(::testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const glm::quat rotation = QuatFromEulerDegrees(angles);
        const glm::vec3 euler = EulerDegrees(rotation);
        EXPECT_EQ(euler.z, 0.0f);
        ExpectSameRotation(QuatFromEulerDegrees(euler), rotation);
    }
}

// AngleDegrees takes y before x, as atan2 does, so (1, 0) points straight up at 90. DeltaAngle
// runs from the first angle to the second: 350 to 10 is +20, and a half turn comes out as +180.
// Repeat wraps negative input upwards, so -1 becomes 359.
TEST(MathTest, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(AngleDegrees(1.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(AngleDegrees(0.0f, -1.0f), 180.0f);
    EXPECT_FLOAT_EQ(AngleDegrees(-1.0f, -1.0f), -135.0f);

    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(-720.0f, 45.0f), 45.0f);

    EXPECT_FLOAT_EQ(Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Repeat(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(Repeat(2.5f, 1.0f), 0.5f);
}

// The last step is cut short: from 9.5 with a limit of 3 the result is exactly 10. Vectors move by
// length, so going towards (3, 4, 0), which is 5 away, by 2.5 covers half of each component.
TEST(MathTest, MoveTowardsStepsByMaxDeltaAndLandsExactly) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.5f, 10.0f, 3.0f), 10.0f);

    ExpectVecNear(MoveTowards(glm::vec3(0.0f), glm::vec3(3.0f, 4.0f, 0.0f), 2.5f), glm::vec3(1.5f, 2.0f, 0.0f));
    EXPECT_EQ(MoveTowards(glm::vec3(1.0f), glm::vec3(1.1f, 1.0f, 1.0f), 0.5f), glm::vec3(1.1f, 1.0f, 1.0f));
    // No distance and no step: normalising the difference would divide by zero, so the start must
    // come back unchanged.
    EXPECT_EQ(MoveTowards(glm::vec2(2.0f), glm::vec2(2.0f), 0.0f), glm::vec2(2.0f));
    const glm::vec2 moved = MoveTowards(glm::vec2(0.0f), glm::vec2(0.0f, -8.0f), 1.0f);
    EXPECT_FLOAT_EQ(moved.y, -1.0f);
    EXPECT_EQ(moved.x, 0.0f);
}

}  // namespace
}  // namespace lumivar
