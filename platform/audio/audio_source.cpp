/*
 * Holds a sound's settings and steps its playback through playing, paused and stopped. Going live
 * enters the source in the AudioSystem and may start it; from then on the system calls Advance to
 * move the position. Stopping, running out, changing the clip and leaving the world all end in
 * Halt, which keeps the stop count in one place. The distance settings pass the same checks
 * whether they come from a scene file or from code.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/game.h"
#include "platform/core/math.h"

namespace lumivar {

// registryIndex_ is left at kNotRegistered as well; a copied index would make the new source claim
// the original's slot in the AudioSystem.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnEnable_(other.playOnEnable_),
      spatial_(other.spatial_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_) {}

namespace {

bool ValidMinDistance(float minDistance) { return std::isfinite(minDistance) && minDistance >= 0.0f; }
bool ValidMaxDistance(float minDistance, float maxDistance) {
    return std::isfinite(maxDistance) && maxDistance > minDistance;
}

}  // namespace

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.Custom("clip", &AudioSource::clip_, ParseAudioClip);
    t.Field("volume", &AudioSource::volume_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("playOnEnable", &AudioSource::playOnEnable_);
    t.Field("spatial", &AudioSource::spatial_);
    t.Field("minDistance", &AudioSource::minDistance_);
    t.Field("maxDistance", &AudioSource::maxDistance_);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("Pause", &AudioSource::Pause);
}

void AudioSource::SetClip(AudioClip clip) {
    if (clip == clip_) return;
    // Halt comes before the swap so the end is counted for the old clip and the new one begins at
    // position 0.
    Halt();
    clip_ = std::move(clip);
}

float AudioSource::Volume() const { return Clamp01(volume_); }

void AudioSource::SetVolume(float volume) { volume_ = Clamp01(volume); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    if (!ValidMinDistance(minDistance) || !ValidMaxDistance(minDistance, maxDistance)) {
        GetGame().Log().Write("audio source distances refused: " + Label() +
                              ": minDistance must be 0 or more and maxDistance finite and above it");
        return;
    }
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
}

float AudioSource::GainAtDistance(float distance) const {
    // The negated comparisons settle odd distances: NaN counts as near and gives 1, while
    // infinity, used when there is no listener, falls through to the next line and gives 0.
    if (!spatial_ || !(distance > minDistance_)) return 1.0f;
    if (!(distance < maxDistance_)) return 0.0f;
    // With distances 1 and 20, a source 10.5 units away gets 9.5 / 19 = 0.5.
    return (maxDistance_ - distance) / (maxDistance_ - minDistance_);  // here max > min
}

void AudioSource::Play() {
    if (IsDestroyed() || !Enabled() || !Object().ActiveInHierarchy()) {
        GetGame().Log().Write("audio source not played: " + Label() + " is disabled or inactive");
        return;
    }
    Game& game = GetGame();
    game.GetTrace().Event("play", {{"object", std::string_view(Object().Name())}, {"clip", std::string_view(clip_.Name())}});
    if (clip_.IsEmpty()) {
        // Playing an empty clip still ends whatever was paused or playing.
        Halt();
        return;
    }

    // A source that went live before the AudioSystem was added joins it now.
    if (registryIndex_ == kNotRegistered)
        if (AudioSystem* system = game.FindModule<AudioSystem>()) system->Register(*this);

    playing_ = true;
    paused_ = false;
    position_ = 0.0;
    // AudioSystem::LatchInput compares this with the current frame and leaves the source alone
    // while they match.
    startedFrame_ = game.GetTime().FrameCount();
    ++startCount_;
    // Both counts have gone up by one here, so a poller still sees that the sound happened.
    if (!loop_ && clip_.Length() <= 0.0) Halt();  // an empty sound is over as soon as it starts
}

void AudioSource::Stop() { Halt(); }

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::Halt() {
    // Only a source that was playing or paused counts an end, so a second Stop leaves the count
    // alone.
    if (playing_ || paused_) ++stopCount_;
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
}

void AudioSource::Advance(double dt) {
    position_ += dt;
    const double length = clip_.Length();
    if (position_ < length) return;
    if (!loop_) {
        Halt();
    } else {
        // fmod keeps the overshoot so loops stay in time, even across several lengths: a 2 s clip
        // at 1.9 s advanced by 4.3 s goes to 6.2 s and wraps to 0.2 s. The zero-length case avoids
        // fmod by 0, which is NaN.
        position_ = length > 0.0 ? std::fmod(position_, length) : 0.0;
    }
}

void AudioSource::OnLiveChanged(bool live) {
    AudioSystem* system = GetGame().FindModule<AudioSystem>();
    if (!live) {
        Halt();
        if (system != nullptr) system->Unregister(*this);
        return;
    }
    if (system != nullptr) system->Register(*this);
    if (playOnEnable_) Play();
}

void AudioSource::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    const std::string where = file + ": object '" + Object().Path() + "': field ";
    if (!ValidMinDistance(minDistance_)) {
        errors.push_back(where + "'minDistance': must be 0 or more");
    } else if (!ValidMaxDistance(minDistance_, maxDistance_)) {
        errors.push_back(where + "'maxDistance': must be finite and above minDistance");
    }
}

}  // namespace lumivar
