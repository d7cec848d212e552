#include "platform/audio/audio_output.h"

#include <cmath>

#include "platform/core/game.h"

namespace lumivar {

AudioOutput::AudioOutput(Game& game, Options options)
    : bank_(game.ContentRoot(), std::move(options.soundFonts), std::move(options.say)),
      sink_(std::move(options.sink)) {
    bank_.LoadRecipes();
    if (options.renderAhead) bank_.RenderAhead();
}

void AudioOutput::Present(Game& game) {
    const AudioSystem* model = game.FindModule<AudioSystem>();
    if (model != nullptr) {
        model->Poll(voices_);
        const float output = model->OutputGain();
        requests_.resize(voices_.size());
        for (size_t i = 0; i < voices_.size(); ++i) {
            const AudioVoice& voice = voices_[i];
            MixRequest& request = requests_[i];
            request.source = voice.source;
            request.startCount = voice.startCount;
            request.gain = voice.volume * voice.distanceGain * output;
            request.pan = voice.pan;
            // Music nobody hears (a slot looping at volume 0) is given no
            // sound, so its voice lets go and the bank can free the piece;
            // once a fade raises it, it joins where the model is. An offline
            // run renders each effect in the frame it first sounds.
            const bool sounds = voice.playing || voice.paused;
            request.pcm = sounds ? bank_.SoundFor(voice.clip, request.gain > 0.0f) : nullptr;
            request.playing = voice.playing;
            request.paused = voice.paused;
            request.loop = voice.loop;
            request.position = voice.position;
        }
        {
            std::lock_guard lock(mixing_);
            mixer_.Update(requests_);
        }
        bank_.ReleaseUnheardMusic();
    }

    if (!sink_) return;
    const long long due = std::llround(game.GetTime().RealTime() * kSampleRate);
    const long long frames = due - framesWritten_;
    if (frames <= 0) return;
    frame_.resize(static_cast<size_t>(frames) * 2);
    mixer_.Mix(frame_.data(), static_cast<size_t>(frames));
    framesWritten_ = due;
    sink_(frame_);
}

void AudioOutput::PlayInterfaceSound(const Game& game, const AudioClip& clip, float volume) {
    const AudioSystem* model = game.FindModule<AudioSystem>();
    if (model == nullptr) return;
    PcmRef pcm = bank_.SoundFor(clip);
    if (pcm == nullptr) return;  // not rendered yet (a window's first moments): this click goes unheard
    std::lock_guard lock(mixing_);
    mixer_.Trigger(pcm, volume * model->ListenerVolume());
}

void AudioOutput::Pull(float* stereo, size_t frames) {
    std::lock_guard lock(mixing_);
    mixer_.Mix(stereo, frames);
}

int AudioOutput::SoundingVoices() const {
    std::lock_guard lock(mixing_);
    return mixer_.SoundingVoices();
}

}  // namespace lumivar
