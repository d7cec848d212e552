#pragma once

#include <memory>
#include <ostream>

#include "app/command_line.h"
#include "app/game_setup.h"

namespace lumivar {

// Runs the game without a window: loads the start scene, then runs frames of
// exactly 1/fps unscaled seconds (or jittered ones, --frame-jitter) until
// `seconds` have passed, the game quits or a stop signal arrives, and ends the trace with `end {frames, game_time}`. Frames never wait
// for the wall clock, so the same seed and inputs give the same run, byte for
// byte. Faults (a scene that does not load, a trace that cannot be written)
// go to `err`, one a line, and so do the debug log's lines ("log: ...")
// unless the options are quiet.
//
// Returns the exit status: the game's quit code, 0 when the time ran out, 1
// when the run could not start, kScriptMissedStatus when an action of the
// input script found no target (the run goes on to its end all the same).
int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err);

// The exit status of a run in which the input script missed: a scenario
// script that aims at nothing is a fault, never a quiet success.
inline constexpr int kScriptMissedStatus = 3;

// A headless run with an input script and no --seconds ends this long after
// the script's last action (a hold counts to its release), or sooner when
// the game quits: long enough to see what the last action set off.
inline constexpr double kScriptTailSeconds = 10.0;

// Frames that cover `seconds` at `fps`: a count, not a clock comparison, so
// rounding in the summed frame times can never add or drop a frame. -1 (no
// limit) for a time longer than any run can last.
long long FramesFor(double seconds, int fps);

// The two halves of a run, shared with the desktop window.
// Builds the game, opens the trace and loads the start scene; nullptr with
// the exit status in `status` when the run cannot start. A headless run's
// debug log speaks on `err` from here on.
std::unique_ptr<Game> PrepareRun(const RunOptions& options, const GameSetup& setup, std::ostream& err, int& status);
// Headless frames from wherever the game stands, then FinishRun. A run
// that was not asked to be headless (the window could not open) starts
// speaking on `err` here.
int RunHeadlessFrames(Game& game, const RunOptions& options, std::ostream& err);
// Flushes the store, ends the trace with `end`, names the input script's
// misses on `err` and returns the exit status.
int FinishRun(Game& game, long long frames, std::ostream& err);

}  // namespace lumivar
