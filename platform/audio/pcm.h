#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumivar {

// Every sound of the game runs at one rate, so the mixer never resamples
// while it plays: synthesis, music and sound files are brought to it once,
// when they are made or read.
inline constexpr int kSampleRate = 44100;

// A finished sound: 16-bit samples, mono or interleaved stereo, at
// kSampleRate. Immutable once made and shared by every voice that plays it,
// so starting a sound never copies or allocates.
struct Pcm {
    int channels = 1;              // 1 or 2
    std::vector<int16_t> samples;  // frames * channels
    bool loops = false;            // made to loop: its end runs into its start without a seam

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};
using PcmRef = std::shared_ptr<const Pcm>;

// Float samples in [-1, 1] to 16 bits, clamped, rounded to the nearest step;
// NaN reads as the floor, never as noise. Without branches, so a loop of
// them runs as vector code.
inline int16_t ToPcm16(float sample) {
    const float scaled = sample * 32767.0f + (sample >= 0.0f ? 0.5f : -0.5f);
    const float clamped = sample > -1.0f ? (sample >= 1.0f ? 32767.0f : scaled) : -32768.0f;
    return static_cast<int16_t>(static_cast<int>(clamped));
}
inline float FromPcm16(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }

}  // namespace lumivar
