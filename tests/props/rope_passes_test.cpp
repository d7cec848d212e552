#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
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

// A batch gives each rope what it gets alone, bit for bit: ropes of one
// length a lane each (more of them than a vector holds, and a group left
// over), ropes alone of their length, the same length with other passes,
// a single point, each with ends of its own.
TEST(RopePasses, RopesRunTogetherEachMatchTheirPassesDoneInOrder) {
    struct Rope {
        int count, passes;
    };
    const Rope ropes[] = {{13, 50}, {23, 50}, {13, 50}, {13, 7},  {1, 50},  {13, 50}, {2, 50}, {13, 50}, {13, 50},
                          {13, 50}, {13, 50}, {13, 50}, {13, 50}, {2, 50},  {70, 130}, {13, 50}, {9, 65}, {9, 65}};
    for (const RopeLanes lanes : {RopeLanes::One, RopeLanes::Four, RopeLanes::Eight}) {
        if (!RopeLanesAvailable(lanes)) continue;
        SCOPED_TRACE(::testing::Message() << "lanes " << static_cast<int>(lanes));
        std::vector<RopePoints> points;
        std::vector<std::vector<Vec2>> expected;
        for (size_t r = 0; r < std::size(ropes); ++r) {
            points.push_back(Tangled(ropes[r].count, static_cast<uint32_t>(r * 977 + 5)));
            expected.emplace_back();
            for (size_t i = 0; i < points[r].Size(); ++i) expected[r].push_back(points[r].Now(i));
        }
        RopePassBatch batch;
        for (int round = 0; round < 2; ++round) {  // the second reuses the batch's scratch
            for (size_t r = 0; r < std::size(ropes); ++r) {
                const Vec2 start(0.5f * static_cast<float>(r), 1.0f);
                const Vec2 end(3.0f, -6.0f + static_cast<float>(r % 4));
                batch.Add({&points[r], start, end, kRest, ropes[r].passes});
                if (expected[r].size() == 1) {
                    expected[r][0] = end;
                } else {
                    InOrder(expected[r], start, end, ropes[r].passes);
                }
            }
            batch.Run(lanes);
            for (size_t r = 0; r < std::size(ropes); ++r) {
                for (size_t i = 0; i < expected[r].size(); ++i) {
                    ASSERT_EQ(std::bit_cast<uint32_t>(points[r].Now(i).x), std::bit_cast<uint32_t>(expected[r][i].x))
                        << "rope " << r << ", point " << i << ", round " << round;
                    ASSERT_EQ(std::bit_cast<uint32_t>(points[r].Now(i).y), std::bit_cast<uint32_t>(expected[r][i].y))
                        << "rope " << r << ", point " << i << ", round " << round;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumivar
