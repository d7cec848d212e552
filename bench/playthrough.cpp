// The full playthrough (tests/fixtures/playthrough/playthrough.txt),
// headless at 60 frames a second:
// - BM_Playthrough: in this process, its wall time against its game time.
// - BM_PlaythroughProcess: the game's own executable playing it from a
//   fresh store, the child's whole CPU time (start-up, loading, the frames,
//   the exit) against the game time (goal: 2,000 times faster than real time
//   on one core: run it under `taskset -c N`).
// - BM_Soak: the playthrough looped 20 times in one game (menu, game,
//   ending, menu, ...), the store kept in memory; the resident size after
//   loop 1 and after loop 20 shows whether memory stays flat.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "platform/core/game.h"

namespace lumivar {
namespace {

const std::string kPlaythrough = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/playthrough/playthrough.txt";
constexpr double kFrame = 1.0 / 60.0;

// The script and its length, from its first line "# seconds: N".
struct Playthrough {
    InputScript script;
    double seconds = 0.0;
    std::string error;
};

Playthrough LoadPlaythrough() {
    Playthrough p;
    std::vector<std::string> faults;
    if (!LoadInputScript(kPlaythrough, p.script, faults)) {
        p.error = faults.empty() ? kPlaythrough + ": does not load" : faults.front();
        return p;
    }
    std::string first;
    std::getline(std::ifstream(kPlaythrough) >> std::ws, first);
    if (first.rfind("# seconds: ", 0) == 0) p.seconds = std::stod(first.substr(11));
    if (p.seconds <= 0.0) p.error = kPlaythrough + ": the first line is not \"# seconds: N\"";
    return p;
}

std::unique_ptr<Game> StartGame(InputScript script, std::string& error) {
    GameSetup setup;
    setup.preferencePath.clear();  // a fresh store, never written
    setup.environment = [](std::string_view) { return std::nullopt; };
    setup.inputScript = std::move(script);
    std::unique_ptr<Game> game = CreateGame(setup);
    if (!game->LoadSceneNow(0, error)) return nullptr;
    return game;
}

void RunUntil(Game& game, double seconds) {
    while (game.GetTime().RealTime() + 1e-9 < seconds) game.RunFrame(kFrame);
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void BM_Playthrough(benchmark::State& state) {
    const Playthrough playthrough = LoadPlaythrough();
    if (!playthrough.error.empty()) {
        state.SkipWithError(playthrough.error.c_str());
        return;
    }
    double wall = 0.0, game = 0.0;
    for (auto _ : state) {
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Game> run = StartGame(playthrough.script, error);
        if (run == nullptr) {
            state.SkipWithError(error.c_str());
            return;
        }
        RunUntil(*run, playthrough.seconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += run->GetTime().GameTime();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = game / runs;
    state.counters["wall_ms"] = wall / runs * 1e3;
    state.counters["times_real_time"] = game / wall;
}
BENCHMARK(BM_Playthrough)->Iterations(3)->Unit(benchmark::kMillisecond);

// The child's user and system seconds, or a negative number when it could
// not be started or did not end well.
double ChildCpuSeconds(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_PlaythroughProcess(benchmark::State& state) {
    const Playthrough playthrough = LoadPlaythrough();
    if (!playthrough.error.empty()) {
        state.SkipWithError(playthrough.error.c_str());
        return;
    }
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("lumivar-bench-" + std::to_string(::getpid()) + ".json");
    const std::vector<std::string> args{LUMIVAR_BINARY, "--headless", "--quiet", "--fps", "60", "--seconds",
                                        std::to_string(playthrough.seconds), "--script", kPlaythrough,
                                        "--prefs", store.string()};
    double cpu = 0.0;
    for (auto _ : state) {
        std::filesystem::remove(store);
        const double seconds = ChildCpuSeconds(args);
        if (seconds < 0.0) {
            state.SkipWithError("the game did not play the playthrough to its end");
            break;
        }
        cpu += seconds;
    }
    std::filesystem::remove(store);
    const double runs = static_cast<double>(state.iterations());
    state.counters["played_s"] = playthrough.seconds;  // the real time a player spends on it
    state.counters["cpu_ms"] = cpu / runs * 1e3;
    state.counters["times_real_time"] = playthrough.seconds * runs / cpu;
}
BENCHMARK(BM_PlaythroughProcess)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Soak(benchmark::State& state) {
    const Playthrough playthrough = LoadPlaythrough();
    if (!playthrough.error.empty()) {
        state.SkipWithError(playthrough.error.c_str());
        return;
    }
    constexpr int kLoops = 20;
    // Twenty copies of the script, each starting where the one before ended.
    InputScript looped{playthrough.script.file, {}};
    for (int loop = 0; loop < kLoops; ++loop)
        for (ScriptAction action : playthrough.script.actions) {
            action.time += loop * playthrough.seconds;
            looped.actions.push_back(action);
        }
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<Game> game = StartGame(looped, error);
        if (game == nullptr) {
            state.SkipWithError(error.c_str());
            return;
        }
        int menus = 0;  // loops that ended back on the menu
        for (int loop = 1; loop <= kLoops; ++loop) {
            RunUntil(*game, loop * playthrough.seconds);
            if (game->ActiveSceneIndex() == 0) ++menus;
            if (loop == 1) state.counters["rss_loop1_kb"] = static_cast<double>(ResidentKilobytes());
        }
        state.counters["rss_loop20_kb"] = static_cast<double>(ResidentKilobytes());
        state.counters["loops_back_on_the_menu"] = menus;
        state.counters["objects_after_loop20"] = static_cast<double>(game->Objects().size());
    }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
