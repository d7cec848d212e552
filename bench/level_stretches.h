#pragma once

// Each level's busiest stretch, as the level benchmarks play it: the store
// as the level is entered, the input a player gives there, and the seconds
// from the scene's load it runs between.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/game.h"
#include "platform/input/input_script.h"
#include "platform/system/system_module.h"

namespace lumivar::bench {

struct Level {
    const char* name;
    int scene;
    std::vector<std::pair<const char*, int>> keys;  // the store as the level is entered
    const char* script;   // times from the scene's load
    double from, to;      // the busiest stretch, in seconds from the load
    double steadyAt;      // a standing moment, two seconds long
};

inline const Level kLevels[] = {
    // The opening: the fall through the breaking branches, the camera's descent, the hand-over.
    {"level1", 0, {}, "0.5 click StartButton\n", 1.0, 13.0, 30.0},
    // The wagon ride: the log bridge collapsing under the wagon, the slope, the throw-out.
    {"level2", 1, {{"Level 2 Checkpoint", 0}}, "5.0 hold Space 0.2\n7.5 down WagonRightButton\n", 7.5, 22.0, 40.0},
    // The rope bridge breaking under him, the ragdoll's fall, the fox's walk-in, in the blizzard.
    {"level3", 2, {{"Level 3 Checkpoint", 0}}, "1.5 down RightButton\n3.5 up RightButton\n", 1.5, 16.0, 5.0},
    {"level4", 3, {}, "1.0 down RightButton\n", 1.0, 10.0, 12.0},
};
inline constexpr double kFrame = 1.0 / 60.0;

// A game of the level, not yet loaded: from `contentRoot` (empty: the
// shipped content), with the level's input when `withInput`.
inline std::unique_ptr<Game> BuildLevel(const Level& level, const std::string& contentRoot, bool withInput) {
    GameSetup setup;
    setup.preferencePath.clear();
    setup.environment = [](std::string_view) { return std::nullopt; };
    if (!contentRoot.empty()) setup.contentRoot = contentRoot;
    if (withInput) {
        InputScript script;
        std::vector<std::string> faults;
        if (ParseInputScript(level.script, level.name, script, faults)) setup.inputScript = std::move(script);
    }
    std::unique_ptr<Game> game = CreateGame(setup);
    for (const auto& [key, value] : level.keys) System(*game).Preferences().SetInt(key, value);
    return game;
}

inline void RunUntil(Game& game, double seconds) {
    while (game.GetTime().RealTime() + 1e-9 < seconds) game.RunFrame(kFrame);
}

}  // namespace lumivar::bench
