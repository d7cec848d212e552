#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "props/rope_passes.h"

namespace lumivar {
namespace {

constexpr float kRest = 0.25f;

// A rope tangled on purpose: points scattered by a fixed sequence, some on
// top of their neighbours (no direction), some at -0.
RopePoints Tangled(int count, uint32_t seed) {
    RopePoints points;
    points.Reset(static_cast<size_t>(count), [&](size_t i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = static_cast<float>(seed >> 8) / 16777216.0f * 4.0f - 2.0f;
        const float y = static_cast<float>(i) * -0.2f;
        if (i % 7 == 3) return Vec2(-0.0f, y);
        if (i % 5 == 4) return Vec2(0.0f, 0.0f);
        return Vec2(x, y);
    });
    return points;
}

// The passes as plainly written: one after another, each link in order.
void InOrder(std::vector<Vec2>& points, Vec2 start, Vec2 end, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        points.front() = start;
        points.back() = end;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec2 apart = points[i] - points[i + 1];
            const float dist = glm::length(apart);
            const Vec2 change = dist > kVectorEpsilon ? (apart / dist) * (dist - kRest) : Vec2(0.0f);
            if (i > 0) {
                points[i] -= change * 0.5f;
                points[i + 1] += change * 0.5f;
            } else {
                points[i + 1] += change;
            }
        }
    }
}

// Every way the processor offers gives the in-order result bit for bit:
// ropes shorter and longer than a vector, one pass, the game's 50, and more
// passes than one block of lanes holds.
TEST(RopePasses, EveryWayMatchesThePassesDoneInOrderExactly) {
    const Vec2 start(0.5f, 1.0f);
    const Vec2 end(3.0f, -6.0f);
    for (const RopeLanes lanes : {RopeLanes::One, RopeLanes::Four, RopeLanes::Eight}) {
        if (!RopeLanesAvailable(lanes)) continue;
        for (const int count : {2, 3, 8, 9, 17, 30, 45, 70}) {
            for (const int passes : {1, 7, 50, 65, 130}) {
                SCOPED_TRACE(::testing::Message() << "lanes " << static_cast<int>(lanes) << ", " << count
                                                  << " points, " << passes << " passes");
                RopePoints points = Tangled(count, static_cast<uint32_t>(count * 131 + passes));
                std::vector<Vec2> expected;
                for (size_t i = 0; i < points.Size(); ++i) expected.push_back(points.Now(i));

                ConstrainRopePasses(points, start, end, kRest, passes, lanes);
                InOrder(expected, start, end, passes);
                for (size_t i = 0; i < expected.size(); ++i) {
                    // Bits, so that -0 and +0 differ.
                    ASSERT_EQ(std::bit_cast<uint32_t>(points.Now(i).x), std::bit_cast<uint32_t>(expected[i].x)) << i;
                    ASSERT_EQ(std::bit_cast<uint32_t>(points.Now(i).y), std::bit_cast<uint32_t>(expected[i].y)) << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumivar
