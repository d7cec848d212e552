#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/reflection.h"

namespace lumivar {
namespace {

// Behaviours the game has on purpose in no level: tools for testing a
// scene or reading its controls, a helper other behaviours call, and the
// title moment kept off the path.
const std::set<std::string> kOffThePath = {
    "ControlButtonsListener",  // logs the on-screen controls' presses (a diagnostic)
    "TesterMovement",          // a free-flying body for looking around a scene
    "CamerController",         // a camera the arrow keys move between two clamps (a diagnostic)
    "TitleMusicController",    // holds no state: the fades other behaviours start
    "StopAndLookBehaviour",    // never gives control back: shown by its own fixture
};

// Every behaviour class of the game's own layers, by the name the content uses.
std::vector<std::string> GameBehaviourNames() {
    TypeRegistry types;
    RegisterGameBehaviourTypes(types);
    std::vector<std::string> names;
    for (const std::string& name : types.Names())
        if (const TypeInfoBase* type = types.Find(name); type != nullptr && type->IsBehaviour()) names.push_back(name);
    return names;
}

// Every component type on an object of the shipped scenes, templates and
// objects not yet switched on included.
std::set<std::string> TypesInTheShippedScenes() {
    std::set<std::string> used;
    for (int scene = 0; scene < kSceneCount; ++scene) {
        GameSetup setup;
        setup.environment = [](std::string_view) { return std::nullopt; };
        const std::unique_ptr<Game> game = CreateGame(setup);
        std::string error;
        EXPECT_TRUE(game->LoadSceneNow(scene, error)) << error;
        for (const auto& object : game->Objects())
            for (const auto& component : object->Components()) used.insert(component->Type().Name());
    }
    return used;
}

// A behaviour built but placed in no level is one no player meets.
TEST(PlacedBehaviours, EveryBehaviourIsInSomeShippedSceneOrOnTheShortListOffThePath) {
    const std::set<std::string> used = TypesInTheShippedScenes();
    for (const std::string& name : GameBehaviourNames()) {
        if (kOffThePath.count(name) != 0) {
            EXPECT_EQ(used.count(name), 0u) << name << " is off the path, yet a shipped scene has it";
            continue;
        }
        EXPECT_EQ(used.count(name), 1u) << name << " is in no shipped scene";
    }
}

}  // namespace
}  // namespace lumivar
