#pragma once

#include <string>

#include "platform/input/action_bindings.h"
#include "shell/interface_language.h"

namespace lumivar {

// What the player reads for a key or a button, in the interface language:
// the letter or sign printed on the key ("J", "5", "F3", "["), arrows as
// arrows, the named keys and the gamepad's d-pad and stick in words ("Space",
// "Leertaste"), the pad's buttons by their usual letters ("A", "B", "LB").
std::string KeyDisplayName(Key key, InterfaceLanguage language);

// The keys of one action and device joined by " / ", or "-" for none.
std::string BoundKeysText(const ActionBindings& bindings, Action action, Device device, InterfaceLanguage language);

}  // namespace lumivar
