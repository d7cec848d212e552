#pragma once

#include "platform/core/scene_object.h"

namespace lumivar {

// The glide that carries the Lumivar Light on to its next waypoint in the
// forest puzzles. Each frame the light moves the fraction `t` of the way
// still left, and `t` grows by dt / timeToReach: so it covers a growing
// share of a shrinking distance, comes most of the way in the 5 s the
// puzzles give it, and stays wherever it is when they stop it. A glide time
// of 0 or less counts as arrived at once: t growing by dt / 0 would be NaN
// in a paused frame and write NaN into the light.
namespace LightGlide {

inline constexpr float kTimeToReach = 50.0f;  // seconds; the divisor of t's growth
inline constexpr double kSeconds = 5.0;       // how long a puzzle lets it glide

void Step(SceneObject& light, const SceneObject& waypoint, float& t, float timeToReach, float dt);

}  // namespace LightGlide

}  // namespace lumivar
