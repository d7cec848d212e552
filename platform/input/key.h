#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumivar {

// The keys the game reads by name. Any other key still counts as "a key"
// for InputSystem::AnyKey (see InputSystem::PressUnnamedKey).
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
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::W) + 1;

// "Return", "LeftArrow", ...: the names input scripts use.
std::string_view KeyName(Key key);
std::optional<Key> FindKey(std::string_view name);
// "Return, Space, Escape, ..." for error messages.
std::string KnownKeyNames();

}  // namespace lumivar
