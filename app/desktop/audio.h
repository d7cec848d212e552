#pragma once

#include <SDL.h>

#include "platform/audio/audio_output.h"
#include "platform/core/engine_module.h"

namespace lumivar {

// Hands the game's mixed sound (AudioOutput) to SDL's audio device: float
// stereo at the mixer's rate, pulled on SDL's own thread. Nothing else
// mixes, so the window sounds exactly as a headless `--audio` run of the
// same frames. Without a sound device the backend says so once and the
// game runs on silently.
class DesktopAudio : public EngineModule {
public:
    // Opens the default sound device (SDL_AUDIODRIVER picks another) and
    // adds the game's AudioOutput if it has none.
    explicit DesktopAudio(Game& game);
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;
    ~DesktopAudio() override;

    bool HasDevice() const { return device_ != 0; }
    AudioOutput& Output() { return *output_; }

private:
    static void Fill(void* self, Uint8* stream, int bytes);

    AudioOutput* output_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    bool sdlAudioStarted_ = false;
};

}  // namespace lumivar
