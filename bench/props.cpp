// Costs of the physical props that run every physics step or frame.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/core/game.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/shadow_caster_2d.h"
#include "props/poly_wobbler.h"
#include "props/rope_controller.h"

namespace lumivar {
namespace {

// One physics step of a rope of the default 45 points (50 correction passes).
void BM_RopeSimulateStep(benchmark::State& state) {
    Game game;
    SceneObject& start = game.CreateObject("start");
    SceneObject& end = game.CreateObject("end");
    end.GetTransform().SetPosition(Vec3(6.0f, -2.0f, 0.0f));
    SceneObject& object = game.CreateObject("rope");
    game.BeginBatch();
    object.AddComponent<LineRenderer>();
    RopeController& rope = object.AddComponent<RopeController>();
    rope.StartPoint = start.SelfRef();
    rope.EndPoint = end.SelfRef();
    // Read from the benchmark's argument, so another ->Arg(n) at the registration measures another
    // rope length with the same setup.
    rope.segmentLength = static_cast<int>(state.range(0));
    game.FinishBatch();
    // Ten frames of 0.02 s, 0.2 s of game time, run before the measured loop so that first-frame
    // work stays out of both the timing and the allocation count.
    for (int i = 0; i < 10; ++i) game.RunFrame(0.02);
    const size_t allocationsBefore = g_allocations;
    // Called directly rather than through RunFrame, so the rest of the frame is not timed.
    for (auto _ : state) rope.Simulate();
    // The cast comes before the division to keep fractions: 3 allocations over 1000 steps report
    // 0.003, where integer division would give 0.
    state.counters["allocations_per_step"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RopeSimulateStep)->Arg(45)->Unit(benchmark::kMicrosecond);

// One frame of the game with a drawn rope and a trembling outline of 12
// points: the rope's drawing and the outline's rewrite, refresh and drawing.
void BM_FrameWithRopeAndWobblingOutline(benchmark::State& state) {
    Game game;
    SceneObject& start = game.CreateObject("start");
    SceneObject& end = game.CreateObject("end");
    end.GetTransform().SetPosition(Vec3(6.0f, -2.0f, 0.0f));
    game.BeginBatch();
    SceneObject& ropeObject = game.CreateObject("rope");
    ropeObject.AddComponent<LineRenderer>();
    // segmentLength is left alone here, so this rope keeps its default length.
    RopeController& rope = ropeObject.AddComponent<RopeController>();
    rope.StartPoint = start.SelfRef();
    rope.EndPoint = end.SelfRef();
    SceneObject& outline = game.CreateObject("outline");
    PolygonCollider& poly = outline.AddComponent<PolygonCollider>();
    std::vector<Vec2> path;
    for (int i = 0; i < 12; ++i) {
        // Twelve even steps round a circle of radius 3: i = 3 gives a quarter turn, about (0, 3).
        // The last point, i = 11, stops at 330 degrees, so the first is not repeated.
        const float angle = 6.2831853f * static_cast<float>(i) / 12.0f;
        path.emplace_back(3.0f * std::cos(angle), 3.0f * std::sin(angle));
    }
    poly.SetPathCount(1);
    poly.SetPath(0, path);
    outline.AddComponent<LineRenderer>();
    outline.AddComponent<ShadowCaster2D>();
    outline.AddComponent<PolyWobbler>();
    game.FinishBatch();
    for (int i = 0; i < 10; ++i) game.RunFrame(1.0 / 60.0);
    // Taken after the warm-up frames, since the counter is global and already includes the setup's
    // allocations.
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) game.RunFrame(1.0 / 60.0);
    // Covers the whole frame, rope and outline together, so a rise here does not tell which of
    // them allocates.
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithRopeAndWobblingOutline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
