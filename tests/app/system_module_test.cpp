#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/system_module.h"
#include "tests/app/run_lumivar.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;
using testing_app::ReadText;
using testing_app::TempFolder;

const EnvironmentLookup kNoEnvironment = [](std::string_view) { return std::nullopt; };

TEST(SystemModule, AFramesWritesAreSavedAtItsEndAndTheGamesEndWaitsForThem) {
    TempFolder folder;
    {
        TestGame game;
        SystemModule& system =
            game.AddModule(std::make_unique<SystemModule>(game, folder / "prefs.json", kNoEnvironment));
        EXPECT_EQ(&System(game), &system);

        system.Preferences().SetInt("Continue", 4);
        system.Preferences().SetFloat("Volume", 0.3f);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));  // not before the frame ends
        RunFrames(game, 1);  // hands the snapshot to the writer and goes on
    }  // quitting: the last write is on disk before the store is gone
    const std::string file = ReadText(folder / "prefs.json");
    EXPECT_NE(file.find("\"Continue\": 4"), std::string::npos) << file;

    // A second store on the same file sees the values.
    TestGame other;
    SystemModule reread(other, folder / "prefs.json", kNoEnvironment);
    EXPECT_EQ(reread.Preferences().GetInt("Continue"), 4);
}

TEST(SystemModule, PreferenceWritesCursorChangesAndQuitAreTraced) {
    TestGame game;
    SystemModule& system = game.AddModule(std::make_unique<SystemModule>(game, "", kNoEnvironment));
    system.Preferences().SetInt("UnlockedCheckpoints", 2);
    system.Preferences().SetFloat("Volume", 0.1f);
    system.GetDisplay().SetCursorVisible(false);
    system.GetDisplay().SetCursorVisible(false);  // already hidden: no change, no line
    system.GetDisplay().SetCursorVisible(true);
    system.GetApplication().Quit(5);
    system.GetApplication().Quit(6);  // the first quit wins, and is traced once
    EXPECT_EQ(game.TraceText(),
              R"({"event":"pref_write","t":0,"frame":0,"key":"UnlockedCheckpoints","value":2})" "\n"
              R"({"event":"pref_write","t":0,"frame":0,"key":"Volume","value":0.1})" "\n"
              R"({"event":"cursor","t":0,"frame":0,"visible":false})" "\n"
              R"({"event":"cursor","t":0,"frame":0,"visible":true})" "\n"
              R"({"event":"quit","t":0,"frame":0,"code":5})" "\n");
}

TEST(SystemModule, SystemLanguageComesFromTheEnvironment) {
    TestGame game;
    const EnvironmentLookup german = [](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return "de_DE.UTF-8";
        return std::nullopt;
    };
    SystemModule system(game, "", german);
    EXPECT_EQ(system.GetDisplay().SystemLanguage(), SystemLanguage::German);
}

TEST(SystemModule, MissingModuleIsAWiringFault) {
    TestGame game;
    EXPECT_THROW(System(game), std::logic_error);
}

}  // namespace
}  // namespace lumivar
