#pragma once

#include <ostream>

#include "app/explore/explore_options.h"

namespace lumivar {

// `lumivar explore`: explores the start for the given minutes of game time
// per seed, the seeds in parallel processes, prints the summary, writes it
// (with a recording per violation) to the --out folder, and returns 0 for a
// clean run, 1 when a rule was broken or the run could not start.
int RunExploreCommand(const ExploreCommand& command, std::ostream& out, std::ostream& err);

// The longest one game of an exploration runs before a fresh one starts
// from the same place, in seconds: a recording stays short enough to replay
// and a softlock cannot eat a seed's whole budget.
inline constexpr double kEpisodeSeconds = 600.0;

}  // namespace lumivar
