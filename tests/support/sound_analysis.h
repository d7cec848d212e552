#pragma once

// Measures for tests that listen: loudness, where sounds begin, and how the
// energy spreads over low, middle and high frequencies. Header-only so
// every test program can use it without linking more than the audio library.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/pcm.h"

namespace lumivar::testing {

// Mono floats of a Pcm (stereo averaged).
inline std::vector<float> MonoOf(const Pcm& pcm) {
    std::vector<float> mono(pcm.Frames());
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < pcm.channels; ++c) sum += FromPcm16(pcm.samples[i * pcm.channels + c]);
        mono[i] = sum / static_cast<float>(pcm.channels);
    }
    return mono;
}

inline float Peak(const std::vector<float>& x, size_t from = 0, size_t to = static_cast<size_t>(-1)) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, x.size()); ++i) peak = std::max(peak, std::abs(x[i]));
    return peak;
}

inline float Rms(const std::vector<float>& x, size_t from = 0, size_t to = static_cast<size_t>(-1)) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i, ++n) sum += static_cast<double>(x[i]) * x[i];
    return n > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

// Seconds at which the sound's level (RMS over 10 ms windows) jumps to more
// than `rise` times the window before and above `floor`: where steps, hits
// and strikes begin.
inline std::vector<double> Onsets(const std::vector<float>& x, float floor = 0.01f, float rise = 3.0f) {
    constexpr size_t kWindow = kSampleRate / 100;
    std::vector<double> onsets;
    float previous = 0.0f;
    double lastOnset = -1.0;
    for (size_t at = 0; at + kWindow <= x.size(); at += kWindow) {
        const float level = Rms(x, at, at + kWindow);
        const double when = static_cast<double>(at) / kSampleRate;
        if (level > floor && level > rise * previous + 1e-4f && when - lastOnset > 0.05) {
            onsets.push_back(when);
            lastOnset = when;
        }
        previous = level;
    }
    return onsets;
}

// The share of the sound's energy below `low` Hz and above `high` Hz, by a
// pair of one-pole splits: coarse, but enough to tell a thud from a hiss.
struct Spread {
    float lowShare = 0.0f;
    float highShare = 0.0f;
};
inline Spread SpreadOf(const std::vector<float>& x, float low = 250.0f, float high = 4000.0f) {
    const float aLow = std::exp(-2.0f * 3.14159265f * low / kSampleRate);
    const float aHigh = std::exp(-2.0f * 3.14159265f * high / kSampleRate);
    float lp = 0.0f, lp2 = 0.0f;
    double total = 0.0, lows = 0.0, highs = 0.0;
    for (float s : x) {
        lp = (1.0f - aLow) * s + aLow * lp;
        lp2 = (1.0f - aHigh) * s + aHigh * lp2;
        const float hp = s - lp2;
        total += static_cast<double>(s) * s;
        lows += static_cast<double>(lp) * lp;
        highs += static_cast<double>(hp) * hp;
    }
    if (total <= 0.0) return {};
    return {static_cast<float>(lows / total), static_cast<float>(highs / total)};
}

}  // namespace lumivar::testing
