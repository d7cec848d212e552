#include "shell/control_bindings_store.h"

#include <climits>

#include "platform/core/debug_log.h"
#include "platform/system/preference_store.h"

namespace lumivar {
namespace {

constexpr int kEmptySlot = -1;
constexpr int kNotAnInt = INT_MIN;

const char* DeviceWord(Device device) { return device == Device::Keyboard ? "Key" : "Button"; }

// Reads one action and device's slots into `out`; on a damaged entry says
// why in `fault` and returns false.
bool ReadSlots(const PreferenceStore& store, Action action, Device device, ActionBindings::KeyList& out,
               std::string& fault) {
    for (int slot = 1; slot <= static_cast<int>(ActionBindings::kMaxPerDevice); ++slot) {
        const std::string key = ControlBindingKey(action, device, slot);
        if (!store.HasKey(key)) continue;
        const int value = store.GetInt(key, kNotAnInt);
        if (value == kNotAnInt) {
            fault = "'" + key + "' is not a whole number";
            return false;
        }
        if (value == kEmptySlot) continue;
        if (value < 0 || value >= static_cast<int>(kKeyCount)) {
            fault = "'" + key + "' holds " + std::to_string(value) + ", which names no key";
            return false;
        }
        const Key bound = static_cast<Key>(value);
        if (DeviceOf(bound) != device) {
            fault = "'" + key + "' holds " + std::string(KeyName(bound)) + ", which is not " +
                    (device == Device::Keyboard ? "the keyboard's" : "the gamepad's");
            return false;
        }
        out.push_back(bound);
    }
    return true;
}

}  // namespace

std::string ControlBindingKey(Action action, Device device, int slot) {
    return "Controls " + std::string(ActionName(action)) + " " + DeviceWord(device) + " " + std::to_string(slot);
}

ActionBindings LoadControlBindings(const PreferenceStore& store, DebugLog& log) {
    ActionBindings bindings;
    for (size_t a = 0; a < kActionCount; ++a) {
        const Action action = static_cast<Action>(a);
        for (const Device device : {Device::Keyboard, Device::Gamepad}) {
            if (!store.HasKey(ControlBindingKey(action, device, 1))) continue;
            ActionBindings::KeyList keys;
            std::string fault;
            if (ReadSlots(store, action, device, keys, fault)) {
                bindings.Set(action, device, keys);
            } else {
                log.Write("controls: " + fault + "; " + std::string(ActionName(action)) + " keeps its default " +
                          (device == Device::Keyboard ? "keys" : "buttons"));
            }
        }
    }
    return bindings;
}

void StoreControlBinding(PreferenceStore& store, const ActionBindings& bindings, Action action, Device device) {
    const ActionBindings::KeyList& keys = bindings.KeysOf(action, device);
    for (size_t slot = 0; slot < ActionBindings::kMaxPerDevice; ++slot) {
        const int value = slot < keys.size() ? static_cast<int>(keys[slot]) : kEmptySlot;
        store.SetInt(ControlBindingKey(action, device, static_cast<int>(slot) + 1), value);
    }
}

void ForgetControlBindings(PreferenceStore& store) {
    for (size_t a = 0; a < kActionCount; ++a)
        for (const Device device : {Device::Keyboard, Device::Gamepad})
            for (int slot = 1; slot <= static_cast<int>(ActionBindings::kMaxPerDevice); ++slot)
                store.DeleteKey(ControlBindingKey(static_cast<Action>(a), device, slot));
}

}  // namespace lumivar
