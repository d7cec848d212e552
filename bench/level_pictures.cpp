// What drawing costs in each level's busiest stretch (bench/level_stretches.h):
// the same frames played with the window's renderer drawing every one of
// them offscreen at 1920 x 1080, and without a renderer, on one core.
// Counters: the mean and 99th percentile of one frame, in microseconds,
// and the drawing's share of the mean (drawn minus undrawn) and of the heap
// allocations a frame. Goals: a drawn
// frame's mean at most 2 ms, its 99th percentile at most 6 ms.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/desktop/offscreen.h"
#include "bench/allocation_counter.h"
#include "bench/level_stretches.h"

namespace lumivar {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct FrameTimes {
    double mean = 0.0, p99 = 0.0;
};

// Plays the level's stretch once, drawing each frame when `drawn`; the frames' times.
bool PlayStretch(benchmark::State& state, const bench::Level& level, bool drawn, std::vector<double>& micros,
                 size_t& allocations) {
    std::unique_ptr<Game> game = bench::BuildLevel(level, std::string(), true);
    std::string error;
    if (!game->HasScene(level.scene) || !game->LoadSceneNow(level.scene, error)) {
        state.SkipWithError(("scene " + std::to_string(level.scene) + " does not load: " + error).c_str());
        return false;
    }
    if (drawn) {
        auto target = OffscreenTarget::Create(kWidth, kHeight, game->Log(), error);
        if (target == nullptr) {
            state.SkipWithError(error.c_str());
            return false;
        }
        game->AddModule(std::make_unique<OffscreenPresenter>(std::move(target)));
    }
    bench::RunUntil(*game, level.from);
    while (game->GetTime().RealTime() + 1e-9 < level.to) {
        const size_t before = g_allocations;
        const auto start = std::chrono::steady_clock::now();
        game->RunFrame(bench::kFrame);
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations - before;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return true;
}

FrameTimes Summary(std::vector<double>& micros) {
    FrameTimes times;
    if (micros.empty()) return times;
    for (const double m : micros) times.mean += m;
    times.mean /= static_cast<double>(micros.size());
    std::sort(micros.begin(), micros.end());
    times.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    return times;
}

void BM_StretchDrawnAndUndrawn(benchmark::State& state) {
    const bench::Level& level = bench::kLevels[state.range(0)];
    std::vector<double> drawn, undrawn;
    size_t drawnAllocations = 0, undrawnAllocations = 0;
    for (auto _ : state) {
        if (!PlayStretch(state, level, true, drawn, drawnAllocations) ||
            !PlayStretch(state, level, false, undrawn, undrawnAllocations))
            return;
    }
    const FrameTimes with = Summary(drawn), without = Summary(undrawn);
    state.counters["drawn_mean_us"] = with.mean;
    state.counters["drawn_p99_us"] = with.p99;
    state.counters["undrawn_mean_us"] = without.mean;
    state.counters["undrawn_p99_us"] = without.p99;
    state.counters["drawing_mean_us"] = with.mean - without.mean;
    // What drawing allocates a frame, beyond what the frames allocate anyway.
    state.counters["drawing_allocations_per_frame"] =
        (static_cast<double>(drawnAllocations) - static_cast<double>(undrawnAllocations)) /
        static_cast<double>(std::max<size_t>(1, drawn.size()));
}

BENCHMARK(BM_StretchDrawnAndUndrawn)->DenseRange(0, 3)->ArgName("level")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
