#include "platform/input/key.h"

#include <array>

namespace lumivar {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Return", "Space", "Escape", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "A", "D", "W",
    "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash", "Backslash",
    "Backquote",
    "PadSouth", "PadEast", "PadWest", "PadNorth",
    "PadBack", "PadGuide", "PadStart", "PadLeftStick", "PadRightStick", "PadLeftShoulder", "PadRightShoulder",
    "PadUp", "PadDown", "PadLeft", "PadRight",
    "PadLeftTrigger", "PadRightTrigger",
    "StickLeft", "StickRight", "StickUp", "StickDown",
};

}  // namespace

std::string_view KeyName(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

std::optional<Key> FindKey(std::string_view name) {
    // The match is exact, including case: "space" finds nothing.
    for (size_t i = 0; i < kKeyCount; ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string KnownKeyNames() {
    return "a key such as Return, Space, Escape, LeftArrow, RightArrow, UpArrow, DownArrow, A to Z, Digit0 to "
           "Digit9, F1 to F12, Tab or LeftShift, or a gamepad's such as PadSouth, PadEast, PadStart, PadLeft or "
           "StickLeft";
}

}  // namespace lumivar
