/*
 * Hands each line to the listeners, then stores it in a bounded list.
 */
#include "platform/core/debug_log.h"

namespace lumivar {

void DebugLog::Write(std::string line) {
    for (const Listener& listener : listeners_) listener(line);
    // The oldest line goes first, so the list stays at kKeptLines.
    if (lines_.size() == kKeptLines) lines_.erase(lines_.begin());
    lines_.push_back(std::move(line));
}

bool DebugLog::Contains(std::string_view fragment) const {
    for (const std::string& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace lumivar
