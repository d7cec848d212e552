#include "app/frame_jitter.h"

namespace lumivar {

double FrameJitter::Next() {
    if (random_.Range(0, kJitterStallOneIn) == 0) return kJitterStallFrame;
    // 24 bits of spread are finer than any clock a window reads.
    const double unit = static_cast<double>(random_.NextBits() >> 40) / static_cast<double>((1u << 24) - 1);
    return kJitterShortestFrame + unit * (kJitterLongestFrame - kJitterShortestFrame);
}

}  // namespace lumivar
