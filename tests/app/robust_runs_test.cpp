#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// The `end` line's frame count, or -1 when the trace does not end in one.
long long EndFrames(const std::string& trace) {
    const std::vector<std::string> lines = Lines(trace);
    if (lines.empty() || !lines.back().starts_with(R"({"event":"end",)")) return -1;
    const size_t at = lines.back().find(R"("frames":)");
    return std::stoll(lines.back().substr(at + 9));
}

TEST(RobustRuns, AScriptedRunWithoutSecondsEndsTenSecondsAfterItsLastAction) {
    LumivarProcess lumivar;
    WriteText(lumivar.Home() / "s.txt", "0.5 key Return\n1 hold RightArrow 1.5\n");
    const RunResult run = lumivar.Run({"--headless", "--quiet", "--script", lumivar.Home() / "s.txt", "--trace", "-",
                                       "--prefs", lumivar.Home() / "p.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The hold's release at 2.5 s, then 10 s: 12.5 s at 60 frames a second.
    EXPECT_EQ(EndFrames(run.out), 750) << run.out.substr(run.out.size() - 200);
}

// True once the recording at `path` holds a frame's input: the session is in
// play. (The trace is written in large blocks, so it cannot tell.)
bool RecordingHasInput(const std::string& path) { return ReadText(path).find(R"({"input")") != std::string::npos; }

// Starts lumivar with `args`, sends `signal` once its recording shows play, and
// returns its wait status.
int RunUntilSignalled(const LumivarProcess& lumivar, std::vector<std::string> args, const std::string& recording,
                      int signal) {
    std::vector<std::string> argv{LUMIVAR_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const std::string home = "HOME=" + (lumivar.Home() / "home").string();
    const std::string data = "XDG_DATA_HOME=" + (lumivar.Home() / "data").string();
    std::vector<char*> env{const_cast<char*>(home.c_str()), const_cast<char*>(data.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, pointers.data(), env.data()) != 0) return -1;
    // Into play: a loaded machine may take long to get there, and a signal
    // before the game listens kills it.
    for (int i = 0; i < 6000 && !RecordingHasInput(recording); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(RobustRuns, InterruptAndTerminateEndTheRunOnAWholeFrameThatReplays) {
    for (const auto& [signal, exitStatus] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(exitStatus);
        LumivarProcess lumivar;
        const std::string trace = lumivar.Home() / "t.jsonl", recording = lumivar.Home() / "r.rec";
        // The character walks, so frames carry input.
        WriteText(lumivar.Home() / "s.txt", "0.5 click StartButton\n1 hold RightArrow 100000\n");
        const int status = RunUntilSignalled(lumivar,
                                             {"--headless", "--quiet", "--seconds", "100000", "--script",
                                              lumivar.Home() / "s.txt", "--trace", trace, "--record", recording,
                                              "--prefs", lumivar.Home() / "p.json"},
                                             recording, signal);
        ASSERT_TRUE(WIFEXITED(status)) << "killed, not stopped";
        EXPECT_EQ(WEXITSTATUS(status), exitStatus);
        const std::string written = ReadText(trace);
        const long long frames = EndFrames(written);
        ASSERT_GE(frames, 0) << "ends in an end line: " << written.substr(written.size() > 300 ? written.size() - 300 : 0);

        const RunResult replay = lumivar.Run({"--replay", recording, "--quiet", "--trace", "-"});
        EXPECT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.out, written);
    }
}

TEST(RobustRuns, AnHourAtTheMenuRecordsInAFewKilobytesAndReplays) {
    LumivarProcess lumivar;
    const std::string recording = lumivar.Home() / "hour.rec";
    // At 10 frames a second: 36,000 frames (1.2 MB written a line each), a sixth of the frames of 60.
    const RunResult run = lumivar.Run({"--headless", "--quiet", "--fps", "10", "--seconds", "3600", "--record",
                                       recording, "--prefs", lumivar.Home() / "p.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(std::filesystem::file_size(recording), 64u * 1024u);
    const RunResult replay = lumivar.Run({"--replay", recording, "--quiet", "--trace", "-"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(EndFrames(replay.out), 36000);
}

TEST(RobustRuns, EverySeedTheCommandLineTakesReplays) {
    for (const char* seed : {"0", "9223372036854775807", "9223372036854775808", "18446744073709551615"}) {
        SCOPED_TRACE(seed);
        LumivarProcess lumivar;
        const std::string recording = lumivar.Home() / "r.rec";
        const RunResult run = lumivar.Run({"--headless", "--quiet", "--seed", seed, "--seconds", "0.5", "--record",
                                           recording, "--trace", "-", "--prefs", lumivar.Home() / "p.json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const RunResult replay = lumivar.Run({"--replay", recording, "--quiet", "--trace", "-"});
        EXPECT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.out, run.out);
    }
}

TEST(RobustRuns, ATraceThatCannotBeWrittenIsAnError) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    LumivarProcess lumivar;
    const RunResult run =
        lumivar.Run({"--headless", "--quiet", "--seconds", "1", "--trace", "/dev/full", "--prefs", lumivar.Home() / "p"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivar: trace file '/dev/full' could not be written: No space left on device\n");
}

TEST(RobustRuns, ADamagedStoreGivenToAHeadlessRunIsSaidOnStandardErrorAndInTheTrace) {
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        LumivarProcess lumivar;
        const std::string store = lumivar.Home() / "prefs.json";
        WriteText(store, "{broken");
        std::vector<std::string> args{"--headless", "--seconds", "0.1", "--prefs", store, "--trace", "-"};
        if (quiet) args.push_back("--quiet");
        const RunResult run = lumivar.Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(std::string(quiet ? "lumivar: " : "log: ") + "prefs: " + store +
                               " is not a valid preference file"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(Lines(run.out).front().starts_with(R"({"event":"log","t":0,"frame":0,"message":"prefs: )"))
            << run.out.substr(0, 300);
        EXPECT_EQ(lumivar.Home().NamesStartingWith("prefs.json.corrupt").size(), 1u) << "moved aside, kept";
    }
}

// What a run, `check` or a replay is given where a regular file belongs.
TEST(RobustRuns, SpecialFilesAreRefusedWithoutWaitingOrReadingForever) {
    LumivarProcess lumivar;
    const std::string fifo = lumivar.Home() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A content folder whose character prefab is a FIFO, and one whose is /dev/zero.
    const auto contentWith = [&](const std::string& name, const std::string& target) {
        const std::filesystem::path root = lumivar.Home() / name;
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        WriteText(root / "scenes/0.json", R"({"objects": [{"id": 1, "prefab": "prefabs/piece.json"}]})");
        std::filesystem::create_symlink(target, root / "prefabs/piece.json");
        return root.string();
    };
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"check", fifo}, "not a regular file"},
        {{"check", "/dev/zero"}, "not a regular file"},
        {{"check", lumivar.Home().Path().string()}, "no sound folder"},  // a folder is checked as content
        {{"--headless", "--script", fifo}, "not a regular file"},
        {{"--replay", "/dev/zero"}, "not a regular file"},
        {{"--replay", fifo}, "not a regular file"},
        {{"--headless", "--content", contentWith("fifo-prefab", fifo)}, "not a regular file"},
        {{"--headless", "--content", contentWith("zero-prefab", "/dev/zero")}, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        if (args[0] != "check") args.insert(args.end(), {"--seconds", "0.1", "--prefs", lumivar.Home() / "p.json"});
        if (args[0] == "--replay") args.resize(2);
        const RunResult run = lumivar.Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    // A file past the limit is refused by its size, not read to its end first.
    const std::string large = lumivar.Home() / "large.json";
    WriteText(large, "{\"objects\": []}");
    std::filesystem::resize_file(large, 8u << 20);
    const RunResult run = lumivar.Run({"check", large});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("larger than 4194304 bytes"), std::string::npos) << run.err;
}

// `check` finds prefabs where a run of the file's content would, and says each fault once, in order.
TEST(RobustRuns, CheckResolvesPrefabsInTheFilesOwnContentAndSaysEachFaultOnceInOrder) {
    LumivarProcess lumivar;
    const std::filesystem::path root = lumivar.Home() / "mine";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    WriteText(root / "prefabs/piece.json", "{\"objects\": [\n{\"id\": 1, \"name\": \"Piece\",\n \"tag\": 5}\n]}\n");
    WriteText(root / "prefabs/good.json", R"({"objects": [{"id": 1, "name": "Good"}]})");
    WriteText(root / "scenes/0.json", R"({"objects": [{"id": 1, "prefab": "prefabs/good.json"}]})");
    WriteText(root / "scenes/1.json", "{\"objects\": [\n{\"id\": 1, \"prefab\": \"prefabs/piece.json\"},\n"
                                      "{\"id\": 2, \"prefab\": \"prefabs/piece.json\"},\n{\"id\": 3, \"active\": 4}\n]}\n");
    WriteText(root / "scenes/2.json", R"({"objects": [{"id": 1, "prefab": "scenes/2.json"}]})");

    const RunResult good = lumivar.Run({"check", root / "scenes/0.json"});
    EXPECT_EQ(good.status, 0) << good.err;
    // The same file checked against another folder, as --content would run it.
    const RunResult elsewhere = lumivar.Run({"check", "--content", lumivar.Home().Path().string(), root / "scenes/0.json"});
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_NE(elsewhere.err.find("cannot load the prefab"), std::string::npos) << elsewhere.err;

    const RunResult faults = lumivar.Run({"check", root / "scenes/1.json"});
    EXPECT_EQ(faults.status, 1);
    const std::vector<std::string> lines = Lines(faults.err);
    ASSERT_EQ(lines.size(), 2u) << faults.err;
    EXPECT_TRUE(lines[0].starts_with((root / "scenes/1.json").string() + ":4:")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with((root / "prefabs/piece.json").string() + ":3:")) << lines[1];

    const RunResult itself = lumivar.Run({"check", root / "scenes/2.json"});
    EXPECT_EQ(itself.status, 1);
    EXPECT_NE(itself.err.find("the prefab includes itself"), std::string::npos) << itself.err;
}

// The PNG writer (icons, maps, screenshots) writes through a link and onto
// nothing but a regular file.
TEST(RobustRuns, PicturesGoThroughALinkAndNeverOverAFifoADeviceOrAFolder) {
    LumivarProcess lumivar;
    const std::filesystem::path home = lumivar.Home().Path();
    WriteText(home / "real.png", "old");
    std::filesystem::create_symlink("real.png", home / "link.png");
    ASSERT_EQ(mkfifo((home / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directory(home / "folder.png");
    std::vector<std::string> refused{"fifo.png", "folder.png"};
    // As root a device node can be made (and was once replaced by the picture).
    if (mknod((home / "full.png").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) refused.push_back("full.png");

    EXPECT_EQ(lumivar.Run({"icon", home / "link.png", "--size", "16"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(home / "link.png"));
    EXPECT_EQ(ReadText(home / "real.png").substr(1, 3), "PNG");
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const auto before = std::filesystem::symlink_status(home / name).type();
        const RunResult run = lumivar.Run({"icon", home / name, "--size", "16"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("cannot write " + (home / name).string()), std::string::npos) << run.err;
        EXPECT_EQ(std::filesystem::symlink_status(home / name).type(), before);
    }
}

}  // namespace
}  // namespace lumivar
