#pragma once

#include <string_view>

namespace lumivar {

// Whether a debug-log line tells of a fault. The shipped game's log holds
// faults only (a missing reference, a refused call, a sound that could not
// play), but for a little known chatter that its behaviours write on
// purpose: the camera's x as a bare number, the ragdoll's name, the
// controls' presses, and the one note the story's own order writes (the
// rope bridge starts music slot 8 47 s after it breaks; a fox that reaches
// the demon sooner has had the slot switched off by the demon's strike).
bool IsFaultLine(std::string_view message);

}  // namespace lumivar
