#pragma once

#include <cstddef>

#include "platform/animation/animation_clip.h"

namespace lumivar {

// Where a playing clip is, and which of its events comes next.
//
// Time is in clip seconds since the clip started, not wrapped, so a looping
// clip's passes are told apart. Each event fires once per pass: on an advance
// from `time` to `target` an event occurrence at clip time t fires when
// time < t <= target, and the advance after a start also takes t = 0. So an
// event at 0 fires when the clip starts, one at the length fires when a pass
// ends (in a loop, just before the next pass's event at 0), a long frame that
// jumps over several events fires them all in time order, and nothing fires
// twice or never. An advance by zero fires nothing.
class ClipPlayhead {
public:
    double Time() const { return time_; }
    // The time to sample curves at: wrapped into the clip for loops, held at
    // the end otherwise.
    float SampleTime(const AnimationClip& clip) const;
    // Clip lengths played (passes, for loops); 0 for a clip of no length.
    double NormalizedTime(const AnimationClip& clip) const { return time_ / clip.length; }

    void Restart() { *this = ClipPlayhead(); }

    // Moves toward `target` (> Time()), calling fire(event) for each event
    // passed, in order. fire returns false to stop right there (the event
    // changed the player's state); the time reached is returned: `target`, or
    // the stopping event's time. Without a clip only the time moves.
    template <typename Fire>
    double Advance(const AnimationClip* clip, double target, Fire&& fire);

private:
    double time_ = 0.0;
    size_t nextEvent_ = 0;   // index of the next event to fire in pass `pass_`
    long long pass_ = 0;     // loops completed by the event cursor
    bool eventsDone_ = false;  // a clip that does not loop has fired all its events
};

template <typename Fire>
double ClipPlayhead::Advance(const AnimationClip* clip, double target, Fire&& fire) {
    if (clip != nullptr && !clip->events.empty()) {
        const double length = clip->length;
        while (!eventsDone_) {
            const ClipEvent& event = clip->events[nextEvent_];
            const double when = clip->loop ? static_cast<double>(pass_) * length + event.time : event.time;
            if (when > target) break;

            if (++nextEvent_ == clip->events.size()) {
                nextEvent_ = 0;
                if (clip->loop) ++pass_;
                else eventsDone_ = true;
            }
            if (when > time_) time_ = when;
            const double at = time_;  // fire may restart this playhead
            if (!fire(event)) return at;
        }
    }
    time_ = target;
    return time_;
}

}  // namespace lumivar
