#pragma once

#include <cstdint>

#include "platform/core/random.h"

namespace lumivar {

// Frame lengths as a window on a busy machine gets them (`--frame-jitter
// SEED`): mostly anywhere from 1/300 to 1/30 s, now and then a stall of a
// tenth of a second. Drawn from a source of its own, never the game's, so
// the game's random draws stay those of any other run with its seed.
class FrameJitter {
public:
    explicit FrameJitter(uint64_t seed) : random_(seed) {}

    // The next frame's unscaled seconds.
    double Next();

private:
    Random random_;
};

inline constexpr double kJitterShortestFrame = 1.0 / 300.0;
inline constexpr double kJitterLongestFrame = 1.0 / 30.0;
inline constexpr double kJitterStallFrame = 0.1;
inline constexpr int kJitterStallOneIn = 60;  // about one stall a second or two of play

}  // namespace lumivar
