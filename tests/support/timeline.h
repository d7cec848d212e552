#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/test_game.h"

namespace lumivar::testing {

// One step of a timed set piece: from `at` seconds after the start the
// condition holds, and just before it does not.
struct Moment {
    double at;
    const char* what;
    std::function<bool()> happened;
};

// Runs the game through the moments in order, checking each just before
// its time and then frame by frame until it holds. Each wait resumes on the
// first frame past it, so a step may come up to a frame late for every wait
// before it: a tenth of a second is allowed.
inline void ExpectTimeline(Game& game, std::initializer_list<Moment> moments) {
    double now = 0.0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        while (now + kFrame < m.at - 0.01) {
            RunFrames(game, 1);
            now += kFrame;
        }
        EXPECT_FALSE(m.happened()) << "too early, at " << now;
        while (!m.happened() && now < m.at + 0.1) {
            RunFrames(game, 1);
            now += kFrame;
        }
        EXPECT_TRUE(m.happened()) << "still not at " << now;
    }
}

}  // namespace lumivar::testing
