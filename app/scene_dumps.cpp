/*
 * Writes scene dumps at their requested times during a run. The constructor orders the requests,
 * WriteDue takes the due ones off the list after a frame, and AllWritten reports what is left at
 * the end.
 */
#include "app/scene_dumps.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/game.h"
#include "platform/core/scene_dump.h"

namespace lumivar {

DumpSchedule::DumpSchedule(std::vector<TimedFileOption> dumps) : pending_(std::move(dumps)) {
    // Latest first, so the next due is at the back and cheap to remove: 1, 3, 2 becomes 3, 2, 1.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const TimedFileOption& a, const TimedFileOption& b) { return a.time > b.time; });
}

bool DumpSchedule::WriteDue(Game& game, std::string& error) {
    while (!pending_.empty() && game.GetTime().RealTime() + 1e-9 >= pending_.back().time) {
        const TimedFileOption dump = pending_.back();
        pending_.pop_back();
        std::ofstream out(dump.file, std::ios::binary | std::ios::trunc);
        out << DumpSceneTree(game);
        // Closing flushes the buffer, so write errors show in the check below.
        out.close();
        if (!out) {
            error = "could not write the dump " + dump.file + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool DumpSchedule::AllWritten(const Game& game, std::string& error) const {
    if (pending_.empty()) return true;
    error = "the run ended at " + std::to_string(game.GetTime().RealTime()) + " s, before the dump " +
            pending_.back().file + " at " + std::to_string(pending_.back().time) + " s";
    return false;
}

}  // namespace lumivar
