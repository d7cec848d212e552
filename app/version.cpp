#include "app/version.h"

namespace lumivar {

// Defined for this file alone, so a new version rebuilds one file.
const char* LumivarVersion() { return LUMIVAR_VERSION; }

}  // namespace lumivar
