#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {

float PlaneDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void AudioSystem::LatchInput(Game& game) {
    const Time& time = game.GetTime();
    const double dt = time.UnscaledDeltaTime();
    const unsigned long long frame = time.FrameCount();
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* source = ref.Get();
        // Paused sources have playing_ false, so they hold their position here.
        if (source == nullptr || !source->playing_ || source->startedFrame_ == frame) continue;
        // Advance may end the source, but that only resets its state; it does not unregister it,
        // so the list stays unchanged during this loop.
        source->Advance(dt);
    }
}

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = Clamp01(volume); }

const AudioListener* AudioSystem::NearestListener(const AudioSource& source, float& distance) const {
    const Vec3 where = source.Object().GetTransform().Position();
    const AudioListener* nearest = nullptr;
    distance = kInfinity;
    for (const Ref<AudioListener>& ref : listeners_) {
        const AudioListener* listener = ref.Get();
        if (listener == nullptr) continue;
        const float away = PlaneDistance(where, listener->Object().GetTransform().Position());
        if (away < distance) {
            distance = away;
            nearest = listener;
        }
    }
    return nearest;
}

float AudioSystem::DistanceGain(const AudioSource& source) const {
    if (!source.Spatial()) return 1.0f;
    float distance = 0.0f;
    NearestListener(source, distance);
    return source.GainAtDistance(distance);
}

float AudioSystem::Pan(const AudioSource& source) const {
    if (!source.Spatial()) return 0.0f;
    float distance = 0.0f;
    const AudioListener* listener = NearestListener(source, distance);
    if (listener == nullptr) return 0.0f;
    const float across = source.Object().GetTransform().Position().x - listener->Object().GetTransform().Position().x;
    return kWidestPan * std::clamp(across / source.MaxDistance(), -1.0f, 1.0f);
}

float AudioSystem::HeardVolume(const AudioSource& source) const {
    if (!source.IsPlaying()) return 0.0f;
    return source.Volume() * DistanceGain(source) * OutputGain();
}

void AudioSystem::Poll(std::vector<AudioVoice>& out) const {
    out.resize(sources_.size());
    size_t count = 0;
    for (const Ref<AudioSource>& ref : sources_) {
        const AudioSource* source = ref.Get();
        if (source == nullptr) continue;
        AudioVoice& voice = out[count++];
        voice.source = ref;
        voice.clip = source->Clip();
        voice.volume = source->Volume();
        voice.distanceGain = DistanceGain(*source);
        voice.pan = Pan(*source);
        voice.playing = source->IsPlaying();
        voice.paused = source->IsPaused();
        voice.loop = source->Loop();
        voice.position = source->position_;
        voice.startCount = source->StartCount();
        voice.stopCount = source->StopCount();
    }
    out.resize(count);
}

void AudioSystem::Register(AudioSource& source) {
    // Both going live and Play may register a source; this check keeps it from getting two slots.
    if (source.registryIndex_ != AudioSource::kNotRegistered) return;
    source.registryIndex_ = sources_.size();
    sources_.push_back(source.SelfRef<AudioSource>());
}

void AudioSystem::Unregister(AudioSource& source) {
    const size_t index = source.registryIndex_;
    if (index == AudioSource::kNotRegistered || index >= sources_.size()) return;
    // Swap with the last entry so removal costs nothing in a long list.
    if (index + 1 != sources_.size()) {
        // Removing index 1 of four moves entry 3 into slot 1 and tells that source its new index
        // before the last slot is dropped. The list therefore does not keep the order of
        // registration.
        sources_[index] = sources_.back();
        if (AudioSource* moved = sources_[index].Get()) moved->registryIndex_ = index;
    }
    sources_.pop_back();
    source.registryIndex_ = AudioSource::kNotRegistered;
}

// Duplicates are not checked for here; AudioListener's own flag prevents them.
void AudioSystem::Register(AudioListener& listener) { listeners_.push_back(listener.SelfRef<AudioListener>()); }

// Other dead entries go too, because OutputGain judges by the list being empty and a dead one
// would keep the sound on.
void AudioSystem::Unregister(AudioListener& listener) {
    // A listener being destroyed may have let go of its handle already.
    std::erase_if(listeners_, [&](const Ref<AudioListener>& ref) { return ref.Get() == &listener || ref.Get() == nullptr; });
}

}  // namespace lumivar
