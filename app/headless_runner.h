#pragma once

#include <ostream>

#include "app/command_line.h"
#include "app/game_setup.h"

namespace lumivar {

// Runs the game without a window: loads the start scene, then runs frames of
// exactly 1/fps unscaled seconds until `seconds` have passed or the game
// quits, and ends the trace with `end {frames, game_time}`. Frames never wait
// for the wall clock, so the same seed and inputs give the same run, byte for
// byte. Faults (a scene that does not load, a trace that cannot be written)
// go to `err`, one a line.
//
// Returns the exit status: the game's quit code, 0 when the time ran out, 1
// when the run could not start.
int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err);

}  // namespace lumivar
