#include "app/desktop/audio.h"

#include <iostream>

#include "app/interface_sounds.h"
#include "platform/core/game.h"

namespace lumivar {

namespace {

// Samples a device callback asks for at a time: about 23 ms, short enough
// that a footstep lands on its frame, long enough not to starve.
constexpr Uint16 kDeviceFrames = 1024;

}  // namespace

DesktopAudio::DesktopAudio(Game& game) {
    output_ = game.FindModule<AudioOutput>();
    if (output_ == nullptr) {
        AudioOutput::Options options;
        options.say = [](const std::string& line) { std::cerr << "lumivar: " << line << '\n'; };
        options.renderAhead = true;
        output_ = &AddSoundOutput(game, std::move(options));
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "lumivar: audio: no sound device (" << SDL_GetError() << "); playing silently\n";
        return;
    }
    sdlAudioStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &DesktopAudio::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the hardware wants; the mixer always makes this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        std::cerr << "lumivar: audio: no sound device (" << SDL_GetError() << "); playing silently\n";
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

DesktopAudio::~DesktopAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::Fill(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<DesktopAudio*>(self);
    auto* stereo = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    audio->output_->Pull(stereo, frames);
}

}  // namespace lumivar
