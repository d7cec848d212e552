#include "platform/audio/biquad_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/audio/pcm.h"

namespace lumivar {

void BiquadFilter::Set(bool highpass, float cutoff, float q) {
    cutoff = std::clamp(cutoff, 10.0f, kSampleRate * 0.45f);
    const float w = 2.0f * std::numbers::pi_v<float> * cutoff / kSampleRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
    const float a0 = 1.0f + alpha;
    const float k = highpass ? (1.0f + cw) / 2.0f : (1.0f - cw) / 2.0f;
    const float b0 = k / a0, b1 = (highpass ? -2.0f * k : 2.0f * k) / a0, b2 = k / a0;
    const float a1 = -2.0f * cw / a0, a2 = (1.0f - alpha) / a0;

    // y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2], unrolled
    // over four samples: each output as weights on the eight knowns.
    enum { kX2, kX1, kX0, kY1 = 6, kY2 = 7 };
    float before[8] = {}, last[8] = {};
    before[kY2] = 1.0f;
    last[kY1] = 1.0f;
    float out[4][8];
    for (int n = 0; n < 4; ++n) {
        for (int v = 0; v < 8; ++v) out[n][v] = -a1 * last[v] - a2 * before[v];
        out[n][kX0 + n] += b0;
        out[n][kX0 + n - 1] += b1;
        out[n][kX0 + n - 2] += b2;
        std::memcpy(before, last, sizeof last);
        std::memcpy(last, out[n], sizeof last);
    }
    for (int v = 0; v < 8; ++v) weights_[v] = Lanes{out[0][v], out[1][v], out[2][v], out[3][v]};
}

void BiquadFilter::Run(float* x, long count) {
    // Locals, not members: the samples written could otherwise be the
    // weights for all the compiler knows, and it would read them anew each time.
    Lanes w[8];
    std::memcpy(w, weights_, sizeof w);
    float x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
    for (long i = 0; i < count; i += 4) {
        const float in0 = x[i], in1 = x[i + 1], in2 = x[i + 2], in3 = x[i + 3];
        // The inputs' share first: only the last two terms wait on the group before.
        const Lanes fed = w[0] * x2 + w[1] * x1 + w[2] * in0 + w[3] * in1 + w[4] * in2 + w[5] * in3;
        const Lanes y = fed + (w[6] * y1 + w[7] * y2);
        std::memcpy(x + i, &y, sizeof y);
        x2 = in2;
        x1 = in3;
        y2 = y[2];
        y1 = y[3];
    }
    x1_ = x1;
    x2_ = x2;
    y1_ = y1;
    y2_ = y2;
}

}  // namespace lumivar
