#pragma once

#include <string>

#include "platform/input/action_bindings.h"

namespace lumivar {

class DebugLog;
class PreferenceStore;

// The player's bindings in the preference store, as ints like its other
// keys: "Controls Jump Key 1" to "Controls Jump Key 3" hold the keyboard's
// keys of the jump, "Controls Jump Button 1" to "... 3" the gamepad's, each
// a key's number (the order of Key, which only grows at its end) or -1 for
// an empty slot. An action and device whose slot 1 is absent keep the
// defaults, so a store from before remapping plays as it did.
//
// A damaged entry (not an int, no key of that number, a gamepad button among
// the keyboard's keys or the other way round) gives that action and device
// their defaults and one line in the debug log; the entry itself is left
// for the player to see until the controls page writes the list anew.
ActionBindings LoadControlBindings(const PreferenceStore& store, DebugLog& log);

// Writes the list of one action and device (every slot, so none lingers).
void StoreControlBinding(PreferenceStore& store, const ActionBindings& bindings, Action action, Device device);
// Takes every binding out of the store: the defaults hold again.
void ForgetControlBindings(PreferenceStore& store);

// "Controls Jump Key 2", "Controls WalkLeft Button 1", ...
std::string ControlBindingKey(Action action, Device device, int slot);

}  // namespace lumivar
