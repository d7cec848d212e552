#pragma once

#include <filesystem>

#include "platform/system/environment.h"

namespace lumivar {

// $XDG_DATA_HOME/lumivar/prefs.json, or $HOME/.local/share/lumivar/prefs.json
// when XDG_DATA_HOME is unset or not absolute (the XDG rule). Empty when
// neither gives an absolute folder: the caller then keeps preferences in
// memory only.
std::filesystem::path DefaultPreferencePath(const EnvironmentLookup& environment);
std::filesystem::path DefaultPreferencePath();

}  // namespace lumivar
