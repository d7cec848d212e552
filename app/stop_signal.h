#pragma once

namespace lumivar {

// SIGINT and SIGTERM ask a run to stop instead of killing it: the frame
// loops look at StopRequested between frames and end the run as any other
// end, so the trace gets its `end` line, the recording ends on a whole
// frame and the store finishes its last write. A second signal kills as
// usual. Installed once for the process, by the commands that run the game.
void InstallStopSignals();

// True once SIGINT or SIGTERM arrived.
bool StopRequested();

// The exit status for a run a signal stopped (128 + the signal: 130, 143),
// or 0 when none did.
int StopStatus();

}  // namespace lumivar
