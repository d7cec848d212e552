/*
 * Turns the unwrapped playing time into a time inside the clip, working in double until the final
 * cast.
 */
#include "platform/animation/clip_playhead.h"

#include <algorithm>
#include <cmath>

namespace lumivar {

float ClipPlayhead::SampleTime(const AnimationClip& clip) const {
    if (!clip.loop) return static_cast<float>(std::min(time_, static_cast<double>(clip.length)));
    return static_cast<float>(std::fmod(time_, static_cast<double>(clip.length)));
}

}  // namespace lumivar
