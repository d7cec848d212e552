/*
 * Checks that random draws can be replayed from a seed and stay within their documented bounds,
 * and that they are evenly spread. Bits from the generator become unit floats with both ends
 * reachable, and float ranges are tested through that with two special seeds. Integer ranges leave
 * out their maximum. The statistical tests use fixed seeds, so their outcome repeats from run to
 * run and the tolerances only need to fit that one sequence.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

// Seeds whose first draw maps to the very top and very bottom of the
// 24-bit unit range, found once by search.
constexpr uint64_t kSeedFirstValueIsOne = 8280086;
constexpr uint64_t kSeedFirstValueIsZero = 15115159;

// Mixes three kinds of draw in a fixed order, since a replay depends on the sequence of calls as
// much as on the seed.
TEST(RandomTest, SameSeedGivesSameSequenceAndReseedRestartsIt) {
    Random a(1234);
    Random b(1234);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        const float value = a.Range(-3.0f, 7.0f);
        first.push_back(value);
        ASSERT_EQ(value, b.Range(-3.0f, 7.0f));
        ASSERT_EQ(a.Range(0, 100), b.Range(0, 100));
        ASSERT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
    }

    Random other(1235);
    int same = 0;
    for (int i = 0; i < 1000; ++i) {
        same += other.Range(-3.0f, 7.0f) == first[i] ? 1 : 0;
    }
    // A few matches are allowed because unrelated draws can coincide by chance.
    EXPECT_LT(same, 5);

    a.Reseed(1234);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.Range(-3.0f, 7.0f), first[i]) << "draw " << i;
        // The results are not needed, but these draws advance the generator as they did in the
        // first pass; without them the next float would differ from the recorded one.
        a.Range(0, 100);
        a.InsideUnitCircle();
    }
}

// Pinned against an independent implementation of splitmix64 and
// xoshiro256**: a replay with a given seed must never change between builds.
TEST(RandomTest, RawBitsMatchTheReferenceGenerator) {
    Random random(0);
    EXPECT_EQ(random.NextBits(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(random.NextBits(), 0xbf6e1f784956452aull);
    EXPECT_EQ(random.NextBits(), 0x1a5f849d4933e6e0ull);
}

// Reaching 1 exactly means dividing by 2^24 - 1 and not by 2^24. The midpoint 0x800000 then gives
// 8388608 / 16777215, a touch above one half, hence the tolerance.
TEST(RandomTest, UnitFloatReachesBothEndsExactly) {
    EXPECT_EQ(UnitFloatFromBits(0), 0.0f);
    EXPECT_EQ(UnitFloatFromBits(0xFFFFFF), 1.0f);
    EXPECT_NEAR(UnitFloatFromBits(0x800000), 0.5f, 1e-6f);
    EXPECT_EQ(UnitFloatFromBits(0xFF000000u), 0.0f);  // only the low 24 bits count
    EXPECT_EQ(Random(kSeedFirstValueIsOne).Value(), 1.0f);
    EXPECT_EQ(Random(kSeedFirstValueIsZero).Value(), 0.0f);
}

struct FloatRangeCase {
    float min;
    float max;
};

TEST(RandomTest, FloatRangeIncludesBothEndsAndStaysBetweenThem) {
    const FloatRangeCase cases[] = {
        {0.0f, 1.0f}, {-5.0f, -2.0f}, {-3.0f, 4.0f}, {0.1f, 0.7f}, {10.0f, 2.0f}, {2.5f, 2.5f}, {-0.3f, -7.9f},
    };
    for (const FloatRangeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);

        // The top draw must give the second argument even when it is the smaller one: Range(10, 2)
        // yields 2 here. Exact equality also rules out rounding that misses the end, as could
        // happen with 0.1 and 0.7.
        EXPECT_EQ(Random(kSeedFirstValueIsOne).Range(c.min, c.max), c.max);
        EXPECT_EQ(Random(kSeedFirstValueIsZero).Range(c.min, c.max), c.min);

        Random random(99);
        // Started at the opposite ends so that the first draw replaces both.
        float seenLow = high;
        float seenHigh = low;
        for (int i = 0; i < 50000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        const float span = high - low;
        // About 50 of the 50000 draws should fall in the outer thousandth at either end. For equal
        // ends the span is 0, so the drawn value must match exactly.
        EXPECT_LE(seenLow - low, span * 0.001f);
        EXPECT_LE(high - seenHigh, span * 0.001f);
    }
}

struct IntRangeCase {
    int min;
    int max;
};

TEST(RandomTest, IntRangeCoversEveryValueButNeverReturnsMax) {
    const IntRangeCase cases[] = {{0, 10}, {-5, 5}, {-3, -1}, {0, 1}, {7, 8}};
    for (const IntRangeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random random(7);
        // One counter for each allowed value, shifted by the minimum so that negative ranges index
        // from 0. Range(-3, -1) has two: -3 and -2.
        std::vector<int> counts(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 20000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++counts[static_cast<size_t>(value - c.min)];
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_GT(counts[i], 0) << "value " << c.min + static_cast<int>(i) << " never drawn";
        }
    }
}

// With the maximum left out these ranges are empty, and the first argument is returned. Reversed
// ends are not swapped, unlike float ranges, which run downwards.
TEST(RandomTest, IntRangeReturnsMinWhenMaxIsNotAboveIt) {
    Random random(3);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(random.Range(5, 5), 5);
        ASSERT_EQ(random.Range(7, 3), 7);
        ASSERT_EQ(random.Range(-1, -10), -1);
    }
}

// The width of this range, 2^32 - 1, does not fit in an int. About half the draws should be
// negative; 300 is six standard deviations for 10000 draws.
TEST(RandomTest, IntRangeHandlesTheWholeIntSpan) {
    Random random(11);
    int negative = 0;
    for (int i = 0; i < 10000; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_NE(value, INT_MAX);
        negative += value < 0 ? 1 : 0;
    }
    EXPECT_NEAR(negative, 5000, 300);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
    Random random(5);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        ++counts[random.Range(0, 6)];
    }
    for (int count : counts) {
        // The expected spread is about 91 per value, so 500 leaves ample room while still exposing
        // a biased mapping.
        EXPECT_NEAR(count, 10000, 500);
    }
}

TEST(RandomTest, InsideUnitCircleIsWithinRadiusAndUniform) {
    Random random(2024);
    constexpr int kDraws = 100000;
    int quadrants[4] = {};
    int insideHalfRadius = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 point = random.InsideUnitCircle();
        ASSERT_LE(point.x * point.x + point.y * point.y, 1.0f);
        // Builds an index from 0 to 3: a negative x adds 1 and a negative y adds 2.
        ++quadrants[(point.x >= 0.0f ? 0 : 1) + (point.y >= 0.0f ? 0 : 2)];
        insideHalfRadius += point.x * point.x + point.y * point.y <= 0.25f ? 1 : 0;
    }
    for (int count : quadrants) {
        EXPECT_NEAR(count, kDraws / 4, kDraws / 100);
    }
    // Uniform over the area: the inner half radius holds a quarter of the
    // points (a uniform radius would put half of them there).
    EXPECT_NEAR(insideHalfRadius, kDraws / 4, kDraws / 100);
}

}  // namespace
}  // namespace lumivar
