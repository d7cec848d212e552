#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/system/environment.h"

namespace lumivar {

// The whole `lumivar` command: parses `args` (without the program name) and
// runs the game, the preference tool or the content check. Returns the exit
// status; 2 for a command line that cannot be run (usage on `err`).
int LumivarMain(const std::vector<std::string>& args, const EnvironmentLookup& environment, std::ostream& out,
                std::ostream& err);

}  // namespace lumivar
