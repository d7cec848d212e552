/*
 * Keeps a list of named clips, plays one of them at a time and writes its pose to the object.
 * Clips come from the scene's file references, read at load or on first need, or are handed in at
 * run time. The default and the playing clip are held as indices into the list, which stay valid
 * because entries are appended or replaced in place and not removed. Playing only sets state; the
 * AnimationSystem's per-frame call to Advance moves the playhead, fires events and applies curves.
 * Those events may play, stop or replace clips on this same player, so starts_ counts such changes
 * for Advance to notice.
 */
#include "platform/animation/animation_player.h"

#include <algorithm>

#include "platform/animation/animation_system.h"
#include "platform/core/game.h"

namespace lumivar {

AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Behaviour(other), clipFiles(other.clipFiles), defaultClip(other.defaultClip),
      playAutomatically(other.playAutomatically), default_(other.default_), loadTried_(other.loadTried_) {
    // Speeds return to 1 and bindings start empty, since the source's bindings were made against
    // its own object. The slot, the playing index and wentLive_ keep their initial values, so the
    // copy registers itself and may play automatically when it goes live. Copying loadTried_
    // spares it a second read of the files.
    for (const Entry& entry : other.entries_) entries_.push_back({entry.clip, 1.0f, {}});
}

void AnimationPlayer::Describe(TypeInfo<AnimationPlayer>& t) {
    t.Custom("clips", &AnimationPlayer::clipFiles, ReadContentFileRefList);
    t.Field("defaultClip", &AnimationPlayer::defaultClip);
    t.Field("playAutomatically", &AnimationPlayer::playAutomatically);
    t.Operation("Play", &AnimationPlayer::PlayOperation);
    t.Operation("PlayClip", &AnimationPlayer::PlayClipOperation);
    t.Operation("Stop", &AnimationPlayer::StopOperation);
}

// --- clips ----------------------------------------------------------------------

int AnimationPlayer::Find(std::string_view clipName) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].clip->name == clipName) return static_cast<int>(i);
    return -1;
}

// Returns the index of the entry now holding the clip. Replacing a clip of the same name keeps the
// entry's index and speed but drops the binding, which was made for the old curves. Adding the
// very same handle again changes nothing, so a playing clip goes on.
int AnimationPlayer::Add(ClipHandle clip) {
    const int existing = Find(clip->name);
    if (existing >= 0) {
        Entry& entry = entries_[existing];
        if (entry.clip != clip) {
            entry.clip = std::move(clip);
            entry.binding = {};
            if (playing_ == existing) {  // what played is gone
                playing_ = -1;
                // Counted as a start so that an Advance in progress, whose event led here, stops
                // working with the old clip.
                ++starts_;
            }
        }
        return existing;
    }
    entries_.push_back({std::move(clip), 1.0f, {}});
    // With a defaultClip name set, the default is left for LoadClips to find by name.
    if (default_ < 0 && defaultClip.empty()) default_ = 0;
    return static_cast<int>(entries_.size()) - 1;
}

void AnimationPlayer::AddClip(ClipHandle clip) {
    if (clip) Add(std::move(clip));
}

void AnimationPlayer::LoadClips(const std::string& file, std::vector<std::string>& errors) {
    // Set before any work, so a failed load is not repeated, with its log lines, on each later
    // call.
    loadTried_ = true;
    if (clipFiles.empty()) return;
    Game& game = GetGame();
    AnimationSystem* system = game.FindModule<AnimationSystem>();
    for (const ContentFileRef& reference : clipFiles) {
        std::string where = file.empty() ? Label() : file;
        if (!file.empty()) {
            if (reference.line > 0) {
                where += ':';
                where += std::to_string(reference.line);
            }
            where += ": object '";
            where += Object().Path();
            where += "': field 'clips'";
        }
        if (system == nullptr) {
            errors.push_back(where + ": the game has no AnimationSystem to read '" + reference.path + "'");
            return;
        }
        // The same handle reached through two references is harmless, for instance a whole file
        // and then one of its clips by '#'. A different clip under a taken name is a fault, and
        // the first one stays.
        auto addUnique = [&](const ClipHandle& clip) {
            const int existing = Find(clip->name);
            if (existing >= 0 && entries_[existing].clip != clip) {
                errors.push_back(where + ": a second clip named '" + clip->name + "' (from '" + reference.path + "')");
                return;
            }
            Add(clip);
        };
        if (reference.path.find('#') != std::string::npos) {
            if (ClipHandle clip = system->LoadClip(game.ContentRoot(), reference.path, where, errors)) addUnique(clip);
        } else if (auto clips = system->LoadClipFile(game.ContentRoot(), reference.path, where, errors)) {
            for (const ClipHandle& clip : clips->clips) addUnique(clip);
        }
    }
    // Looked up after the whole list is read, because the named clip may come from the last
    // reference.
    if (!defaultClip.empty()) {
        default_ = Find(defaultClip);
        if (default_ < 0) {
            std::string where = file.empty() ? Label() : file + ": object '" + Object().Path() + "'";
            errors.push_back(where + ": field 'defaultClip': no clip '" + defaultClip + "' among its clips");
        }
    }
}

// Covers players that play or go live without AfterLoad having run; with no error list to fill,
// faults go to the log.
void AnimationPlayer::EnsureClips() {
    if (loadTried_) return;
    std::vector<std::string> errors;
    LoadClips("", errors);
    for (std::string& error : errors) GetGame().Log().Write(std::move(error));
}

void AnimationPlayer::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    LoadClips(file, errors);
    for (const Entry& entry : entries_) {
        CheckClipEvents(*entry.clip, Object(), errors);
        // This binding is thrown away: it only brings curve faults out at load time. The entry's
        // own binding is made by ApplyPose.
        ClipBinding trial;
        trial.Bind(*entry.clip, Object(), &errors);
    }
}

const AnimationClip* AnimationPlayer::Clip() const {
    return default_ >= 0 && default_ < static_cast<int>(entries_.size()) ? entries_[default_].clip.get() : nullptr;
}

void AnimationPlayer::SetClip(std::string_view clipName) {
    EnsureClips();
    const int entry = Find(clipName);
    if (entry < 0) {
        GetGame().Log().Write(Label() + ": no clip '" + std::string(clipName) + "' to make the default");
        return;
    }
    default_ = entry;
}

void AnimationPlayer::SetClip(ClipHandle clip) {
    if (!clip) return;
    // Must come before Add: a later first load would look up defaultClip and overwrite the default
    // chosen here.
    EnsureClips();
    default_ = Add(std::move(clip));
}

void AnimationPlayer::SetClip(const ContentFileRef& reference) {
    Game& game = GetGame();
    AnimationSystem* system = game.FindModule<AnimationSystem>();
    if (system == nullptr) {
        game.Log().Write(Label() + ": no AnimationSystem to read '" + reference.path + "'");
        return;
    }
    std::vector<std::string> errors;
    ClipHandle clip = system->LoadClip(game.ContentRoot(), reference.path, Label(), errors);
    for (std::string& error : errors) game.Log().Write(std::move(error));
    // A failed load gives a null handle, which the overload ignores, so the old default stays.
    SetClip(std::move(clip));
}

// Does not trigger a load, so a clip whose file has not been read yet gives 0, like an unknown
// name.
float AnimationPlayer::Speed(std::string_view clipName) const {
    const int entry = Find(clipName);
    return entry < 0 ? 0.0f : entries_[entry].speed;
}

void AnimationPlayer::SetSpeed(std::string_view clipName, float speed) {
    EnsureClips();
    const int entry = Find(clipName);
    if (entry < 0) {
        GetGame().Log().Write(Label() + ": no clip '" + std::string(clipName) + "' to set the speed of");
        return;
    }
    entries_[entry].speed = speed;
}

void AnimationPlayer::SetNormalizedSpeed(std::string_view clipName, float normalizedSpeed) {
    EnsureClips();
    const int entry = Find(clipName);
    if (entry < 0) {
        GetGame().Log().Write(Label() + ": no clip '" + std::string(clipName) + "' to set the speed of");
        return;
    }
    // Converted once, with the length of the current clip: 0.96 on a 2 s clip stores 1.92, and 2 /
    // 1.92 is about 1.04 s for one pass. A replacement clip of another length keeps the stored
    // 1.92.
    entries_[entry].speed = normalizedSpeed * entries_[entry].clip->length;
}

// --- playing ----------------------------------------------------------------------

void AnimationPlayer::Start(int entry) {
    playing_ = entry;
    playhead_.Restart();
    ++starts_;
    GetGame().GetTrace().Event("clip", {{"object", std::string_view(Object().Name())},
                                        {"clip", std::string_view(entries_[entry].clip->name)}});
}

void AnimationPlayer::Play() {
    EnsureClips();
    if (Clip() == nullptr) {
        GetGame().Log().Write(Label() + ": no default clip to play");
        return;
    }
    Start(default_);
}

void AnimationPlayer::Play(std::string_view clipName) {
    EnsureClips();
    const int entry = Find(clipName);
    if (entry < 0) {
        GetGame().Log().Write(Label() + ": no clip '" + std::string(clipName) + "' to play");
        return;
    }
    Start(entry);
}

void AnimationPlayer::PlayOrContinue(std::string_view clipName) {
    if (IsPlaying(clipName)) return;
    Play(clipName);
}

// Leaves the playhead and the last written pose as they are. The count rises even when nothing
// plays.
void AnimationPlayer::Stop() {
    playing_ = -1;
    ++starts_;
}

bool AnimationPlayer::IsPlaying(std::string_view clipName) const {
    return playing_ >= 0 && entries_[playing_].clip->name == clipName;
}

const std::string& AnimationPlayer::PlayingClipName() const {
    static const std::string kNone;
    return playing_ >= 0 ? entries_[playing_].clip->name : kNone;
}

void AnimationPlayer::OnLiveChanged(bool live) {
    AnimationSystem* system = GetGame().FindModule<AnimationSystem>();
    if (!live) {
        if (system != nullptr) system->Unregister(*this);
        return;
    }
    // Needed before Clip() is asked below, which would otherwise find no default in a player not
    // yet loaded.
    EnsureClips();
    if (system != nullptr) system->Register(*this);
    if (!wentLive_ && playAutomatically && Clip() != nullptr) Play();
    // Set whether or not anything played, so turning playAutomatically on after this has no
    // effect.
    wentLive_ = true;
}

void AnimationPlayer::ApplyPose(Entry& entry, float sampleTime) {
    // Clips that only carry events need no binding.
    if (entry.clip->curves.empty()) return;
    if (!entry.binding.IsBound()) {
        std::vector<std::string> faults;
        entry.binding.Bind(*entry.clip, Object(), &faults);
        for (std::string& fault : faults) GetGame().Log().Write(std::move(fault));
    }
    entry.binding.Apply(sampleTime);
}

void AnimationPlayer::ApplyLastPose() {
    EnsureClips();
    if (Clip() == nullptr) {
        GetGame().Log().Write(Label() + ": no default clip to take the last pose of");
        return;
    }
    Entry& entry = entries_[default_];
    ApplyPose(entry, entry.clip->length);
}

// Plays up to dt seconds of the current clip, in several rounds when an event changes what plays
// or how fast. Time left over after such a change goes to the new clip or speed, so chained clips
// lose no time to frame boundaries.
void AnimationPlayer::Advance(Game& game, float dt) {
    double remaining = dt;  // frame seconds still to play
    int restarts = 0;
    while (remaining > 0.0 && playing_ >= 0 && IsLive()) {
        Entry& entry = entries_[playing_];
        // A negative speed counts as 0: the clip is held, and its pose is still written after the
        // loop.
        const double rate = std::max(entry.speed, 0.0f);
        if (rate <= 0.0) break;

        const AnimationClip& clip = *entry.clip;
        const double start = playhead_.Time();
        double target = start + remaining * rate;
        const bool ends = !clip.loop && target >= clip.length;
        if (ends) target = clip.length;

        // The count is compared rather than playing_, because an event that restarts the same clip
        // leaves that index unchanged.
        const uint32_t startsBefore = starts_;
        const float speedBefore = entry.speed;
        const double reached = playhead_.Advance(&clip, target, [&](const ClipEvent& event) {
            FireClipEvent(game, Object(), event);
            return IsLive() && starts_ == startsBefore && entry.speed == speedBefore;
        });

        if (starts_ != startsBefore) {  // an event played or stopped a clip here
            // Clip seconds are turned back into frame seconds. At speed 2 with 0.1 s to play, an
            // event 0.05 clip seconds in has used 0.025 s, leaving 0.075 s.
            remaining -= (reached - start) / rate;
            // An event at time 0 that replays its own clip uses no time, so without this cap the
            // loop would never end.
            if (++restarts == kMaxRestartsPerFrame) {
                game.Log().Write(Label() + ": " + std::to_string(kMaxRestartsPerFrame) +
                                 " clip starts in one frame; the rest waits for the next frame");
                break;
            }
            continue;
        }
        if (reached < target) {  // the speed changed, or the player left the world
            remaining -= (reached - start) / rate;
            continue;
        }
        // Tested after the start count, so an event at the clip's end that plays a clip wins over
        // stopping.
        if (ends) {  // the last pose stays
            ApplyPose(entry, playhead_.SampleTime(clip));
            playing_ = -1;
            return;
        }
        remaining = 0.0;
    }
    // Reached by a clip still under way, held at speed 0 or cut off by the restart cap. A stopped
    // or no longer live player writes nothing.
    if (playing_ >= 0 && IsLive()) ApplyPose(entries_[playing_], playhead_.SampleTime(*entries_[playing_].clip));
}

}  // namespace lumivar
