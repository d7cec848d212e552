#pragma once

#include <memory>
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

// The two halves of a run, shared with the desktop window.
// Builds the game, opens the trace and loads the start scene; nullptr with
// the exit status in `status` when the run cannot start.
std::unique_ptr<Game> PrepareRun(const RunOptions& options, const GameSetup& setup, std::ostream& err, int& status);
// Headless frames from wherever the game stands, then FinishRun.
int RunHeadlessFrames(Game& game, const RunOptions& options, std::ostream& err);
// Flushes the store, ends the trace with `end`, returns the exit status.
int FinishRun(Game& game, long long frames);

}  // namespace lumivar
