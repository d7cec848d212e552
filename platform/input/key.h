#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumivar {

// The keys and gamepad buttons the game knows by name: what input scripts
// press, recordings store (by number, so new names only ever go at the end)
// and the controls page binds. The first ten are the keys the game read
// before its controls could be remapped. Any other key still counts as "a
// key" for InputSystem::AnyKey (see InputSystem::PressUnnamedKey).
enum class Key : unsigned char {
    Return,
    Space,
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    W,
    // The rest of the keyboard's letters, digits and common keys.
    B, C, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
    // A gamepad's buttons, named by where they sit (south is A on most pads),
    // and its left stick pushed past half its travel.
    PadSouth, PadEast, PadWest, PadNorth,
    PadBack, PadGuide, PadStart, PadLeftStick, PadRightStick, PadLeftShoulder, PadRightShoulder,
    PadUp, PadDown, PadLeft, PadRight,
    PadLeftTrigger, PadRightTrigger,
    StickLeft, StickRight, StickUp, StickDown,
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::StickDown) + 1;

// The gamepad's buttons and stick; everything before them is the keyboard's.
inline constexpr bool IsPadKey(Key key) { return key >= Key::PadSouth; }

// "Return", "LeftArrow", "PadSouth", ...: the names input scripts use.
std::string_view KeyName(Key key);
std::optional<Key> FindKey(std::string_view name);
// "a key such as Return, Space, ..." for error messages.
std::string KnownKeyNames();

}  // namespace lumivar
