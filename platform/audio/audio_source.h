#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace lumivar {

class AudioSystem;

// Plays one clip at a time. The source owns its playing state; the game's
// AudioSystem moves its position on in real time (music keeps playing while
// the game is paused) and ends it when a clip that does not loop has run its
// length. A source that stops taking part in the world (disabled, object
// deactivated or destroyed) stops. Without an AudioSystem in the game a
// playing source never advances; one added later picks a source up at its
// next Play.
//
// A source is heard at its own volume wherever the listener is (music, the
// interface, the character's own steps), unless it is spatial: then it is
// a sound of a place, at full volume within minDistance of the listener,
// fading linearly to silence at maxDistance. Linear, so that beyond
// maxDistance it is truly silent: a villager digging at the far end of the
// level is not heard at the menu, however softly. Distance never changes
// whether a source plays, only how loud it is heard (AudioSystem::HeardVolume).
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy (spawning) takes the scene-set fields, not the playing state.
    AudioSource(const AudioSource& other);

    static void Describe(TypeInfo<AudioSource>& t);

    const AudioClip& Clip() const { return clip_; }
    // Changing the clip stops the source; setting the clip it already has changes nothing.
    void SetClip(AudioClip clip);

    // 0 to 1. Read clamped, because an animation curve may write the raw field.
    float Volume() const;
    void SetVolume(float volume);  // clamped to [0, 1]

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }

    bool Spatial() const { return spatial_; }
    void SetSpatial(bool spatial) { spatial_ = spatial; }
    float MinDistance() const { return minDistance_; }
    float MaxDistance() const { return maxDistance_; }
    // Refused, with one line in the debug log, unless 0 <= min < max, both finite.
    void SetDistances(float minDistance, float maxDistance);
    // The share of the volume heard `distance` world units from the listener:
    // 1 for a source that is not spatial.
    float GainAtDistance(float distance) const;

    // Starts the clip from its beginning (also after a pause) and writes a
    // "play" trace event. A disabled source, or one on an inactive object,
    // does not play (one line in the debug log). Without a clip the call is
    // traced but nothing plays.
    void Play();
    // Ends playing or pausing; the position returns to 0.
    void Stop();
    // Holds the position; IsPlaying() is false until Play (from 0) or Stop.
    void Pause();

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip.
    float Time() const { return static_cast<float>(position_); }

    // Bumped on every start (Play, play on enable) and every end (Stop, a clip
    // running out, the source leaving the world, a clip change while sounding),
    // so a backend polling now and then can tell that a sound restarted.
    uint32_t StartCount() const { return startCount_; }
    uint32_t StopCount() const { return stopCount_; }

    void OnLiveChanged(bool live) override;
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;

private:
    friend class AudioSystem;
    static constexpr size_t kNotRegistered = static_cast<size_t>(-1);

    void Halt();              // stop without checks, counting the end if it sounded
    void Advance(double dt);  // called by the AudioSystem once a frame while playing

    // Scene-set.
    AudioClip clip_;             // the sound; empty: plays nothing
    float volume_ = 1.0f;        // 0 to 1; curves write it raw
    bool loop_ = false;          // start over when the clip ends
    bool playOnEnable_ = false;  // play whenever the source becomes live (created active, enabled, activated)
    bool spatial_ = false;       // heard only near a listener, by the distances below
    float minDistance_ = 1.0f;   // world units: heard at full volume up to here
    float maxDistance_ = 20.0f;  // world units, above minDistance: silent from here on (just past the screen's edge)

    // Playing state.
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;                 // seconds into the clip, < its length unless it is 0
    unsigned long long startedFrame_ = 0;   // the frame of the last start: that frame's delta is not played
    uint32_t startCount_ = 0;
    uint32_t stopCount_ = 0;
    size_t registryIndex_ = kNotRegistered;  // slot in the AudioSystem while live
};

}  // namespace lumivar
