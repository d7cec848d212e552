/*
 * Holds PreferenceMap to the contract of an ordinary map. One test mirrors a long random run in a
 * std::map and compares the two after each step. The other two use small hand-made maps for what
 * the random keys never reach: keys with a NUL inside, and equality between whole maps.
 */
#include "platform/system/preference_map.h"

#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

// Compares against std::map through a long run of random inserts, updates,
// erases and clears, so growth, probing and the rebuild after an erase are
// all exercised.
TEST(PreferenceMapTest, BehavesLikeAnOrdinaryMapThroughManyChanges) {
    std::mt19937 random(7);
    // 301 possible keys over 20000 steps come up about 66 times each, so inserts of present keys
    // and erases of absent ones are common.
    std::uniform_int_distribution<int> keyNumber(0, 300);
    std::uniform_int_distribution<int> action(0, 99);
    PreferenceMap map;
    std::map<std::string, int> reference;

    for (int step = 0; step < 20000; ++step) {
        const std::string key = "Key " + std::to_string(keyNumber(random));
        const int roll = action(random);
        // Rolls 0 to 49 insert, 50 to 69 update and 70 to 98 erase. A 99 clears only on steps
        // divisible by 5, about 40 times in the run, so the map can fill up in between.
        if (roll < 50) {
            // Like emplace, Insert must return false for a present key and leave its old value
            // alone.
            const bool inserted = map.Insert(key, {true, step, 0.0f});
            EXPECT_EQ(inserted, reference.emplace(key, step).second) << key;
        } else if (roll < 70) {
            if (PreferenceValue* value = map.Find(key)) value->intValue = step;
            if (auto it = reference.find(key); it != reference.end()) it->second = step;
        } else if (roll < 99) {
            EXPECT_EQ(map.Erase(key), reference.erase(key) == 1) << key;
        } else if (step % 5 == 0) {
            map.Clear();
            reference.clear();
        }

        ASSERT_EQ(map.Size(), reference.size()) << "step " << step;
        // A second random key, so entries this step did not touch are checked too.
        const std::string probe = "Key " + std::to_string(keyNumber(random));
        const PreferenceValue* found = map.Find(probe);
        const auto expected = reference.find(probe);
        ASSERT_EQ(found != nullptr, expected != reference.end()) << probe << " at step " << step;
        if (found != nullptr) {
            ASSERT_EQ(found->intValue, expected->second) << probe;
        }
    }
    for (const auto& [key, value] : reference) EXPECT_EQ(map.Find(key)->intValue, value) << key;
}

TEST(PreferenceMapTest, KeysAreWholeStringsIncludingEmbeddedNuls) {
    PreferenceMap map;
    // The explicit length matters: built from the bare literal, the string would end at the NUL
    // and be just "a".
    map.Insert(std::string("a\0b", 3), {true, 1, 0.0f});
    map.Insert("", {true, 2, 0.0f});

    EXPECT_EQ(map.Find(std::string_view("a\0b", 3))->intValue, 1);
    EXPECT_EQ(map.Find("")->intValue, 2);
    EXPECT_EQ(map.Find("a"), nullptr);
    EXPECT_EQ(map.Find(std::string_view("a\0c", 3)), nullptr);
}

TEST(PreferenceMapTest, EqualityIgnoresOrderButNotTypeOrFloatSign) {
    const PreferenceMap a {{"x", {true, 1, 0.0f}}, {"y", {false, 0, 0.0f}}};
    const PreferenceMap b {{"y", {false, 0, 0.0f}}, {"x", {true, 1, 0.0f}}};
    // -0.0f == 0.0f is true, so a plain float comparison inside the map's equality would miss this
    // difference.
    const PreferenceMap negativeZero {{"y", {false, 0, -0.0f}}, {"x", {true, 1, 0.0f}}};
    const PreferenceMap otherType {{"y", {true, 0, 0.0f}}, {"x", {true, 1, 0.0f}}};

    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == negativeZero);
    EXPECT_FALSE(a == otherType);
    // The only entry here is also in a, so a lookup of one side's entries is not enough: the sizes
    // must count as well.
    const PreferenceMap fewer {{"x", {true, 1, 0.0f}}};
    EXPECT_FALSE(a == fewer);
}

}  // namespace
}  // namespace lumivar
