// Each level of the shipped game against the same level with its set
// pieces taken out (bench/stripped_content.h), so the difference is what
// the game's own behaviours cost:
// - BM_LoadScene: building the scene, as a death's reload or a level change
//   does between two frames (goal 10 ms).
// - BM_BusiestStretch: the frames of the level's busiest stretch, played by
//   the input a player gives there: the mean and 99th percentile of one
//   frame (goals 50 and 200 microseconds) and the heap allocations per frame.
// - BM_SteadyFrame: a frame in which nothing starts or ends, the character
//   standing; its heap allocations (goal 0).
// The stripped copy plays the same scene for the same frames without input:
// without the game's behaviours there is nothing to press.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "bench/allocation_counter.h"
#include "bench/level_stretches.h"
#include "bench/stripped_content.h"
#include "platform/content/scene_loader.h"
#include "platform/core/game.h"
#include "platform/system/system_module.h"

namespace lumivar {
namespace {

using bench::kFrame;
using bench::kLevels;
using bench::Level;
using bench::RunUntil;

const std::string& StrippedRoot() {
    static const std::string root = [] {
        const std::filesystem::path to = std::filesystem::temp_directory_path() / "lumivar-bench-stripped";
        const std::string failed = bench::WriteStrippedContent(DefaultContentRoot(), to);
        if (!failed.empty()) std::fprintf(stderr, "stripped content: %s does not parse\n", failed.c_str());
        return to.string();
    }();
    return root;
}

std::unique_ptr<Game> Build(const Level& level, bool stripped, bool withInput) {
    return bench::BuildLevel(level, stripped ? StrippedRoot() : std::string(), withInput && !stripped);
}

// Builds and loads the level; nullptr (the benchmark skipped) when it has no scene yet.
std::unique_ptr<Game> Start(benchmark::State& state, const Level& level, bool stripped, bool withInput) {
    std::unique_ptr<Game> game = Build(level, stripped, withInput);
    std::string error;
    if (!game->HasScene(level.scene)) {
        state.SkipWithError(("the content has no scene " + std::to_string(level.scene) + " yet").c_str());
        return nullptr;
    }
    if (!game->LoadSceneNow(level.scene, error)) {
        state.SkipWithError(("scene " + std::to_string(level.scene) + " does not load: " + error).c_str());
        return nullptr;
    }
    return game;
}

void BM_LoadScene(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    const bool stripped = state.range(1) != 0;
    std::unique_ptr<Game> game = Start(state, level, stripped, false);
    if (game == nullptr) return;
    std::string error;
    for (auto _ : state) {
        if (!game->LoadSceneNow(level.scene, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        game->RunFrame(kFrame);  // ends the frame, reclaiming the replaced scene
    }
    state.counters["objects"] = static_cast<double>(game->Objects().size());
}

void BM_BusiestStretch(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    const bool stripped = state.range(1) != 0;
    std::vector<double> frameMicros;
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Game> game = Start(state, level, stripped, true);
        if (game == nullptr) return;
        RunUntil(*game, level.from);
        state.ResumeTiming();
        while (game->GetTime().RealTime() + 1e-9 < level.to) {
            const size_t before = g_allocations;
            const auto start = std::chrono::steady_clock::now();
            game->RunFrame(kFrame);
            const auto end = std::chrono::steady_clock::now();
            allocations += g_allocations - before;
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    if (frameMicros.empty()) return;
    double sum = 0.0;
    for (const double micros : frameMicros) sum += micros;
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["frame_mean_us"] = sum / static_cast<double>(frameMicros.size());
    state.counters["frame_p99_us"] = frameMicros[std::min(frameMicros.size() - 1, frameMicros.size() * 99 / 100)];
    state.counters["frame_max_us"] = frameMicros.back();
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frameMicros.size());
}

void BM_SteadyFrame(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    const bool stripped = state.range(1) != 0;
    std::unique_ptr<Game> game = Start(state, level, stripped, false);
    if (game == nullptr) return;
    RunUntil(*game, level.steadyAt);
    const size_t before = g_allocations;
    long long frames = 0;
    for (auto _ : state) {
        game->RunFrame(kFrame);
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
}

// Level 3 standing, with copies of its rope bridge that nobody walks (each
// 500 units above the last, in the open air): the mean frame, so what one
// more bridge costs shows (goal: 8 bridges under 50 µs).
void BM_IdleRopeBridges(benchmark::State& state) {
    const Level& level = kLevels[2];
    std::unique_ptr<Game> game = Start(state, level, false, false);
    if (game == nullptr) return;
    std::string text = "{\"objects\": [\n";
    for (int copy = 1; copy <= state.range(0); ++copy) {
        // The bridge is a group of roots: a parent of its own carries each
        // copy, and its first plank hangs from the world, so that point moves too.
        const std::string place = std::to_string(1000 + copy);
        const std::string height = std::to_string(500 * copy);
        text += std::string(copy > 1 ? ",\n" : "") + "  {\"id\": " + place + ", \"name\": \"Bridge " + place +
                "\", \"position\": [0, " + height + "]},\n  {\"id\": " + std::to_string(copy) +
                ", \"prefab\": \"levels/level3/rope_bridge.json\", \"parent\": " + place +
                ", \"overrides\": {\"Plank 0\": {\"components\": [{\"type\": \"HingeJoint\", \"connectedAnchor\": [30, " +
                std::to_string(500.0 * copy - 0.1) + "]}]}}}";
    }
    text += "]}\n";
    std::vector<std::string> errors;
    if (state.range(0) > 0 && !LoadSceneText(*game, "bridges.json", text, errors)) {
        state.SkipWithError(errors.empty() ? "the bridges do not load" : errors.front().c_str());
        return;
    }
    RunUntil(*game, level.steadyAt);
    for (auto _ : state) game->RunFrame(kFrame);
    state.counters["bridges"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(BM_IdleRopeBridges)->Arg(0)->Arg(7)->Iterations(600)->Unit(benchmark::kMicrosecond);

void LevelArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"level", "stripped"});
    for (int level = 0; level < static_cast<int>(std::size(kLevels)); ++level)
        for (int stripped : {0, 1}) b->Args({level, stripped});
}

BENCHMARK(BM_LoadScene)->Apply(LevelArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestStretch)->Apply(LevelArgs)->Iterations(3)->Unit(benchmark::kMillisecond);
// 120 frames: two seconds of standing, no clip or sequence starting or ending.
BENCHMARK(BM_SteadyFrame)->Apply(LevelArgs)->Iterations(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
