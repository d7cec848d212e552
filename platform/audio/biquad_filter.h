#pragma once

#include "platform/audio/lanes.h"

namespace lumivar {

// A two-pole low- or high-pass filter (the cookbook biquad) that runs four
// samples at a time. The recursion of one sample on the one before would
// otherwise wait on each multiply in turn; here each group of four is a sum
// of the group's inputs and the two outputs before it, with weights worked
// out once per coefficient change, so a long noise bed filters at a few
// cycles a sample.
class BiquadFilter {
public:
    // Cutoff in Hz (kept within 10 Hz and 0.45 of the rate), `q` the
    // resonance: above 1 rings at the cutoff. Keeps the filter's history, so
    // a sweep changes the sound, never clicks.
    void Set(bool highpass, float cutoff, float q);
    // Filters x[0 .. count) in place; `count` a multiple of 4.
    void Run(float* x, long count);

private:
    // Weights of one group's outputs on x[-2], x[-1], x[0..3], y[-1], y[-2].
    Lanes weights_[8] = {};
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;  // the inputs and outputs before the group
};

}  // namespace lumivar
