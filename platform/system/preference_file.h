#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "platform/system/preference_map.h"

namespace lumivar {

// Why a preference file could not be read: where and what.
struct PreferenceParseError {
    size_t line = 1;    // 1-based
    size_t column = 1;  // 1-based, in bytes
    std::string reason;

    std::string Describe() const;
};

// The file is one flat JSON object, diff-friendly, keys sorted:
//   {
//     "ints": {"Continue": 12},
//     "floats": {"Volume": 0.5}
//   }
// Both members are optional on read; nothing else is accepted. Any deviation
// (bad JSON, another shape, duplicate keys, a key in both groups, an int out
// of 32-bit range, a float out of float range, invalid UTF-8) is an error, so
// the caller can move the file aside instead of guessing at it.
std::variant<PreferenceMap, PreferenceParseError> ParsePreferenceFile(std::string_view text);

// Writes the whole map in the format above into `out` (cleared first). Floats
// carry nine significant digits, enough to read back the same float.
// Precondition: every key is valid UTF-8 and every float is finite; the
// store refuses anything else at Set time.
void WritePreferenceFile(const PreferenceMap& values, std::string& out);

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace lumivar
