#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using testing_app::Lines;
using testing_app::LumivarProcess;
using testing_app::ReadText;
using testing_app::RunResult;
using testing_app::TempFolder;

std::string Fixture(const std::string& name) { return std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/" + name; }
std::string ShippedScene(int index) {
    return std::string(LUMIVAR_SOURCE_DIR) + "/content/scenes/" + std::to_string(index) + ".json";
}

TEST(LumivarCommand, HeadlessRunTracesTheSceneLoadAndTheEnd) {
    LumivarProcess lumivar;
    // `-` as the trace file sends the trace to standard output, which is why it is read from
    // run.out.
    const RunResult run = lumivar.Run({"--headless", "--scene", "0", "--seconds", "5", "--trace", "-",
                                       "--prefs", lumivar.Home() / "prefs.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // An ASSERT, because front() and back() below must not be called on an empty vector.
    ASSERT_GE(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines.front(), R"({"event":"scene_loaded","t":0,"frame":0,"scene":0})");
    // 5 s at 60 fps: 300 frames; the last line is the end.
    EXPECT_EQ(lines.back().rfind(R"({"event":"end",)", 0), 0u) << lines.back();
    // The comma is part of the match, so that 3000 frames would not pass for 300. The other fields
    // of the end line are left open.
    EXPECT_NE(lines.back().find(R"("frames":300,)"), std::string::npos) << lines.back();
}

TEST(LumivarCommand, IdenticalRunsWriteIdenticalTraces) {
    LumivarProcess lumivar;
    const std::vector<std::string> args{"--headless", "--seed", "7", "--fps", "30", "--seconds", "2"};
    // Each from a fresh store: a first start writes the settings' defaults.
    std::vector<std::string> first = args, second = args;
    first.insert(first.end(), {"--trace", lumivar.Home() / "first.jsonl", "--prefs", lumivar.Home() / "first.json"});
    second.insert(second.end(),
                  {"--trace", lumivar.Home() / "second.jsonl", "--prefs", lumivar.Home() / "second.json"});
    ASSERT_EQ(lumivar.Run(first).status, 0);
    ASSERT_EQ(lumivar.Run(second).status, 0);
    const std::string trace = ReadText(lumivar.Home() / "first.jsonl");
    // 2 s at 30 fps make 60 frames. Without this check, two traces that were both empty or cut
    // short would compare equal and pass.
    EXPECT_NE(trace.find(R"("frames":60,)"), std::string::npos) << trace;
    EXPECT_EQ(trace, ReadText(lumivar.Home() / "second.jsonl"));
}

TEST(LumivarCommand, WithoutHeadlessTheRunSaysWhyAndRunsTheHeadlessDemo) {
    struct Case {
        const char* display;  // DISPLAY for the run, or null
        std::string line;
    };
    const Case cases[] = {
        {nullptr, "lumivar: no display (DISPLAY and WAYLAND_DISPLAY are unset); running the headless demo for 0.5 s instead"},
        // A display that names no X server: the window cannot open.
        {":987", "; running the headless demo for 0.5 s instead"},
    };
    for (const Case& c : cases) {
        LumivarProcess lumivar;
        // A null leaves the environment as LumivarProcess sets it up, which has to be one without
        // a display for the first message to appear.
        if (c.display != nullptr) lumivar.environment["DISPLAY"] = c.display;
        const RunResult run = lumivar.Run({"--seconds", "0.5", "--trace", "-", "--prefs", lumivar.Home() / "p.json"});
        EXPECT_EQ(run.status, 0);
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_FALSE(lines.empty()) << run.err;
        // Other messages may come before it, so only the last line is matched.
        const std::string& last = lines.back();
        EXPECT_TRUE(last.starts_with("lumivar: ")) << last;
        // The first case gives the whole message, the second only its ending, since the words
        // before it depend on why the window could not open.
        EXPECT_TRUE(last.ends_with(c.line) || last == c.line) << last;
        // 0.5 s at 60 frames a second make 30, so the demo ran for the time asked for.
        EXPECT_NE(run.out.find(R"("frames":30,)"), std::string::npos);
    }
}

TEST(LumivarCommand, HeadlessScreenshotIsWrittenOrTheRunFails) {
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run({"--headless", "--seconds", "0.1", "--screenshot", lumivar.Home() / "a@b.png@0.05",
                                       "--prefs", lumivar.Home() / "p.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream png(lumivar.Home() / "a@b.png", std::ios::binary);  // the last '@' splits
    char signature[4] = {};
    png.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // A screenshot after the end of the run is a failure, not a silent skip.
    const RunResult late = lumivar.Run({"--headless", "--seconds", "0.1", "--screenshot", lumivar.Home() / "late.png@5",
                                        "--prefs", lumivar.Home() / "p.json"});
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("before the screenshot"), std::string::npos) << late.err;

    // Drawn at the screen's size: the width and height in the PNG's header.
    const RunResult sized = lumivar.Run({"--headless", "--seconds", "0.1", "--size", "320x200", "--screenshot",
                                         lumivar.Home() / "small.png@0.05", "--prefs", lumivar.Home() / "p.json"});
    ASSERT_EQ(sized.status, 0) << sized.err;
    std::ifstream small(lumivar.Home() / "small.png", std::ios::binary);
    unsigned char header[24] = {};
    small.read(reinterpret_cast<char*>(header), 24);
    const auto bigEndian = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(bigEndian(16), 320);
    EXPECT_EQ(bigEndian(20), 200);
}

TEST(LumivarCommand, DumpsShowTheSceneTreeAtTheirTimes) {
    LumivarProcess lumivar;
    const std::string early = lumivar.Home() / "early.json", late = lumivar.Home() / "d.json";
    // The later dump is asked for first, so this also shows that each one is taken at its own time
    // whatever the order of the flags.
    const RunResult run = lumivar.Run({"--headless", "--seconds", "2.5", "--dump", late + "@2", "--dump",
                                       early + "@0.5", "--prefs", lumivar.Home() / "p.json"});
    ASSERT_EQ(run.status, 0) << run.err;

    // The character's world position and his controller's enabled flag.
    for (const auto& [file, frame] : {std::pair{early, 30}, std::pair{late, 120}}) {
        SCOPED_TRACE(file);
        JsonValue dump;
        JsonError error;
        ASSERT_TRUE(ParseJson(ReadText(file), dump, error)) << error.message;
        // At 60 frames a second, 0.5 s is frame 30 and 2 s is frame 120.
        EXPECT_EQ(dump.Find("frame")->integer, frame);
        const JsonValue* controller = nullptr;
        const JsonValue* character = nullptr;
        // The character is found by the component he carries, not by name. The pointers refer into
        // `dump`, so they hold only while it lives unchanged.
        for (const JsonValue& object : dump.Find("objects")->items)
            for (const JsonValue& component : object.Find("components")->items)
                if (component.Find("type")->string == "PlayerController") {
                    controller = &component;
                    character = &object;
                }
        // Both pointers are set together, so this one check covers the use of either below.
        ASSERT_NE(controller, nullptr);
        // Only the shape is tested, a Bool and three coordinates; the values may change with the
        // scene.
        EXPECT_EQ(controller->Find("enabled")->kind, JsonKind::Bool);
        EXPECT_EQ(character->Find("position")->items.size(), 3u);
    }

    // The path is that of a dump already written above, so the failure has to show in the status
    // and the message, not in a missing file.
    const RunResult missed = lumivar.Run({"--headless", "--seconds", "0.1", "--dump", late + "@5", "--prefs",
                                          lumivar.Home() / "p.json"});
    EXPECT_EQ(missed.status, 1);
    EXPECT_NE(missed.err.find("before the dump"), std::string::npos) << missed.err;
    // Time 0 falls within the run, so what fails here is the write: nothing makes
    // `no/such/folder`, and the program does not make it for a dump either.
    const RunResult unwritable = lumivar.Run({"--headless", "--seconds", "0.1", "--dump",
                                              lumivar.Home() / "no/such/folder/d.json@0", "--prefs",
                                              lumivar.Home() / "p.json"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("could not write the dump"), std::string::npos) << unwritable.err;
}

TEST(LumivarCommand, ContentComesFromTheFolderGiven) {
    LumivarProcess lumivar;
    const std::string fixtures = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/game";
    const RunResult run = lumivar.Run({"--headless", "--seconds", "0.1", "--content", fixtures, "--dump",
                                       lumivar.Home() / "d.json@0", "--prefs", lumivar.Home() / "p.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dump = ReadText(lumivar.Home() / "d.json");
    // The dump puts a space after its colons, unlike the trace. Finding this path also proves that
    // the searched form is right, without which the absence checked next would mean nothing.
    EXPECT_NE(dump.find("\"path\": \"ControlsCanvas\""), std::string::npos) << "the fixture's scene 0";
    EXPECT_EQ(dump.find("\"path\": \"Crate Wall\""), std::string::npos) << "not the shipped one";

    const RunResult missing = lumivar.Run({"--headless", "--content", lumivar.Home() / "nowhere"});
    // A folder that does not exist gives 1, while an empty `--content` value is a bad command line
    // and gives 2.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("--content"), std::string::npos) << missing.err;
}

TEST(LumivarCommand, VersionIsPrinted) {
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run({"--version"});
    EXPECT_EQ(run.status, 0);
    // Only the start is matched, so a new version number does not break the test.
    EXPECT_TRUE(run.out.starts_with("lumivar ")) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(LumivarCommand, StartSceneWithoutFileFails) {
    LumivarProcess lumivar;
    // A content folder with no scene 3 in it: the shipped one has all four.
    std::filesystem::create_directories(lumivar.Home() / "content" / "scenes");
    // The folder and its `scenes` subfolder exist, so the fault reported is the scene's missing
    // file and not the `--content` folder.
    const RunResult run = lumivar.Run({"--headless", "--scene", "3", "--content", lumivar.Home() / "content", "--prefs",
                                       lumivar.Home() / "p.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("scene 3 has no file"), std::string::npos) << run.err;
}

TEST(LumivarCommand, BadCommandLinesPrintUsageAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--scene"},
        {"--scene", "-1"},
        {"--scene", "two"},
        {"--fps", "0"},
        {"--fps", "1001"},
        {"--seed", "-4"},
        {"--frame-jitter", "x", "--headless"},
        {"--seconds", "nan"},
        {"--seconds", "-1"},
        {"--screenshot", "shot.png"},
        {"--screenshot", "@3"},
        {"--screenshot", "shot.png@soon"},
        {"--screenshot", "a.png@1", "--screenshot", "b.png@2"},
        {"--trace", ""},
        {"--dump", "tree.json"},
        {"--dump", "tree.json@later"},
        {"--content", ""},
        {"--size", "1920"},
        {"--size", "1920x"},
        {"--size", "8x8"},
        {"--size", "-5x100"},
        {"--version", "--headless"},
        {"prefs"},
        {"prefs", "get"},
        {"prefs", "set", "Continue"},
        {"prefs", "forget", "Continue"},
        {"prefs", "list", "--force"},
        {"check"},
        {"map"},
        {"map", "--scene", "1"},
        {"map", "a.png", "--scene", "1", "scene.json"},
        {"map", "a.png", "one.json", "two.json"},
        {"map", "a.png", "--script", "s.txt"},
        {"map", "a.png", "--at", "soon"},
        {"map", "a.png", "--width", "50"},
        {"map", "a.png", "--zoom", "2"},
        {"icon"},
        {"icon", "--size", "48"},
        {"icon", "a.png", "--size"},
        {"icon", "a.png", "--size", "15"},
        {"icon", "a.png", "--size", "1025"},
        {"icon", "a.png", "--size", "big"},
        {"icon", "a.png", "--width", "48"},
    };
    LumivarProcess lumivar;
    for (const std::vector<std::string>& args : cases) {
        const RunResult run = lumivar.Run(args);
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        EXPECT_EQ(run.status, 2) << joined;
        // One line that says what is wrong, then where the usage is.
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 2u) << joined << run.err;
        EXPECT_EQ(lines[0].rfind("lumivar: ", 0), 0u) << joined;
        EXPECT_EQ(lines[1], "see lumivar --help") << joined;
        EXPECT_EQ(run.out, "") << joined;
    }
}

TEST(LumivarCommand, HelpPrintsTheUsage) {
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("usage: lumivar")) << run.out;
    EXPECT_NE(run.out.find("--frame-jitter SEED"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(LumivarCommand, NumbersOutsideTheirRangeAreCalledOutOfRange) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // the first line of standard error
    };
    const Case cases[] = {
        {{"--seconds", "1e400"}, "lumivar: --seconds: 1e400 is out of range: wanted a time in seconds (a number >= 0)"},
        {{"--seconds", "-1"}, "lumivar: --seconds: -1 is out of range: wanted a time in seconds (a number >= 0)"},
        {{"--seed", "18446744073709551616"},
         "lumivar: --seed: 18446744073709551616 is out of range: wanted a seed (an integer from 0 to "
         "18446744073709551615)"},
        {{"--fps", "1001"}, "lumivar: --fps: 1001 is out of range: wanted a frame rate (an integer from 1 to 1000)"},
        {{"--fps", "sixty"}, "lumivar: --fps: 'sixty' is not a frame rate (an integer from 1 to 1000)"},
        {{"--frame-jitter", "3"}, "lumivar: --frame-jitter varies headless frames; add --headless"},
        {{"--headless", "--frame-jitter", "3", "--fps", "30"},
         "lumivar: --frame-jitter sets each frame's length; drop --fps"},
        {{"--replay", "r.jsonl", "--frame-jitter", "3"},
         "lumivar: --replay takes its frame times from the recording; drop --frame-jitter"},
    };
    LumivarProcess lumivar;
    for (const Case& c : cases) {
        const RunResult run = lumivar.Run(c.args);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_EQ(Lines(run.err).front(), c.said);
    }
}

TEST(LumivarCommand, PrefsSetGetListResetRoundTrip) {
    LumivarProcess lumivar;
    const std::string prefs = lumivar.Home() / "store/prefs.json";
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--prefs", prefs});
        return lumivar.Run(args);
    };
    EXPECT_EQ(run({"prefs", "set", "Continue", "12"}).status, 0);
    EXPECT_EQ(run({"prefs", "set", "Volume", "0.1"}).status, 0);
    EXPECT_EQ(run({"prefs", "set", "Level 2 Checkpoint", "-3"}).status, 0);
    EXPECT_EQ(run({"prefs", "set", "Gain", "2e1"}).status, 0);  // an exponent makes a float

    EXPECT_EQ(run({"prefs", "get", "Continue"}).out, "12\n");
    EXPECT_EQ(run({"prefs", "get", "Volume"}).out, "0.1\n");
    EXPECT_EQ(run({"prefs", "list"}).out, "Continue = 12\nGain = 20.0\nLevel 2 Checkpoint = -3\nVolume = 0.1\n");

    // What `get` prints sets the same type again.
    const std::string printed = run({"prefs", "get", "Gain"}).out;
    EXPECT_EQ(run({"prefs", "set", "Gain", printed.substr(0, printed.size() - 1)}).status, 0);
    EXPECT_EQ(run({"prefs", "get", "Gain"}).out, "20.0\n");

    const RunResult bad = run({"prefs", "set", "Continue", "twelve"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(run({"prefs", "set", "Continue", "3000000000"}).status, 2);
    // Numbers too large for their type are called out of range, not "not a number".
    for (const auto& [value, said] : {std::pair{"1e400", "'1e400' is outside the range of a float"},
                                      std::pair{"99999999999999999999", "is outside the range of an int"}}) {
        const RunResult large = run({"prefs", "set", "Volume", value});
        EXPECT_EQ(large.status, 2);
        EXPECT_NE(large.err.find(said), std::string::npos) << large.err;
    }
    EXPECT_EQ(run({"prefs", "get", "Continue"}).out, "12\n");  // the bad sets changed nothing

    const RunResult missing = run({"prefs", "get", "Nothing"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no preference 'Nothing'"), std::string::npos);

    EXPECT_EQ(run({"prefs", "reset"}).status, 0);
    EXPECT_EQ(run({"prefs", "list"}).out, "");
}

TEST(LumivarCommand, PrefsWithoutFlagUseTheDataFolder) {
    LumivarProcess lumivar;
    EXPECT_EQ(lumivar.Run({"prefs", "set", "Quality", "2"}).status, 0);
    // Relies on LumivarProcess keeping the program's data folder inside its own home; otherwise
    // this test would write to the store of whoever runs it.
    EXPECT_NE(ReadText(lumivar.Home() / "data/lumivar/prefs.json").find("\"Quality\": 2"), std::string::npos);
}

TEST(LumivarCommand, CheckReportsEveryFaultAndExitsOne) {
    LumivarProcess lumivar;
    // One good file and three faulty ones in a single call: the check must go on past a fault, and
    // one fault is enough for status 1.
    const RunResult run = lumivar.Run({"check", ShippedScene(0), Fixture("check_bad.json"), Fixture("not_content.json"),
                                       Fixture("missing.json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, ShippedScene(0) + ": ok (scene)\n");
    const std::vector<std::string> faults = Lines(run.err);
    // check_bad.json has two faults and the other two files one each, listed in the order of the
    // arguments. An ASSERT, since the entries are indexed below.
    ASSERT_EQ(faults.size(), 4u) << run.err;
    // `:2:` here and `:3:` below are places inside the fixture, so moving its text about changes
    // what is expected.
    EXPECT_EQ(faults[0], Fixture("check_bad.json") + ":2: object 'Camera': field 'colour': unknown key");
    EXPECT_EQ(faults[1], Fixture("check_bad.json") +
                             ":3: object 'Ghost': field 'components[0]': unknown component type 'NoSuchBehaviour'");
    EXPECT_EQ(faults[2], Fixture("not_content.json") +
                             ":1: not a content file this tool knows (a scene has a top-level \"objects\" key)");
    // Only the file name is matched, which leaves the wording of the message open.
    EXPECT_NE(faults[3].find("missing.json"), std::string::npos);
}

TEST(LumivarCommand, EveryShippedSceneChecksClean) {
    std::vector<std::string> args{"check"};
    // The folder is read at run time, so a new scene is checked with no change here. The
    // iterator's order is unspecified, and nothing below depends on it.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMIVAR_SOURCE_DIR) + "/content/scenes"))
        if (entry.path().extension() == ".json") args.push_back(entry.path().string());
    // The first entry is `check` itself, so two means at least one scene was found; a bare `check`
    // would be a usage error.
    ASSERT_GE(args.size(), 2u);
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // One line per scene file, hence one less than the arguments.
    EXPECT_EQ(Lines(run.out).size(), args.size() - 1);
}

}  // namespace
}  // namespace lumivar
