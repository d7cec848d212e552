/*
 * Plays scripted sessions in the lumivar binary and checks how pausing, the language choice and
 * the settings behave from the outside. The pause test compares frame numbers from two traces. The
 * other two read stored values back with separate `prefs` runs, so they see what reached the file
 * and not what the game held in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;

// The frame of the first death in a run's trace, or -1.
long long DeathFrame(const std::string& trace) {
    for (const std::string& line : Lines(trace)) {
        if (line.find(R"("event":"death")") == std::string::npos) continue;
        // The fragment is eight characters long, so `at + 8` is the first digit. stoll stops at
        // the first character that is not part of the number.
        const size_t at = line.find(R"("frame":)");
        return std::stoll(line.substr(at + 8));
    }
    return -1;
}

// A new game falls through the opening and walks right into the dark; the
// second run pauses for 2 s while the darkness counts.
TEST(PauseScenario, TwoSecondsOfPauseDelayTheSameDeathBy120Frames) {
    LumivarProcess lumivar;
    const std::string walk = kWalkIntoTheDark;
    long long frames[2] = {-1, -1};
    // The first pass gives the death's frame without a pause, the second the same walk with Escape
    // pressed at 18 s and 20 s.
    for (const int paused : {0, 1}) {
        const std::string script = lumivar.Home() / ("walk" + std::to_string(paused) + ".txt");
        WriteText(script, walk + (paused ? "18.0 key Escape\n20.0 key Escape\n" : ""));
        // Each pass has its own store, so the second starts as fresh as the first and differs only
        // in the pause.
        const std::string prefs = lumivar.Home() / ("p" + std::to_string(paused) + ".json");
        // The walk ends in death a little after 22 s, or about 24 s with the pause, so 27 s is
        // long enough for both.
        const RunResult run = lumivar.Run({"--headless", "--seconds", "27", "--script", script, "--trace", "-",
                                           "--prefs", prefs});
        ASSERT_EQ(run.status, 0) << run.err;
        frames[paused] = DeathFrame(run.out);
        ASSERT_GT(frames[paused], 0) << run.out;
        if (paused) {
            // The run makes 60 frames a second: 18 s is frame 1080 and 20 s is frame 1200.
            EXPECT_NE(run.out.find(R"({"event":"time_scale","t":18,"frame":1080,"value":0})"), std::string::npos);
            EXPECT_NE(run.out.find(R"({"event":"time_scale","t":20,"frame":1200,"value":1})"), std::string::npos);
        }
    }
    EXPECT_GT(frames[0], 1200) << "the pause comes before the death";
    // Frames go on being counted while the time scale is 0, so a pause of 2 s puts the death 2 *
    // 60 frames later.
    EXPECT_EQ(frames[1], frames[0] + 120);
}

TEST(LanguageScenario, AFirstStartTakesTheLocaleAndALaterStartKeepsTheChoice) {
    LumivarProcess lumivar;
    const std::string prefs = lumivar.Home() / "prefs.json";
    // LC_ALL and LC_MESSAGES come before LANG in the POSIX order, so the values of the machine
    // running the test are replaced as well.
    lumivar.environment = {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE.UTF-8"}};
    ASSERT_EQ(lumivar.Run({"--headless", "--seconds", "0.1", "--prefs", prefs}).status, 0);
    EXPECT_EQ(lumivar.Run({"prefs", "get", "Language Choice", "--prefs", prefs}).out, "3\n");

    lumivar.environment["LANG"] = "fr_FR.UTF-8";
    const RunResult later = lumivar.Run({"--headless", "--seconds", "0.1", "--prefs", prefs, "--trace", "-"});
    ASSERT_EQ(later.status, 0);
    // The unchanged value below could also come from a second write of 3. The trace rules that
    // out.
    EXPECT_EQ(later.out.find(R"("key":"Language Choice")"), std::string::npos) << "not written again";
    EXPECT_EQ(lumivar.Run({"prefs", "get", "Language Choice", "--prefs", prefs}).out, "3\n");
}

// The player opens the settings and works each control as a finger would.
TEST(SettingsScenario, TheSettingsControlsWriteTheirKeys) {
    LumivarProcess lumivar;
    const std::string prefs = lumivar.Home() / "prefs.json";
    const std::string script = lumivar.Home() / "settings.txt";
    WriteText(script,
              "0.5 click SettingsButton\n"
              "1.0 select LanguageDropdown 5\n"
              "1.1 select QualityDropdown 0\n"
              "1.2 slide VolumeSlider 0.25\n"
              "1.3 click PostProcessingToggle\n"
              "1.4 click FullScreenToggle\n");
    const RunResult run = lumivar.Run({"--headless", "--seconds", "2", "--script", script, "--prefs", prefs});
    ASSERT_EQ(run.status, 0) << run.err;

    // The command prints the value and a newline, so the expected texts end in one too.
    const std::pair<const char*, const char*> stored[] = {
        {"Language Choice", "5\n"}, {"Quality", "0\n"}, {"Volume", "0.25\n"}, {"PostProcessing", "0\n"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(lumivar.Run({"prefs", "get", key, "--prefs", prefs}).out, value) << key;
    const RunResult keys = lumivar.Run({"prefs", "list", "--prefs", prefs});
    // The script did click the full screen toggle, so a key for it would be in this list if the
    // game stored one.
    EXPECT_EQ(keys.out.find("Full"), std::string::npos) << "full screen is not kept: " << keys.out;
}

}  // namespace
}  // namespace lumivar
