#pragma once

#include <ostream>

#include "app/command_line.h"

namespace lumivar {

// `lumivar check FILE|DIR...`: validates each file by its kind, and a folder
// as a whole content folder (every file in it, and every clip it names has
// a recipe in its sounds/). Every fault goes
// to `err`, one a line; each good file gets "FILE: ok (kind)" on `out`.
// Returns 1 when any file has a fault, else 0.
int RunCheckCommand(const CheckCommand& command, std::ostream& out, std::ostream& err);

}  // namespace lumivar
