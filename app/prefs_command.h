#pragma once

#include <ostream>

#include "app/command_line.h"
#include "platform/system/environment.h"

namespace lumivar {

// `lumivar prefs list|get KEY|set KEY VALUE|reset`. `list` prints
// "KEY = VALUE" a line, keys sorted; `get` prints the value alone. Floats are
// always printed with a '.' or an exponent, ints never, so that what is
// printed sets the same type again. Returns the exit status: 0, 1 when the
// store cannot be read or written or the key is absent, 2 for a VALUE that
// is neither an int nor a float.
int RunPrefsCommand(const PrefsCommand& command, const EnvironmentLookup& environment, std::ostream& out,
                    std::ostream& err);

}  // namespace lumivar
