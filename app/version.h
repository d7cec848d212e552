#pragma once

namespace lumivar {

// The game's version, as the build names it ("0.1.0").
const char* LumivarVersion();

}  // namespace lumivar
