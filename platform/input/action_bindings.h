#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

namespace lumivar {

// What the player does, as the controls page lists it. Behaviours read an
// action (InputSystem::GetAction) instead of a key, so a key the player
// binds works everywhere the old one did.
enum class Action : unsigned char { WalkLeft, WalkRight, Jump, Use, Pause, Swing };
inline constexpr size_t kActionCount = static_cast<size_t>(Action::Swing) + 1;

// Which half of a binding: the keyboard's keys or the gamepad's buttons.
enum class Device : unsigned char { Keyboard, Gamepad };

// "WalkLeft", "Jump", ...: the names input scripts and the store use.
std::string_view ActionName(Action action);
std::optional<Action> FindAction(std::string_view name);

inline Device DeviceOf(Key key) { return IsPadKey(key) ? Device::Gamepad : Device::Keyboard; }

// Which keys and buttons work each action. Each action has a list per
// device, so one key can be left for another (the defaults give the walk
// both the arrows and A/D, and the sword's swing shares Return with the use
// of things). The defaults are the game's mapping from before it could be
// remapped:
//
//   walk left   LeftArrow, A          PadLeft, StickLeft
//   walk right  RightArrow, D         PadRight, StickRight
//   jump        Space, UpArrow, W     PadSouth
//   use         Return                PadEast
//   pause       Escape                PadStart
//   swing       Return                PadWest, PadEast   (the pointer button swings too)
class ActionBindings {
public:
    static constexpr size_t kMaxPerDevice = 3;
    using KeyList = std::vector<Key>;

    ActionBindings();  // the defaults
    static const ActionBindings& Defaults();

    const KeyList& KeysOf(Action action, Device device) const { return lists_[Index(action, device)]; }
    bool Works(Key key, Action action) const;
    // Whether any action has the key.
    bool IsBound(Key key) const;

    // Binds `key` alone to the action for its device. Any other action that
    // had the key gets the action's former first key of that device in its
    // place (the two swap), unless it already has that one too; an action
    // left with nothing keeps nothing. A key the action had already stays
    // shared with the others that have it. Returns the actions that changed.
    std::vector<Action> Bind(Action action, Key key);
    // Replaces a whole list (the store's entries); at most kMaxPerDevice, duplicates dropped.
    void Set(Action action, Device device, KeyList keys);
    void ResetToDefaults() { *this = Defaults(); }

    bool operator==(const ActionBindings&) const = default;

private:
    static size_t Index(Action action, Device device) {
        return static_cast<size_t>(action) * 2 + static_cast<size_t>(device);
    }

    std::array<KeyList, kActionCount * 2> lists_;
};

}  // namespace lumivar
