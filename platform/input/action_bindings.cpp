#include "platform/input/action_bindings.h"

#include <algorithm>

namespace lumivar {
namespace {

constexpr std::array<std::string_view, kActionCount> kActionNames = {"WalkLeft", "WalkRight", "Jump",
                                                                      "Use",      "Pause",     "Swing"};

bool Contains(const ActionBindings::KeyList& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::string_view ActionName(Action action) { return kActionNames[static_cast<size_t>(action)]; }

std::optional<Action> FindAction(std::string_view name) {
    for (size_t i = 0; i < kActionCount; ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

ActionBindings::ActionBindings() {
    Set(Action::WalkLeft, Device::Keyboard, {Key::LeftArrow, Key::A});
    Set(Action::WalkLeft, Device::Gamepad, {Key::PadLeft, Key::StickLeft});
    Set(Action::WalkRight, Device::Keyboard, {Key::RightArrow, Key::D});
    Set(Action::WalkRight, Device::Gamepad, {Key::PadRight, Key::StickRight});
    Set(Action::Jump, Device::Keyboard, {Key::Space, Key::UpArrow, Key::W});
    Set(Action::Jump, Device::Gamepad, {Key::PadSouth});
    Set(Action::Use, Device::Keyboard, {Key::Return});
    Set(Action::Use, Device::Gamepad, {Key::PadEast});
    Set(Action::Pause, Device::Keyboard, {Key::Escape});
    Set(Action::Pause, Device::Gamepad, {Key::PadStart});
    Set(Action::Swing, Device::Keyboard, {Key::Return});
    Set(Action::Swing, Device::Gamepad, {Key::PadWest, Key::PadEast});
}

const ActionBindings& ActionBindings::Defaults() {
    static const ActionBindings defaults;
    return defaults;
}

bool ActionBindings::Works(Key key, Action action) const { return Contains(KeysOf(action, DeviceOf(key)), key); }

bool ActionBindings::IsBound(Key key) const {
    for (size_t a = 0; a < kActionCount; ++a)
        if (Works(key, static_cast<Action>(a))) return true;
    return false;
}

std::vector<Action> ActionBindings::Bind(Action action, Key key) {
    const Device device = DeviceOf(key);
    KeyList& own = lists_[Index(action, device)];
    const std::optional<Key> former = own.empty() ? std::nullopt : std::optional<Key>(own.front());
    std::vector<Action> changed;
    // A key the action had already is shared as it was (the swing's Return
    // with the use's); only a key taken from another action swaps.
    const bool hadIt = Contains(own, key);
    for (size_t a = 0; a < kActionCount && !hadIt; ++a) {
        const Action other = static_cast<Action>(a);
        KeyList& keys = lists_[Index(other, device)];
        if (other == action) continue;
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) continue;
        if (former && !Contains(keys, *former))
            *at = *former;
        else
            keys.erase(at);
        changed.push_back(other);
    }
    if (own != KeyList{key}) {
        own = {key};
        changed.insert(changed.begin(), action);
    }
    return changed;
}

void ActionBindings::Set(Action action, Device device, KeyList keys) {
    KeyList& list = lists_[Index(action, device)];
    list.clear();
    for (const Key key : keys)
        if (DeviceOf(key) == device && !Contains(list, key) && list.size() < kMaxPerDevice) list.push_back(key);
}

}  // namespace lumivar
