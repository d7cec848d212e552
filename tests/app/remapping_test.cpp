#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/app/scenario_run.h"
#include "tests/app/whole_game_runs.h"

namespace lumivar {
namespace {

using namespace testing_app;

// Keys from the main menu to the controls page: Settings, six controls down
// to its "Controls" button; the page opens on walk left's key.
constexpr const char* kToTheControlsPage =
    "0.5 key DownArrow\n0.7 key DownArrow\n0.9 key Return\n"
    "1.5 key DownArrow\n1.7 key DownArrow\n1.9 key DownArrow\n2.1 key DownArrow\n2.3 key DownArrow\n"
    "2.5 key DownArrow\n3.0 key Return\n";

// A new game, then Space at 14 s and J at 15 s, once he stands in the first clearing.
constexpr const char* kSpaceThenJ = "0.5 key Return\n14.0 key Space\n15.0 key J\n";

TEST(Remapping, JumpBoundToANewKeyJumpsTheOldOneNoLongerDoesAndItSurvivesARestart) {
    LumivarProcess lumivar;
    const PlayedRun bound = PlayScriptText(lumivar, std::string(kToTheControlsPage) + "3.5 key DownArrow\n3.7 key DownArrow\n"
                                                                      "3.9 key Return\n4.3 key J\n", 5.0);
    ASSERT_EQ(bound.run.status, 0) << bound.run.err;
    EXPECT_EQ(StoredPref(lumivar, bound, "Controls Jump Key 1"), "17\n") << "J";

    const PlayedRun played = PlayScriptText(lumivar, kSpaceThenJ, 16.0);  // the next start, from the same store
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    EXPECT_FALSE(Has(played.run.out, R"({"event":"trigger","t":14,"frame":840,"object":"Character","parameter":"JumpUpwards"})"))
        << "Space no longer jumps";
    EXPECT_TRUE(Has(played.run.out, R"({"event":"trigger","t":15,"frame":900,"object":"Character","parameter":"JumpUpwards"})"))
        << played.run.out;
}

// A couch player binds the jump's button with the gamepad alone: its column
// is right of the keyboard's. A key of the other device keeps the binding as
// it was, as a click does, so whoever holds only one of the two gets out of
// the wait: here the keyboard's Space, then the gamepad on a keyboard cell.
TEST(Remapping, AGamepadBindsAButtonOnThePageByItselfAndTheOtherDeviceLeavesTheWait) {
    LumivarProcess lumivar;
    std::string script = std::string(kToTheControlsPage) + "3.5 key DownArrow\n3.7 key DownArrow\n3.9 key RightArrow\n"
                                                           "4.1 key Return\n4.3 key Space\n4.5 key PadNorth\n"
                                                           "4.7 key Return\n4.9 key PadNorth\n"
                                                           "5.1 key LeftArrow\n5.3 key Return\n5.5 key PadEast\n5.8 key PadEast\n6.1 key PadEast\n";
    for (const auto& [key, pad] : {std::pair{"DownArrow", "PadDown"}, {"RightArrow", "PadRight"},
                                   {"LeftArrow", "PadLeft"}, {"Return", "PadSouth"}})
        for (size_t at = script.find(key); at != std::string::npos; at = script.find(key, at))
            script.replace(at, std::string(key).size(), pad);
    const PlayedRun bound = PlayScriptText(lumivar, script, 7.0);
    ASSERT_EQ(bound.run.status, 0) << bound.run.err;
    EXPECT_EQ(StoredPref(lumivar, bound, "Controls Jump Button 1"), "83\n") << "PadNorth, chosen the second time";
    EXPECT_EQ(StoredPref(lumivar, bound, "Controls Jump Key 1"), "") << "the keyboard's jump untouched";
    EXPECT_FALSE(Has(bound.run.out, R"({"event":"pref_write","t":4.5,)")) << "Space ended the first wait: PadNorth bound nothing";
    EXPECT_FALSE(Has(bound.run.out, R"("key":"Controls Jump Key)")) << "PadEast left the keyboard cell's wait";
    EXPECT_TRUE(Has(bound.run.out, R"({"event":"trigger","t":6.1,)")) << "two more back out of the page and the settings";
}

// Space for the use: the jump takes Return in its place. Reset then takes
// every binding out of the store.
TEST(Remapping, AConflictSwapsAndResetRestoresTheDefaults) {
    LumivarProcess lumivar;
    const PlayedRun swapped = PlayScriptText(lumivar, std::string(kToTheControlsPage) +
                                          "3.5 key DownArrow\n3.7 key DownArrow\n3.9 key DownArrow\n"
                                          "4.1 key Return\n4.5 key Space\n",
                             5.0);
    ASSERT_EQ(swapped.run.status, 0) << swapped.run.err;
    EXPECT_EQ(StoredPref(lumivar, swapped, "Controls Use Key 1"), "1\n") << "Space";
    EXPECT_EQ(StoredPref(lumivar, swapped, "Controls Jump Key 1"), "0\n") << "Return, where Space was";
    EXPECT_EQ(StoredPref(lumivar, swapped, "Controls Jump Key 2"), "5\n") << "Up stays";

    // The page again; from walk left's key down past the six rows to "Reset to defaults".
    const PlayedRun reset = PlayScriptText(lumivar, std::string(kToTheControlsPage) +
                                        "3.5 key DownArrow\n3.7 key DownArrow\n3.9 key DownArrow\n4.1 key DownArrow\n"
                                        "4.3 key DownArrow\n4.5 key DownArrow\n4.7 key Return\n",
                           5.5);
    ASSERT_EQ(reset.run.status, 0) << reset.run.err;
    const std::string keys = lumivar.Run({"prefs", "list", "--prefs", reset.prefs}).out;
    EXPECT_EQ(keys.find("Controls"), std::string::npos) << keys;
}

TEST(Remapping, ADamagedBindingFallsBackToTheDefaultWithALogLine) {
    LumivarProcess lumivar;
    const std::string prefs = lumivar.Home() / "prefs.json";
    lumivar.Run({"prefs", "set", "Controls Jump Key 1", "999", "--prefs", prefs});
    const PlayedRun played = PlayScriptText(lumivar, kSpaceThenJ, 14.5);
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    EXPECT_TRUE(Has(played.run.out, "controls: 'Controls Jump Key 1' holds 999, which names no key; "
                                     "Jump keeps its default keys"))
        << played.run.out;
    EXPECT_TRUE(Has(played.run.out, R"("t":14,"frame":840,"object":"Character","parameter":"JumpUpwards")"));
}

// A session recorded with J bound replays with J bound: the bindings come
// with the recorded store.
TEST(Remapping, AReplayUsesTheRecordedBindings) {
    LumivarProcess lumivar;
    const std::string prefs = lumivar.Home() / "prefs.json";
    const std::string script = lumivar.Home() / "play.txt";
    const std::string recording = lumivar.Home() / "session.jsonl";
    lumivar.Run({"prefs", "set", "Controls Jump Key 1", "17", "--prefs", prefs});
    WriteText(script, kSpaceThenJ);
    const RunResult recorded = lumivar.Run({"--headless", "--seconds", "16", "--script", script, "--prefs", prefs,
                                            "--record", recording, "--trace", "-"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    lumivar.Run({"prefs", "reset", "--prefs", prefs});  // the player's store changes meanwhile

    const RunResult replayed = lumivar.Run({"--replay", recording, "--trace", "-"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_TRUE(Has(replayed.out, R"("t":15,"frame":900,"object":"Character","parameter":"JumpUpwards")"));
    EXPECT_EQ(replayed.out, recorded.out);
}

}  // namespace
}  // namespace lumivar
