#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

namespace lumivar {

class Game;

// The --dump FILE@T requests of a run: each writes the scene tree
// (platform/core/scene_dump.h) after the first frame that reaches its time.
class DumpSchedule {
public:
    explicit DumpSchedule(std::vector<TimedFileOption> dumps);

    // After a frame: writes every dump whose time has come. False with
    // `error` when a file cannot be written.
    bool WriteDue(Game& game, std::string& error);

    // After the run: false with `error` naming the first dump never reached.
    bool AllWritten(const Game& game, std::string& error) const;

private:
    std::vector<TimedFileOption> pending_;  // by time, earliest last
};

}  // namespace lumivar
