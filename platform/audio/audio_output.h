#pragma once

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/engine_module.h"

namespace lumivar {

// The game's sound as PCM: the sound bank and the one mixer, fed from the
// audio model once a frame. The window's sound device pulls samples from
// it (Pull, on the device's thread); a headless run takes each frame's
// samples as the frame ends (a sink), so the same run always gives the same
// sound, frame for frame. It only reads the model: a run sounds or not, its
// behaviour and trace are the same.
//
// Add it after the AudioSystem. Creating it reads the recipes; each sound is
// rendered when it is first played (offline) or ahead (a window), and music
// only while it is heard.
class AudioOutput : public EngineModule {
public:
    using Sink = std::function<void(std::span<const float> stereo)>;

    struct Options {
        std::vector<std::string> soundFonts;  // empty: the SoundFonts Debian installs
        SoundBank::Reporter say;              // each sound fault, once
        Sink sink;                            // offline: each frame's samples; empty: pulled by a device
        bool renderAhead = false;             // a window: sounds render on a thread of their own
    };
    AudioOutput(Game& game, Options options);

    void Present(Game& game) override;

    // A sound of the interface (a control worked, the focus moved): `clip`
    // once, at `volume` times the Volume setting, heard in the middle wherever
    // the listener is, even while play is paused. It belongs to no source in
    // the scene, so it leaves the model and the trace as they were.
    void PlayInterfaceSound(const Game& game, const AudioClip& clip, float volume);

    // The device's side: the next `frames` stereo frames.
    void Pull(float* stereo, size_t frames);

    SoundBank& Bank() { return bank_; }
    int SoundingVoices() const;

private:
    SoundBank bank_;
    Sink sink_;
    mutable std::mutex mixing_;  // Update (game thread) against Mix (device thread)
    Mixer mixer_;
    std::vector<AudioVoice> voices_;      // reused every frame
    std::vector<MixRequest> requests_;    // reused every frame
    std::vector<float> frame_;            // offline: this frame's samples, reused
    long long framesWritten_ = 0;         // offline: stereo frames handed to the sink
};

}  // namespace lumivar
