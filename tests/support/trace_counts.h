#pragma once

#include <string>

#include "tests/support/test_game.h"

namespace lumivar::testing {

// How often `needle` occurs in `text`.
inline int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

// Trace lines of animation triggers of that name, of any object.
inline int TriggersFired(TestGame& game, const std::string& parameter) {
    return Count(game.TraceText(), "\"parameter\":\"" + parameter + "\"");
}

// Trace lines of a legacy clip of that name starting.
inline int ClipStarts(TestGame& game, const std::string& clip) {
    return Count(game.TraceText(), "\"clip\":\"" + clip + "\"");
}

inline int Deaths(TestGame& game) { return Count(game.TraceText(), "\"event\":\"death\""); }

}  // namespace lumivar::testing
