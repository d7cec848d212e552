/*
 * Translates between keys and their script names through one table indexed by the enum's value.
 */
#include "platform/input/key.h"

#include <array>

namespace lumivar {
namespace {

// The order must match Key. std::array fills absent entries with empty names, so a forgotten one
// would still compile.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Return", "Space", "Escape", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "A", "D", "W",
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
    std::string names;
    for (std::string_view name : kKeyNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace lumivar
