// Frame-loop and timed-sequence costs of the engine core.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/core/game.h"

namespace lumivar {
namespace {

class Idle : public Behaviour {
public:
    void OnFrame() override {}
    void OnPhysicsStep() override {}
    void OnLateFrame() override {}
};

// One frame with 1,000 enabled behaviours whose hooks do nothing, at 60 fps
// (so a physics step in most frames, as in play).
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Game game;
    for (int i = 0; i < state.range(0); ++i) game.CreateObject("idle").AddComponent<Idle>();
    for (int i = 0; i < 10; ++i) game.RunFrame(1.0 / 60.0);
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) game.RunFrame(1.0 / 60.0);
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Pulser : public Behaviour {
public:
    int resumed = 0;
    Sequence Pulse() {
        co_await NextFrame{};
        ++resumed;
    }
};

// Starting one timed sequence and resuming it to its end, as an icon that
// starts one every frame does. The frame loop's own cost is measured apart
// above, so this drives the scheduler directly.
void BM_StartAndResumeSequence(benchmark::State& state) {
    Game game;
    Pulser& pulser = game.CreateObject("pulser").AddComponent<Pulser>();
    SequenceClock clock;
    for (int i = 0; i < 4; ++i) {  // warm the frame pool
        game.Sequences().Start(pulser, "Pulse", pulser.Pulse(), clock);
        ++clock.frame;
        game.Sequences().ResumeDue(clock);
    }
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) {
        game.Sequences().Start(pulser, "Pulse", pulser.Pulse(), clock);
        ++clock.frame;
        game.Sequences().ResumeDue(clock);
    }
    benchmark::DoNotOptimize(pulser.resumed);
    state.counters["allocations_per_start"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAndResumeSequence)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
