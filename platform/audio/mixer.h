#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/audio_source.h"
#include "platform/audio/pcm.h"
#include "platform/core/handle.h"

namespace lumivar {

// What the mixer is told about one source each frame.
struct MixRequest {
    Ref<AudioSource> source;  // identity
    uint32_t startCount = 0;  // changed: the sound starts again from `position`
    PcmRef pcm;               // null: silent (nothing to play yet)
    bool playing = false;
    bool paused = false;
    bool loop = false;
    double position = 0.0;    // seconds into the clip where a new voice starts
    float gain = 1.0f;        // everything the player's ears apply: volume, distance, the Volume setting
    float pan = 0.0f;         // -1 (left) to 1 (right): the far ear hears the gain times 1 - |pan|
};

// Mixes up to kVoices sounds into float stereo at kSampleRate. Two sides:
// Update, on the game's thread once a frame, and Mix, wherever the samples
// are wanted (the sound device's thread, or the frame itself offline). The
// caller keeps the two apart (AudioOutput holds one lock around each).
// Neither allocates: voices live in a fixed array and share their sounds.
//
// Gain changes are ramped across one mixed block, and a voice that stops
// fades over a few milliseconds, so fades and cut-off footsteps never click.
// The sum is exact up to 0.75 and bends softly toward 1 above, never past it.
// The result depends only on the requests and the block sizes asked for:
// the same run mixes the same samples.
class Mixer {
public:
    static constexpr int kVoices = 64;

    // The frame's sources; a source not named any more fades out.
    void Update(std::span<const MixRequest> requests);
    // Plays `pcm` once through, at `gain` in the middle, owned by no source
    // (the interface's clicks); false when every voice is busy.
    bool Trigger(const PcmRef& pcm, float gain);
    // Writes `frames` stereo frames (2 * frames floats), replacing what was there.
    void Mix(float* stereo, size_t frames);

    int SoundingVoices() const;

private:
    struct Voice {
        Ref<AudioSource> source;
        uint32_t startCount = 0;
        PcmRef pcm;
        size_t position = 0;  // frames into pcm
        // Each ear's gain (left, right): where the last block ended, and
        // where the next block ends.
        std::array<float, 2> gain{};
        std::array<float, 2> target{};
        bool loop = false;
        bool paused = false;
        bool releasing = false;  // fading out over the next block, then free
        bool active = false;
        bool seen = false;
        bool triggered = false;  // of no source: plays to its end, whatever Update names
    };
    void Start(Voice& voice, const MixRequest& request);
    static void LimitOutput(float* stereo, size_t frames);

    std::array<Voice, kVoices> voices_;
};

}  // namespace lumivar
