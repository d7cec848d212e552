#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/decoded_png.h"
#include "tests/app/scenario_run.h"
#include "tests/app/whole_game_runs.h"

namespace lumivar {
namespace {

using namespace testing_app;

// The keys of one device as a script names them: the keyboard's, or a
// gamepad's (the stick for one of the moves, as a couch player would).
struct DeviceKeys {
    const char* name;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
    const char* activate;
    const char* back;
    const char* pause;
};

const DeviceKeys kDevices[] = {
    {"keyboard", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Return", "Escape", "Escape"},
    {"gamepad", "PadUp", "StickDown", "PadLeft", "PadRight", "PadSouth", "PadEast", "PadStart"},
};

// One key press a line, 0.2 s apart from `start`, as "down,down,activate".
std::string Presses(const DeviceKeys& device, const std::vector<std::string>& keys, double start) {
    std::string script;
    double t = start;
    for (const std::string& key : keys) {
        const std::string name = key == "up"         ? device.up
                                 : key == "down"     ? device.down
                                 : key == "left"     ? device.left
                                 : key == "right"    ? device.right
                                 : key == "activate" ? device.activate
                                 : key == "back"     ? device.back
                                 : key == "pause"    ? device.pause
                                                     : key;
        script += std::to_string(t) + " key " + name + "\n";
        t += 0.2;
    }
    return script;
}

class MenuKeys : public ::testing::TestWithParam<DeviceKeys> {};

INSTANTIATE_TEST_SUITE_P(Devices, MenuKeys, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceKeys>& info) { return std::string(info.param.name); });

// The focus starts on Start; down and up again, and the activation plays
// the opening. Back at the main menu does nothing.
TEST_P(MenuKeys, ANewGameStartsWithTheKeysAlone) {
    LumivarProcess lumivar;
    const PlayedRun m = PlayScriptText(lumivar, Presses(GetParam(), {"back", "down", "up", "activate"}, 0.5), 2.5);
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_TRUE(Has(m.run.out, R"("parameter":"Start Game")")) << m.run.out;
    EXPECT_TRUE(Has(m.run.out, R"("object":"Character","parameter":"StartFall")")) << "the opening plays";
    EXPECT_EQ(m.run.out.find(R"("event":"trigger","t":0.5,)"), std::string::npos) << "back on the main menu";
}

// The last of the main menu's controls quits: a player on a gamepad alone
// can leave the game from the menu as well.
TEST_P(MenuKeys, TheMainMenusLastControlQuitsTheGame) {
    LumivarProcess lumivar;
    const PlayedRun m = PlayScriptText(lumivar, Presses(GetParam(), {"down", "down", "down", "down", "activate"}, 0.5), 3.0);
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_TRUE(Has(m.run.out, R"({"event":"quit","t":1.3,)")) << m.run.out;
}

// Start pressed again and again, as an eager player does: the menu is gone
// with the first press, so the later ones open nothing in play (no level
// selection, no "Close" button taking the presses of "use").
TEST_P(MenuKeys, StartPressedRepeatedlyLeavesNoMenuControlInPlay) {
    LumivarProcess lumivar;
    const std::string dump = lumivar.Home() / "play.json";
    const std::string activate = GetParam().activate;
    const std::string script = "1.0 key " + activate + "\n1.2 key " + activate + "\n1.4 key " + activate + "\n";
    WriteText(lumivar.Home() / "mash.txt", script);
    const RunResult run = lumivar.Run({"--headless", "--seconds", "3", "--script", lumivar.Home() / "mash.txt",
                                       "--trace", "-", "--prefs", lumivar.Home() / "p.json", "--dump", dump + "@2.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, R"("object":"Character","parameter":"StartFall")"));
    EXPECT_FALSE(Has(run.out, R"("parameter":"Level Selection")")) << run.out;
    const Dump played(dump);
    for (const char* path : {"MenuCanvas/MenuButton", "MenuCanvas/ExitMenuButton", "MenuCanvas/MainButtons"})
        EXPECT_FALSE(played.Active(path)) << path;
}

// Back from the settings the focus is on Settings again, so the same key
// opens them once more, as it does for the credits.
TEST_P(MenuKeys, BackFromAPageTheFocusIsOnTheButtonThatOpenedIt) {
    LumivarProcess lumivar;
    const PlayedRun m =
        PlayScriptText(lumivar, Presses(GetParam(), {"down", "down", "activate", "back", "activate"}, 0.5), 2.5);
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_EQ(Count(m.run.out, R"("parameter":"Settings")"), 2) << m.run.out;
    EXPECT_FALSE(Has(m.run.out, R"("parameter":"Start Game")"));
}

// With a saved game Continue is the second control; with progress to 13 the
// level selection's entries 0 to 12 are there to choose and 13 on are passed by.
TEST_P(MenuKeys, ContinueAndALevelSelectionEntryByKeys) {
    LumivarProcess lumivar;
    const PlayedRun resumed = PlayScriptText(lumivar, Presses(GetParam(), {"down", "activate"}, 0.5), 3.0,
                                     {{"Continue", "12"}, {"UnlockedCheckpoints", "13"}});
    ASSERT_EQ(resumed.run.status, 0) << resumed.run.err;
    EXPECT_TRUE(Has(resumed.run.out, R"("key":"Level 2 Checkpoint","value":1)")) << resumed.run.out;
    EXPECT_TRUE(Has(resumed.run.out, R"("event":"scene_loaded","t":2.)")) << "Level 2 loads";

    LumivarProcess second;
    // Down past Continue (no saved game), Credits and Settings to Levels; in
    // the selection down from entry 0 to entry 12, right finds 13 locked.
    const PlayedRun chosen = PlayScriptText(
        second, Presses(GetParam(), {"down", "down", "down", "activate", "down", "right", "activate"}, 0.5), 4.0,
        {{"UnlockedCheckpoints", "13"}});
    ASSERT_EQ(chosen.run.status, 0) << chosen.run.err;
    EXPECT_TRUE(Has(chosen.run.out, R"("parameter":"Level Selection")")) << chosen.run.out;
    EXPECT_TRUE(Has(chosen.run.out, R"("key":"Level 2 Checkpoint","value":1)")) << "entry 12, checkpoint 11";
}

// Into the settings: the language's list opened, one row down and closed,
// the quality left by one, the volume left by two tenths; back leaves the
// settings.
TEST_P(MenuKeys, TheSettingsChangeByKeysAndAreStored) {
    LumivarProcess lumivar;
    const PlayedRun m = PlayScriptText(lumivar,
                               Presses(GetParam(),
                                       {"down", "down", "activate", "activate", "down", "activate", "down", "down",
                                        "left", "down", "left", "left", "back"},
                                       0.5),
                               4.0);
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_EQ(StoredPref(lumivar, m, "Language Choice"), "1\n");
    EXPECT_EQ(StoredPref(lumivar, m, "Quality"), "1\n");
    EXPECT_EQ(StoredPref(lumivar, m, "Volume"), "0.8\n");
    EXPECT_TRUE(Has(m.run.out, R"("parameter":"Exit Settings")")) << m.run.out;
}

// The settings and the controls page have headings of their own where the
// game's title stands: the title makes way while they are open and comes
// back with the main menu.
TEST(MenuPages, TheTitleMakesWayForTheSettingsAndComesBackWithTheMainMenu) {
    LumivarProcess lumivar;
    WriteText(lumivar.Home() / "settings.txt", "0.5 key DownArrow\n0.7 key DownArrow\n0.9 key Return\n2.0 key Escape\n");
    const std::string open = lumivar.Home() / "open.json", closed = lumivar.Home() / "closed.json";
    const RunResult run = lumivar.Run({"--headless", "--seconds", "3", "--script", lumivar.Home() / "settings.txt",
                                       "--prefs", lumivar.Home() / "p.json", "--dump", open + "@1.8", "--dump",
                                       closed + "@2.8"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump settings(open), menu(closed);
    ASSERT_TRUE(settings.Active("MenuCanvas/Settings"));
    EXPECT_FALSE(settings.Active("MenuCanvas/MainButtons/Title"));
    ASSERT_FALSE(menu.Active("MenuCanvas/Settings"));
    EXPECT_TRUE(menu.Active("MenuCanvas/MainButtons/Title"));
}

// Back in an open list closes it on the row it was opened on: two rows down
// the language's list (the interface changing as it goes), then back, keeps
// English; only the next back leaves the settings.
TEST_P(MenuKeys, BackInAnOpenListPutsItsRowBack) {
    LumivarProcess lumivar;
    const PlayedRun m = PlayScriptText(
        lumivar, Presses(GetParam(), {"down", "down", "activate", "activate", "down", "down", "back"}, 0.5), 2.5);
    ASSERT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_TRUE(Has(m.run.out, R"("key":"Language Choice","value":2})")) << "the list's rows apply as they are picked";
    EXPECT_EQ(StoredPref(lumivar, m, "Language Choice"), "0\n");
    EXPECT_FALSE(Has(m.run.out, R"("parameter":"Exit Settings")"));
}

// Paused in the opening: the activation on the first control resumes; down
// once restarts the scene; down twice goes to the main menu; back resumes.
TEST_P(MenuKeys, ThePauseMenusResumeRestartAndMainMenuByKeys) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        bool reloads;
    };
    const Case cases[] = {
        {"resume", {"pause", "activate"}, false},
        {"restart", {"pause", "down", "activate"}, true},
        {"main menu", {"pause", "down", "down", "activate"}, true},
        {"back", {"pause", "back"}, false},
        {"paused again, it opens on resume", {"pause", "down", "back", "pause", "activate"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LumivarProcess lumivar;
        const PlayedRun m = PlayScriptText(lumivar, "0.5 key " + std::string(GetParam().activate) + "\n" +
                                                Presses(GetParam(), c.keys, 2.0), 3.5);
        ASSERT_EQ(m.run.status, 0) << m.run.err;
        EXPECT_TRUE(Has(m.run.out, R"({"event":"time_scale","t":2,"frame":120,"value":0})")) << m.run.out;
        EXPECT_TRUE(Has(m.run.out, R"("event":"time_scale","t":2.)")) << "play runs again";
        EXPECT_EQ(Has(m.run.out, R"("event":"scene_loaded","t":2.)"), c.reloads);
    }
}

// The highlight's warm frame (focus_highlight.cpp) in a screenshot: the
// mean height of its pixels, or -1 without any.
double HighlightHeight(const std::string& png) {
    DecodedPng picture;
    if (!ReadPng(png, picture)) return -1.0;
    double sum = 0.0;
    long count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const SDL_Color c = picture.At(x, y);
            if (c.r >= 245 && c.g >= 200 && c.g <= 228 && c.b >= 90 && c.b <= 125) {
                sum += y;
                ++count;
            }
        }
    }
    return count > 0 ? sum / static_cast<double>(count) : -1.0;
}

TEST(MenuFocus, TheWindowDrawsTheFocusWhereTheKeysMovedIt) {
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "down.txt";
    WriteText(script, "0.5 key DownArrow\n");
    double heights[2] = {-1.0, -1.0};
    for (int i = 0; i < 2; ++i) {
        const std::string png = lumivar.Home() / ("focus" + std::to_string(i) + ".png");
        const RunResult run = lumivar.Run({"--headless", "--seconds", "1", "--script", script, "--prefs",
                                           lumivar.Home() / "p.json", "--screenshot",
                                           png + (i == 0 ? "@0.3" : "@0.8")});
        ASSERT_EQ(run.status, 0) << run.err;
        heights[i] = HighlightHeight(png);
    }
    ASSERT_GT(heights[0], 0.0) << "a frame around Start";
    EXPECT_GT(heights[1], heights[0] + 40.0) << "lower down, around Credits (Continue is locked)";
}

}  // namespace
}  // namespace lumivar
