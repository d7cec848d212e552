#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_system.h"
#include "platform/core/engine_module.h"

namespace lumivar {

// Plays the audio model's live sources through SDL_mixer. Each sounding
// source gets a mixer channel of its own for as long as it sounds, at the
// source's volume times what distance leaves of it times the model's output
// gain, followed every frame as the listener moves; pause, stop, restarts and
// sources leaving the world follow the model's counters. Clips without a file
// stay silent. Without a sound device the backend logs one line and plays
// nothing; the model runs on regardless.
//
// Add it after the AudioSystem: it reads the model in Present, once a frame.
class DesktopAudio : public EngineModule {
public:
    // Opens the default sound device (SDL_AUDIODRIVER picks another).
    explicit DesktopAudio(Game& game);
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;
    ~DesktopAudio() override;

    bool HasDevice() const { return open_; }

    void Present(Game& game) override;

    // What is sounding, for tests and the debug overlay.
    struct Channel {
        Ref<AudioSource> source;
        int channel = -1;
        int volume = 0;  // 0 .. MIX_MAX_VOLUME as last set
        bool paused = false;
    };
    void Sounding(std::vector<Channel>& out) const;

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // null: the file could not be loaded (logged once)
        uint64_t lastUsedFrame = 0;
    };
    struct Tracked {
        Channel channel;
        uint32_t startCount = 0;
        bool seen = false;
    };

    Mix_Chunk* SoundFor(Game& game, const AudioClip& clip);
    void Start(Game& game, const AudioVoice& voice, Tracked* existing);
    void Silence(Tracked& tracked);
    int AcquireChannel();
    void ReleaseUnusedSounds();
    static int MixerVolume(float volume, float gain);

    bool open_ = false;
    bool sdlAudioStarted_ = false;
    int allocatedChannels_ = 0;
    std::vector<int> freeChannels_;
    std::vector<AudioVoice> voices_;  // reused every frame
    std::vector<Tracked> tracked_;    // sources that hold a channel
    std::unordered_map<std::string, Sound> sounds_;  // by the clip's file, relative to the content root
    size_t soundBytes_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace lumivar
