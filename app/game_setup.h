#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/game.h"
#include "platform/input/input_script.h"
#include "platform/system/environment.h"
#include "platform/ui/input_modules.h"

namespace lumivar {

// Everything a run of the game is made from, so that the window, the
// headless runner, the tools and the tests build the same game.
struct GameSetup {
    std::string contentRoot;                // scenes, clips, sounds; empty: DefaultContentRoot()
    std::filesystem::path preferencePath;   // empty: preferences in memory only
    uint64_t seed = 1;                      // the random source
    EnvironmentLookup environment = ProcessEnvironment();  // system language
    std::function<void(TypeRegistry&)> extraTypes;         // tools' and tests' own component types
    std::optional<InputScript> inputScript;                // played into the input, headless runs only
    BeforeLatchFactory beforeLatch;                        // a session's recorder or its replay's feeder
};

// The component types of the game's own layers (shell, player, camera and
// light, props, creatures, the levels), without the engine's.
void RegisterGameBehaviourTypes(TypeRegistry& types);

// The shipped content folder: beside the executable or installed (content_location.h).
std::string DefaultContentRoot();

// A complete game: the component types of every layer and the loader's rules
// for them (which widget passes which value to its bindings), then the engine
// modules of those layers in the order of the frame loop (system and
// preferences first, then input, UI, the keys' on-screen controls, physics,
// animation, audio, rendering),
// then scenes 0-3 from <content root>/scenes/N.json, those that exist. No
// scene is loaded yet.
std::unique_ptr<Game> CreateGame(const GameSetup& setup);

// The build indices the game has, and where their files are.
inline constexpr int kSceneCount = 4;
std::string SceneFilePath(const std::string& contentRoot, int buildIndex);

}  // namespace lumivar
