#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// A short stretch that uses every kind of input a script has: menu clicks,
// an on-screen control held, keys (Return, a held Space), a settings slider.
const char* kSession =
    "0.3 click SettingsButton\n"
    "0.6 slide VolumeSlider 0.25\n"
    "0.9 click BackButton\n"
    "1.2 click MenuButton\n"
    "1.5 click Entry 17\n"
    "4.0 down RightButton\n"
    "5.0 hold Space 0.4\n"
    "6.0 up RightButton\n"
    "7.0 key Return\n";

// The outcome of one recording run. `trace` is the same text as run.out, because the run sends its
// trace to standard output.
struct Recorded {
    RunResult run;
    std::string trace;
    std::string recording;  // path
};

// Records a nine-second headless run of kSession, which leaves two seconds after the last scripted
// input at 7.0. `extra` goes at the end of the command line. The run's status is not checked here,
// so a caller asserts it before using the trace.
Recorded RecordSession(LumivarProcess& lumivar, const std::vector<std::string>& extra = {}) {
    const std::string script = lumivar.Home() / "session.txt";
    const std::string prefs = lumivar.Home() / "recorded.json";
    WriteText(script, kSession);
    // The script clicks Entry 17 of the level selection, so checkpoints are unlocked in the store
    // before the run starts. This is an EXPECT because an ASSERT returns without a value and would
    // not compile in a function that returns Recorded.
    EXPECT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "24", "--prefs", prefs}).status, 0);
    Recorded recorded{{}, {}, lumivar.Home() / "session.rec"};
    std::vector<std::string> args{"--headless", "--seconds", "9",     "--script", script,
                                  "--prefs",    prefs,       "--trace", "-",      "--record", recorded.recording};
    args.insert(args.end(), extra.begin(), extra.end());
    recorded.run = lumivar.Run(args);
    recorded.trace = recorded.run.out;
    return recorded;
}

TEST(RecordAndReplay, AScriptedSessionReplaysToTheSameTraceByteForByte) {
    LumivarProcess lumivar;
    // A first start takes the language from the locale: the replay must see the recorded one.
    lumivar.environment["LANG"] = "de_DE.UTF-8";
    // The seed and the frame rate are given only here. The replay command below names neither, so
    // the recording has to supply both for the traces to agree.
    const Recorded recorded = RecordSession(lumivar, {"--seed", "11", "--fps", "50"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    // These three checks make sure the session did something worth comparing: the German locale
    // was stored as language 3, the slider's 0.25 was stored, and a level was loaded. Without them
    // two equally uneventful traces would pass.
    ASSERT_NE(recorded.trace.find(R"("key":"Language Choice","value":3)"), std::string::npos) << recorded.trace;
    ASSERT_NE(recorded.trace.find(R"("key":"Volume","value":0.25)"), std::string::npos) << recorded.trace;
    ASSERT_NE(recorded.trace.find(R"("scene":2)"), std::string::npos) << "the level selection loaded Level 3";

    // The locale changes between the runs on purpose. A replay that asked the environment again
    // would see French, and its trace would no longer show the recorded choice.
    lumivar.environment["LANG"] = "fr_FR.UTF-8";
    const RunResult replay = lumivar.Run({"--replay", recorded.recording, "--trace", "-"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, recorded.trace);
    // Run points XDG_DATA_HOME at the `data` folder under Home(), and the recording run was given
    // its own --prefs file. A store found here could therefore only come from a run that fell back
    // to the default place.
    EXPECT_FALSE(std::filesystem::exists(lumivar.Home() / "data" / "lumivar"))
        << "a replay keeps its store in memory and never writes the player's";
}

// The script names a control that does not exist, so the recorded run ends with status 3. The
// replay has to end with that same status, although its own command line gives no script.
TEST(RecordAndReplay, AReplayEndsWhereTheSessionEndedAndKeepsItsExitStatus) {
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "missing.txt";
    WriteText(script, "0.5 click NoSuchButton\n");
    const std::string recording = lumivar.Home() / "missing.rec";
    const RunResult recorded = lumivar.Run({"--headless", "--seconds", "1", "--script", script, "--trace", "-",
                                            "--prefs", lumivar.Home() / "p.json", "--record", recording});
    ASSERT_EQ(recorded.status, 3) << "a script that missed";
    // --seconds may stop a replay early, never run it past the recording.
    const RunResult replay = lumivar.Run({"--replay", recording, "--trace", "-", "--seconds", "100"});
    // A replay that could not read its recording would end with 1, as the malformed cases below
    // do, so 3 shows that the recorded miss itself was played again.
    EXPECT_EQ(replay.status, 3);
    EXPECT_EQ(replay.out, recorded.out);
    EXPECT_NE(replay.err.find(script + ":1: click 'NoSuchButton'"), std::string::npos) << replay.err;
}

TEST(RecordAndReplay, AWindowSessionReplaysHeadlessToTheSameTrace) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    LumivarProcess lumivar;
    // Under the sanitizers, the window's GL driver (opened by dlopen, so no
    // suppression can name it) keeps allocations until exit; our own leaks
    // are still caught in the headless replay below and every other test.
    lumivar.environment["ASAN_OPTIONS"] = "detect_leaks=0";
    const std::string recording = lumivar.Home() / "window.rec";
    // The closing `true` leaves the display variables in the child's environment. The replay
    // further down uses the default, false, and so runs without them.
    const RunResult recorded = lumivar.Run(
        {"--seconds", "1.5", "--prefs", lumivar.Home() / "p.json", "--trace", "-", "--record", recording}, true);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_NE(ReadText(recording).find(R"({"view": [)"), std::string::npos) << "the window's size is recorded";
    // Run drops an inherited variable when `environment` holds its name. Erasing the entry lets
    // the options the test itself was started with reach the replay, with leak detection as they
    // set it.
    lumivar.environment.erase("ASAN_OPTIONS");
    const RunResult replay = lumivar.Run({"--replay", recording, "--trace", "-"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // The window's notes on the machine's devices (no sound card, no font)
    // are the machine's, not the session's: a headless replay has none.
    std::string windowTrace;
    for (const std::string& line : Lines(recorded.out)) {
        // Only messages that begin with one of these three prefixes are left out. A difference in
        // any other line still fails the comparison.
        const bool deviceNote = line.find(R"("message":"audio: )") != std::string::npos ||
                                line.find(R"("message":"text: )") != std::string::npos ||
                                line.find(R"("message":"window: )") != std::string::npos;
        // Lines cuts off the newline, so each kept line gets it back before the whole text is
        // compared.
        if (!deviceNote) windowTrace += line + "\n";
    }
    EXPECT_EQ(replay.out, windowTrace);
}

TEST(RecordAndReplay, AMalformedRecordingIsAClearErrorAndRunsNothing) {
    const std::string header = "{\"recording\": 1, \"seed\": 1, \"scene\": 0}\n";
    const std::string frame = "{\"frame\": 0.016666666666666666}\n";
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // after "FILE:"
    };
    const Case cases[] = {
        {"empty", "", "1: empty: not a lumivar recording"},
        {"a trace instead", "{\"event\":\"scene_loaded\",\"t\":0,\"frame\":0,\"scene\":0}\n", "1: not a lumivar recording"},
        {"not JSON", "recording 1\n", "1: not a JSON line"},
        {"a later version", "{\"recording\": 2, \"seed\": 1, \"scene\": 0}\n", "1: recording version 2 is not 1"},
        {"no scene", "{\"recording\": 1, \"seed\": 1}\n", "1: 'scene' is missing"},
        {"a negative frame", header + "{\"frame\": -0.1}\n", "2: 'frame' is out of range"},
        {"an endless frame", header + "{\"frame\": 1e999}\n", "2: not a JSON line (column 11: number out of range)"},
        {"a frame of an hour", header + "{\"frame\": 3600}\n", "2: 'frame' is out of range"},
        {"input before any frame", header + "{\"input\": \"key_down\", \"code\": 0}\n", "2: input before the first frame"},
        {"a key past the keys", header + frame + "{\"input\": \"key_down\", \"code\": 250}\n", "3: 'code' is not an integer"},
        {"an unknown input", header + frame + "{\"input\": \"joystick\", \"code\": 0}\n", "3: unknown input 'joystick'"},
        {"a pointer nowhere", header + frame + "{\"input\": \"pointer_down\", \"code\": -1, \"aimed\": true}\n",
         "3: 'at' is missing"},
        {"a broken last line", header + frame + "{\"frame\": 0.0166", "3: not a JSON line"},
        {"a stray line", header + frame + "{\"hello\": 1}\n", "3: not a line a recording has"},
        {"a blank line", header + "\n" + frame, "2: not a JSON line"},
        {"a fractional view", header + frame + "{\"view\": [12.5, 10]}\n", "3: 'view' is not a size in whole pixels"},
        {"an action without a script", header + "{\"action\": \"click\", \"time\": 1, \"line\": 1, \"name\": \"X\"}\n",
         "2: an action outside the script's lines"},
        {"a key as an action", header + "{\"script\": \"s\"}\n{\"action\": \"key\", \"time\": 1, \"line\": 1, \"name\": \"X\"}\n",
         "3: unknown action 'key'"},
    };
    LumivarProcess lumivar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = lumivar.Home() / "bad.rec";
        WriteText(file, c.text);
        const RunResult run = lumivar.Run({"--replay", file, "--trace", lumivar.Home() / "t.jsonl"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("lumivar: --replay: " + file + ":" + c.error), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(lumivar.Home() / "t.jsonl"), "") << "nothing ran";
    }
    const RunResult missing = lumivar.Run({"--replay", lumivar.Home() / "none.rec"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.rec"), std::string::npos) << missing.err;
}

// The file r.rec is not created here. Status 2, where an unreadable recording gives 1, shows that
// the option is refused ahead of any complaint about the file.
TEST(RecordAndReplay, TheCommandLineRefusesWhatARecordingFixes) {
    LumivarProcess lumivar;
    for (const char* option : {"--scene", "--seed", "--fps", "--prefs", "--script", "--record"}) {
        SCOPED_TRACE(option);
        const RunResult run = lumivar.Run({"--replay", "r.rec", option, "1"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string("drop ") + option), std::string::npos) << run.err;
    }
    // The parent folders do not exist, so the recording cannot be created. The command line itself
    // is well formed, which is why the status is 1 and not 2.
    const RunResult unwritable =
        lumivar.Run({"--headless", "--seconds", "0.1", "--record", lumivar.Home() / "no" / "such" / "folder.rec"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("--record"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace lumivar
