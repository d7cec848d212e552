/*
 * Keeps SDL_mixer channels in step with the audio model. Each frame Present polls the model's
 * voices, matches them to tracked_ by source, and starts, pauses, adjusts or silences channels to
 * fit. Start gets a decoded chunk from SoundFor and a channel from AcquireChannel; Silence hands
 * the channel back. Between these steps a channel is either in freeChannels_ or held by one
 * tracked entry, not both. When no device opens, open_ stays false and Present returns early.
 */
#include "app/desktop/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

namespace {

constexpr int kInitialChannels = 32;
// Decoded sounds are kept for replay; past this, ones not sounding are freed.
constexpr size_t kSoundBudgetBytes = 256u * 1024u * 1024u;

}  // namespace

// Two stages can fail, and each has its own flag: when SDL audio starts but the mixer does not
// open, only sdlAudioStarted_ is set, and the destructor undoes just that.
DesktopAudio::DesktopAudio(Game& game) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        game.Log().Write(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    sdlAudioStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        game.Log().Write(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
        return;
    }
    open_ = true;
    allocatedChannels_ = Mix_AllocateChannels(kInitialChannels);
    // Pushed from the highest down, so that pop_back hands out channel 0 first.
    for (int channel = allocatedChannels_ - 1; channel >= 0; --channel) freeChannels_.push_back(channel);
}

DesktopAudio::~DesktopAudio() {
    if (open_) {
        // -1 means every channel. Playback must stop before the chunks it reads are freed, and the
        // chunks go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [file, sound] : sounds_)
            if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Each factor is clamped before the two are multiplied, so the result stays within 0 to
// MIX_MAX_VOLUME (128). Volume 0.5 with gain 0.5 gives 0.25 * 128 = 32.
int DesktopAudio::MixerVolume(float volume, float gain) {
    const float scaled = std::clamp(volume, 0.0f, 1.0f) * std::clamp(gain, 0.0f, 1.0f);
    return static_cast<int>(std::lround(scaled * MIX_MAX_VOLUME));
}

// Doubles the pool when it runs dry: 32 channels become 64, and 32 is the next handed out. Returns
// -1 if the mixer grants no more; Start then leaves the source silent.
int DesktopAudio::AcquireChannel() {
    if (freeChannels_.empty()) {
        const int before = allocatedChannels_;
        allocatedChannels_ = Mix_AllocateChannels(before * 2);
        for (int channel = allocatedChannels_ - 1; channel >= before; --channel) freeChannels_.push_back(channel);
        if (freeChannels_.empty()) return -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

// The cache keeps failed loads too, as a null chunk, so a missing file is tried and logged once,
// not every frame. The pointer returned is borrowed; sounds_ owns the chunk.
Mix_Chunk* DesktopAudio::SoundFor(Game& game, const AudioClip& clip) {
    auto found = sounds_.find(clip.File());
    if (found == sounds_.end()) {
        Sound sound;
        const std::string path = ResolveClipFile(game, clip);
        sound.chunk = Mix_LoadWAV(path.c_str());
        if (sound.chunk == nullptr)
            game.Log().Write("audio: cannot play " + path + " (" + Mix_GetError() + "); the clip stays silent");
        else
            soundBytes_ += sound.chunk->alen;
        found = sounds_.emplace(clip.File(), sound).first;
    }
    found->second.lastUsedFrame = frame_;
    return found->second.chunk;
}

void DesktopAudio::Start(Game& game, const AudioVoice& voice, Tracked* existing) {
    if (existing != nullptr) Silence(*existing);
    Mix_Chunk* chunk = SoundFor(game, voice.clip);
    if (chunk == nullptr) return;
    const int channel = AcquireChannel();
    if (channel < 0) return;

    const AudioSystem* model = game.FindModule<AudioSystem>();
    const int volume = MixerVolume(voice.volume * voice.distanceGain, model != nullptr ? model->OutputGain() : 0.0f);
    // Set before playing, so the sound does not begin at the volume an earlier one left on this
    // channel.
    Mix_Volume(channel, volume);
    // A chunk cannot start part-way; the model starts sources at 0, and a
    // source first seen late (the backend was attached mid-play) starts over.
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        freeChannels_.push_back(channel);
        return;
    }
    if (voice.paused) Mix_Pause(channel);

    Tracked tracked;
    tracked.channel = Channel{voice.source, channel, volume, voice.paused};
    tracked.startCount = voice.startCount;
    tracked.seen = true;
    // May move the elements of tracked_, so `existing` must not be used after this.
    tracked_.push_back(tracked);
}

// Leaves the entry in tracked_ with channel -1, because Present may still be walking the vector;
// Present erases such entries at its end.
void DesktopAudio::Silence(Tracked& tracked) {
    if (tracked.channel.channel >= 0) {
        Mix_HaltChannel(tracked.channel.channel);
        freeChannels_.push_back(tracked.channel.channel);
    }
    tracked.channel.channel = -1;
    tracked.seen = false;  // dropped at the end of this frame's pass
}

void DesktopAudio::Present(Game& game) {
    ++frame_;
    if (!open_) return;
    const AudioSystem* model = game.FindModule<AudioSystem>();
    if (model == nullptr) return;
    model->Poll(voices_);
    const float gain = model->OutputGain();

    for (Tracked& tracked : tracked_) tracked.seen = false;
    for (const AudioVoice& voice : voices_) {
        auto found = std::find_if(tracked_.begin(), tracked_.end(), [&](const Tracked& t) {
            return t.channel.channel >= 0 && t.channel.source == voice.source;
        });
        Tracked* tracked = found != tracked_.end() ? &*found : nullptr;
        const bool sounds = (voice.playing || voice.paused) && voice.clip.HasFile();

        if (!sounds) {
            if (tracked != nullptr) Silence(*tracked);
            continue;
        }
        // A changed startCount means the source was started again since its channel began, so the
        // sound must begin anew. If the voice is paused and not playing, the old sound is dropped
        // and the new one waits until the voice plays.
        if (tracked == nullptr || tracked->startCount != voice.startCount) {
            if (voice.playing) Start(game, voice, tracked);
            else if (tracked != nullptr) Silence(*tracked);
            continue;
        }

        tracked->seen = true;
        if (voice.paused != tracked->channel.paused) {
            if (voice.paused) Mix_Pause(tracked->channel.channel);
            else Mix_Resume(tracked->channel.channel);
            tracked->channel.paused = voice.paused;
        }
        const int volume = MixerVolume(voice.volume * voice.distanceGain, gain);
        if (volume != tracked->channel.volume) {
            Mix_Volume(tracked->channel.channel, volume);
            tracked->channel.volume = volume;
        }
    }

    // Sources that left the world, or were silenced above.
    for (Tracked& tracked : tracked_)
        if (!tracked.seen && tracked.channel.channel >= 0) Silence(tracked);
    std::erase_if(tracked_, [](const Tracked& t) { return t.channel.channel < 0; });

    if (soundBytes_ > kSoundBudgetBytes) ReleaseUnusedSounds();
}

// Frees every loaded sound that no tracked channel holds, not just enough to get back under the
// budget; a later play loads it again. Null entries stay, so failed files are not retried.
void DesktopAudio::ReleaseUnusedSounds() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Mix_Chunk* chunk = it->second.chunk;
        const bool inUse = std::any_of(tracked_.begin(), tracked_.end(), [&](const Tracked& t) {
            return t.channel.channel >= 0 && Mix_GetChunk(t.channel.channel) == chunk;
        });
        if (chunk != nullptr && !inUse) {
            soundBytes_ -= chunk->alen;
            Mix_FreeChunk(chunk);
            it = sounds_.erase(it);
        } else {
            ++it;
        }
    }
}

void DesktopAudio::Sounding(std::vector<Channel>& out) const {
    out.clear();
    for (const Tracked& tracked : tracked_)
        if (tracked.channel.channel >= 0) out.push_back(tracked.channel);
}

}  // namespace lumivar
