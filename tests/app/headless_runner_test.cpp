/*
 * Runs small scenes through RunHeadless inside the test process and checks its exit status, its
 * error text and the trace it writes. The behaviours below exist to end a run with a code of their
 * own, so the status tells which of them was reached. The fixture gives each test a new folder for
 * scenes, preferences and trace; a test writes its scene and perhaps an input script there, then
 * calls Run. Run leaves the error text in a member that the next call overwrites.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "platform/system/system_module.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using testing_app::ReadText;
using testing_app::TempFolder;
using testing_app::WriteText;

// Rolls the game's dice every frame, records some rolls in the preferences
// and the log, and quits with code 3 on its 90th frame.
class Dice : public Behaviour {
public:
    // A scene can set this field. With -1 the behaviour never quits, because the frame count only
    // goes up from 1.
    int quitFrame = 90;
    int frames = 0;

    // One roll is drawn each frame whatever its value, so the sequence depends only on the seed
    // and the number of frames. A roll of 0.05 is counted and logged, 0.97 is stored as High, and
    // 0.5 leaves no mark.
    void OnFrame() override {
        const float roll = GetGame().GetRandom().Value();
        PreferenceStore& prefs = System(GetGame()).Preferences();
        if (roll < 0.1f) {
            // The count builds on what the store already holds, so a preference file left by an
            // earlier run changes the values written in the next.
            prefs.SetInt("Rolls", prefs.GetInt("Rolls") + 1);
            GetGame().Log().Write("low roll " + std::to_string(roll));
        }
        if (roll > 0.95f) prefs.SetFloat("High", roll);
        // The count is raised before the comparison, so the 90th call sees 90 and quits in that
        // frame. Equality makes the request happen once.
        if (++frames == quitFrame) System(GetGame()).GetApplication().Quit(3);
    }

    static void Describe(TypeInfo<Dice>& t) { t.Field("quitFrame", &Dice::quitFrame); }
};

// Quits with the code a button hands it.
class Quitter : public Behaviour {
public:
    void QuitWith(int code) { System(GetGame()).GetApplication().Quit(code); }
    // The name given here is what a button's "call" refers to; its "arg" becomes the code.
    static void Describe(TypeInfo<Quitter>& t) { t.Operation("QuitWith", &Quitter::QuitWith); }
};

// Quits with code 5 when its on-screen "right" control is pressed.
class WalkToQuit : public Behaviour {
public:
    void PressedMoveRight() { System(GetGame()).GetApplication().Quit(5); }
    static void Describe(TypeInfo<WalkToQuit>& t) { t.Operation("PressedMoveRight", &WalkToQuit::PressedMoveRight); }
};

// Quits with code 6 when tapped.
class TapToQuit : public Behaviour {
public:
    // Needs no Describe, since the tap arrives through the override and not by name. The object
    // must also carry a collider to be tapped.
    void OnTap() override { System(GetGame()).GetApplication().Quit(6); }
};

// GoogleTest builds a new fixture for each test, so no files or preferences pass from one test to
// another. Within one test they do persist between calls of Run.
class HeadlessRunner : public ::testing::Test {
protected:
    HeadlessRunner() {
        std::filesystem::create_directories(folder.Path() / "content/scenes");
        setup.contentRoot = folder / "content";
        setup.preferencePath = folder / "prefs.json";
        setup.environment = [](std::string_view) { return std::nullopt; };
        // Makes the test behaviours known under the type names that the scenes below use.
        setup.extraTypes = [](TypeRegistry& types) {
            types.Register<Dice>("Dice");
            types.Register<Quitter>("Quitter");
            types.Register<TapToQuit>("TapToQuit");
            types.Register<WalkToQuit>("WalkToQuit");
        };
    }

    void WriteScene(int index, const std::string& text) {
        WriteText(folder / ("content/scenes/" + std::to_string(index) + ".json"), text);
    }

    // Runs and returns the trace.
    std::string Run(RunOptions options, int expectedStatus) {
        // The options are a copy, so a caller can change one setting and run again. Headless mode
        // and the trace path are set here and override whatever the caller chose.
        options.headless = true;
        options.tracePath = folder / "trace.jsonl";
        // The seed is held in both the options and the setup; copying it keeps the two the same.
        setup.seed = options.seed;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(options, setup, err), expectedStatus) << err.str();
        errors = err.str();
        return ReadText(folder / "trace.jsonl");
    }

    TempFolder folder;
    GameSetup setup;
    std::string errors;
};

// Leaves quitFrame at its default, so a run of this scene ends with code 3 at frame 90.
constexpr const char* kDiceScene = R"({"objects": [{"id": 1, "name": "Dice", "components": [{"type": "Dice"}]}]})";

TEST_F(HeadlessRunner, QuitEndsTheRunWithItsCodeAndTracesEverything) {
    WriteScene(0, kDiceScene);
    RunOptions options;
    const std::string trace = Run(options, 3);

    // A search backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The newline is a separate literal because a raw string would keep the backslash as
    // it is.
    EXPECT_EQ(trace.rfind(R"({"event":"scene_loaded","t":0,"frame":0,"scene":0})" "\n", 0), 0u);
    EXPECT_NE(trace.find(R"("event":"pref_write")"), std::string::npos);
    EXPECT_NE(trace.find(R"("event":"log","t":)"), std::string::npos);
    // The quit of frame 90, then the end, last; times are sums of 1/60 s.
    const std::vector<std::string> lines = testing_app::Lines(trace);
    // Guards the index of the last line but one below.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2].rfind(R"({"event":"quit",)", 0), 0u);
    EXPECT_NE(lines[lines.size() - 2].find(R"("frame":90,"code":3})"), std::string::npos);
    EXPECT_EQ(lines.back().rfind(R"({"event":"end",)", 0), 0u);
    // Ninety frames of 1/60 s make about 1.5 s. Only "1." is compared, as the sum may miss 1.5 by
    // a rounding error.
    EXPECT_NE(lines.back().find(R"("frame":90,"frames":90,"game_time":1.)"), std::string::npos) << lines.back();
    // The store was flushed to its file.
    EXPECT_NE(ReadText(folder / "prefs.json").find("\"Rolls\""), std::string::npos);
}

TEST_F(HeadlessRunner, SameSeedSameTraceOtherSeedOtherTrace) {
    WriteScene(0, kDiceScene);
    RunOptions options;
    options.seed = 11;
    const std::string first = Run(options, 3);
    // Without this the second run would start from the first run's Rolls, and its pref_write
    // events would differ despite the equal seed.
    std::filesystem::remove(folder / "prefs.json");
    const std::string second = Run(options, 3);
    EXPECT_EQ(first, second);

    std::filesystem::remove(folder / "prefs.json");
    options.seed = 12;
    EXPECT_NE(Run(options, 3), first);
}

// At 25 frames a second, 2.0 seconds make 50 frames. Nothing quits, so the status is 0 and the
// trace has no quit event.
TEST_F(HeadlessRunner, SecondsStopTheRunAtTheFrameRate) {
    WriteScene(1, R"({"objects": [{"id": 1, "name": "Dice", "components": [{"type": "Dice", "quitFrame": -1}]}]})");
    RunOptions options;
    options.scene = 1;
    options.fps = 25;
    options.seconds = 2.0;
    const std::string trace = Run(options, 0);
    EXPECT_NE(trace.find(R"("scene":1})"), std::string::npos);
    EXPECT_NE(trace.find(R"("frames":50,"game_time":)"), std::string::npos) << trace;
    EXPECT_EQ(trace.find(R"("event":"quit")"), std::string::npos);
}

TEST_F(HeadlessRunner, StartSceneThatFailsToLoadPrintsEveryFault) {
    WriteScene(0, R"({"objects": [
  {"id": 1, "name": "Dice", "components": [{"type": "Dice", "quitFrame": "soon"}]},
  {"id": 1, "name": "Twin"}
]})");
    RunOptions options;
    const std::string trace = Run(options, 1);
    const std::string file = folder / "content/scenes/0.json";
    EXPECT_EQ(errors, "lumivar: scene 0 does not load:\n" + file +
                          ":2: object 'Dice': field 'Dice.quitFrame': expected an int, got string \"soon\"\n" + file +
                          ":3: object 'Twin': field 'id': duplicate id 1 (first on line 2)\n");
    // Not even a scene_loaded event is written for a scene that fails.
    EXPECT_EQ(trace, "");
}

// The click passes from the script to the button, and from there to object 3 as QuitWith(4). At 60
// frames a second, 0.5 s is frame 30. The three seconds are only a limit in case the click goes
// astray.
TEST_F(HeadlessRunner, InputScriptClicksAButtonOfTheScene) {
    WriteScene(0, R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "QuitButton", "parent": 1, "components": [
    {"type": "UiRect"}, {"type": "Button", "onClick": [{"target": "@3", "call": "QuitWith", "arg": 4}]}]},
  {"id": 3, "name": "Quitter", "components": [{"type": "Quitter"}]}
]})");
    WriteText(folder / "input.txt", "# the player leaves\n0.5  click  QuitButton\n");
    RunOptions options;
    options.scriptPath = folder / "input.txt";
    options.seconds = 3.0;
    const std::string trace = Run(options, 4);
    EXPECT_NE(trace.find(R"("frame":30,"code":4})"), std::string::npos) << trace;
}

// The script names a key and never the button, yet the button's onPointerDown must fire. It fires
// on the press at frame 30, not at the end of the one-second hold.
TEST_F(HeadlessRunner, ScriptedKeysWorkTheOnScreenControlsAsTheKeyboardDoes) {
    WriteScene(0, R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "RightButton", "parent": 1, "components": [
    {"type": "UiRect"}, {"type": "Button", "onPointerDown": [{"target": "@3", "call": "PressedMoveRight"}]}]},
  {"id": 3, "name": "Player", "components": [{"type": "WalkToQuit"}]}
]})");
    WriteText(folder / "input.txt", "0.5 hold RightArrow 1\n");
    RunOptions options;
    options.scriptPath = folder / "input.txt";
    options.seconds = 3.0;
    const std::string trace = Run(options, 5);
    EXPECT_NE(trace.find(R"("frame":30,"code":5})"), std::string::npos) << trace;
}

TEST_F(HeadlessRunner, InputScriptTapsReachTheNamedObjectsCollider) {
    // The sign stands exactly where the door does but has no collider. Tapping it must be reported
    // as a miss and must not reach the door behind the same point.
    WriteScene(0, R"({"objects": [
  {"id": 1, "name": "Door", "position": [3, 2], "components": [{"type": "BoxCollider", "size": [1, 2]}, {"type": "TapToQuit"}]},
  {"id": 2, "name": "Wall", "position": [-3, 2], "components": [{"type": "BoxCollider", "size": [1, 2]}]},
  {"id": 3, "name": "Sign", "position": [3, 2]}
]})");
    WriteText(folder / "input.txt", "0.2 tap Wall\n0.25 tap Sign\n0.4 tap Door\n");
    RunOptions options;
    options.scriptPath = folder / "input.txt";
    options.seconds = 3.0;
    // The door quits with 6, which the trace records at frame 24 (0.4 s), but the missed tap on
    // the sign decides the status of the run.
    const std::string trace = Run(options, kScriptMissedStatus);
    EXPECT_NE(trace.find("tap 'Sign': no live collider on the object"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("frame":24,"code":6})"), std::string::npos) << "the door was tapped all the same\n" << trace;
}

TEST_F(HeadlessRunner, AScriptActionWithoutATargetEndsTheRunWithStatusThree) {
    WriteScene(0, R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Label", "parent": 1, "components": [{"type": "UiRect"}]}
]})");
    // The first action names no object and the second an object without a control. The key press
    // needs no target, so the count of misses is two, not three.
    WriteText(folder / "input.txt", "0.2 click StartButton\n0.5 down Label\n1.0 key Return\n");
    RunOptions options;
    options.scriptPath = folder / "input.txt";
    options.seconds = 2.0;
    const std::string trace = Run(options, kScriptMissedStatus);
    const std::string file = (folder / "input.txt").string();
    // The verdict is compared with the end of the text because log lines come before it.
    EXPECT_TRUE(errors.ends_with("lumivar: the input script missed 2 actions:\n" + file +
                                 ":1: click 'StartButton': no object of that name\n" + file +
                                 ":2: down 'Label': the object has no button or other UI control\n"))
        << errors;
    EXPECT_NE(errors.find("log: input script " + file + ":1: click 'StartButton'"), std::string::npos)
        << "the log speaks on standard error as the run goes\n" << errors;
    // Two seconds at 60 frames a second make 120 frames, so a miss does not cut the run short.
    EXPECT_NE(trace.find(R"("frames":120,)"), std::string::npos) << "the run went on to its end\n" << trace;

    options.quiet = true;
    // The returned trace is not needed: Run checks the status itself and replaces the error text
    // that the next lines read.
    Run(options, kScriptMissedStatus);
    EXPECT_EQ(errors.find("log: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("the input script missed 2 actions"), std::string::npos) << "quiet keeps the verdict";
}

TEST_F(HeadlessRunner, InputScriptWithFaultsStopsTheRun) {
    WriteScene(0, kDiceScene);
    WriteText(folder / "input.txt", "0.5 click QuitButton\nsoon key Return\n");
    RunOptions options;
    options.scriptPath = folder / "input.txt";
    Run(options, 1);
    EXPECT_EQ(errors.rfind("lumivar: the input script does not load:\n" + (folder / "input.txt").string() + ":2: ", 0), 0u)
        << errors;
}

TEST_F(HeadlessRunner, UnwritableTraceFailsBeforeRunning) {
    WriteScene(0, kDiceScene);
    RunOptions options;
    options.tracePath = folder / "no/such/folder/trace.jsonl";
    std::ostringstream err;
    // Calls RunHeadless directly, because the fixture's Run would replace the bad trace path with
    // a good one. The folders in that path do not exist, so the file cannot be opened.
    EXPECT_EQ(RunHeadless(options, setup, err), 1);
    EXPECT_NE(err.str().find("cannot write trace file"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace lumivar
