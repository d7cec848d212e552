// Loading the shipped scene 0 (its prefabs and set-piece files included)
// into a game of the shipped types, as a death's reload does. The previous
// scene is replaced on each load, so every iteration builds the same world.
// Goal: well under one 60 Hz frame (16 ms), since a reload happens between frames.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "platform/core/game.h"

namespace lumivar {
namespace {

void BM_LoadScene0(benchmark::State& state) {
    GameSetup setup;
    setup.preferencePath.clear();
    setup.environment = [](std::string_view) { return std::nullopt; };
    const std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    for (auto _ : state) {
        if (!game->LoadSceneNow(0, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        game->RunFrame(1.0 / 60.0);  // ends the frame, reclaiming the replaced scene
    }
    state.counters["objects"] = static_cast<double>(game->Objects().size());
}
BENCHMARK(BM_LoadScene0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
