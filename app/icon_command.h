#pragma once

#include <ostream>

#include "app/command_line.h"

namespace lumivar {

// `lumivar icon FILE.png [--size PX]`: writes the game's icon (DrawIcon) as
// a PNG, whole or not at all. The pictures under data/icons/ are made so.
int RunIconCommand(const IconCommand& command, std::ostream& out, std::ostream& err);

}  // namespace lumivar
