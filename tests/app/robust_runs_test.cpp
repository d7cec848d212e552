#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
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

// Starts lumivar with `args`, sends `signal` once its trace has lines, and
// returns its wait status.
int RunUntilSignalled(const LumivarProcess& lumivar, std::vector<std::string> args, const std::string& trace,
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
    // Past the first buffered chunk of the trace, so a cut would show.
    for (int i = 0; i < 3000; ++i) {  // a loaded machine starts it slowly
        std::error_code ignored;
        if (std::filesystem::file_size(trace, ignored) > 40000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
        // The log lines fill the trace quickly; the character walks, so frames carry input.
        WriteText(lumivar.Home() / "s.txt", "0.5 click StartButton\n1 hold RightArrow 100000\n");
        const int status = RunUntilSignalled(lumivar,
                                             {"--headless", "--quiet", "--seconds", "100000", "--script",
                                              lumivar.Home() / "s.txt", "--trace", trace, "--record", recording,
                                              "--prefs", lumivar.Home() / "p.json"},
                                             trace, signal);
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
    const RunResult run = lumivar.Run({"--headless", "--quiet", "--seconds", "3600", "--record", recording, "--prefs",
                                       lumivar.Home() / "p.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(std::filesystem::file_size(recording), 64u * 1024u);
    const RunResult replay = lumivar.Run({"--replay", recording, "--quiet", "--trace", "-"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(EndFrames(replay.out), 216000);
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

}  // namespace
}  // namespace lumivar
