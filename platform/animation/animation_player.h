#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip_binding.h"
#include "platform/animation/clip_playhead.h"
#include "platform/animation/content_path.h"
#include "platform/core/component.h"

namespace lumivar {

class AnimationSystem;

// The legacy animation player: named clips played one at a time on this
// object and below, each from its start, with a speed of its own.
//
// A live player moves the playing clip on each frame (the animation phase)
// by the scaled frame delta times the clip's speed, firing its events and
// writing its curves. A clip that does not loop ends at its length: its
// last events fire, its last pose stays, and the player stops. Disabled (or
// its object inactive) nothing advances, fires or is written; enabling it
// again resumes.
class AnimationPlayer : public Behaviour {
public:
    AnimationPlayer() = default;
    // A copy (spawning) takes the scene-set fields and clips, not what plays.
    AnimationPlayer(const AnimationPlayer& other);

    static void Describe(TypeInfo<AnimationPlayer>& t);

    // Scene-set.
    std::vector<ContentFileRef> clipFiles;  // field "clips": "clips/camera.json" (all its clips) or "clips/camera.json#IncreaseFOV"
    std::string defaultClip;                // the clip Play() plays, by name; "" the first
    bool playAutomatically = false;         // play the default clip when the player first goes live

    // Plays from the start, stopping the clip that plays (also the same one:
    // playing it again restarts it). Its events at 0 fire with the next advance.
    void Play();                           // the default clip
    void Play(std::string_view clipName);
    // Plays from the start unless this clip is the one playing, which goes on:
    // for callers that ask for a clip every frame.
    void PlayOrContinue(std::string_view clipName);
    void Stop();
    // Writes the default clip's last pose, as if it had played through, but
    // plays nothing and fires no event: a scene loaded past a one-off
    // animation shows where it ended.
    void ApplyLastPose();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view clipName) const;
    const std::string& PlayingClipName() const;  // "" when stopped
    double Time() const { return playhead_.Time(); }  // clip seconds into the playing clip

    bool HasClip(std::string_view clipName) const { return Find(clipName) >= 0; }
    // The default clip; nullptr when the player has none.
    const AnimationClip* Clip() const;
    // Makes a clip the default. One the player does not have yet is added
    // (a file reference is read through the AnimationSystem).
    void SetClip(std::string_view clipName);
    void SetClip(ClipHandle clip);
    void SetClip(const ContentFileRef& reference);
    // Adds a clip (replacing one of the same name).
    void AddClip(ClipHandle clip);

    // A clip's speed: 1 plays it in real clip seconds, 0 holds it. It stays
    // with the clip across plays. Unknown names change nothing (a log line).
    float Speed(std::string_view clipName) const;
    void SetSpeed(std::string_view clipName, float speed);
    // The speed in clip lengths per second: 0.96 plays the clip through in
    // 1 / 0.96 s, whatever its length.
    void SetNormalizedSpeed(std::string_view clipName, float normalizedSpeed);

    void OnLiveChanged(bool live) override;
    // Reads the clip files and checks the clips against this object: every
    // event must name an operation of a behaviour here, every curve a path
    // and a property that exist; `defaultClip` must name one of the clips.
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;

private:
    friend class AnimationSystem;
    static constexpr size_t kNotRegistered = static_cast<size_t>(-1);
    static constexpr int kMaxRestartsPerFrame = 32;  // events that keep restarting clips

    struct Entry {
        ClipHandle clip;
        float speed = 1.0f;
        ClipBinding binding;  // bound on first use
    };

    void PlayOperation() { Play(); }
    void PlayClipOperation(const std::string& clipName) { Play(clipName); }
    void StopOperation() { Stop(); }

    int Find(std::string_view clipName) const;
    int Add(ClipHandle clip);
    // Reads `clipFiles` into the clips; faults go to `errors` with `file` as
    // the scene file ("" when called at run time).
    void LoadClips(const std::string& file, std::vector<std::string>& errors);
    void EnsureClips();
    void Start(int entry);
    void ApplyPose(Entry& entry, float sampleTime);

    void Advance(Game& game, float dt);  // by the AnimationSystem

    std::deque<Entry> entries_;  // a deque: entries stay put while one is applied and another added
    int default_ = -1;
    int playing_ = -1;
    ClipPlayhead playhead_;
    uint32_t starts_ = 0;  // bumped by every Play and Stop, so an advance sees one made by an event
    bool loadTried_ = false;
    bool wentLive_ = false;  // playAutomatically acts on the first time only
    size_t animationSlot_ = kNotRegistered;
};

}  // namespace lumivar
