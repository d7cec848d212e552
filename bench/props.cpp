// Costs of the physical props that run every physics step or frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/core/game.h"
#include "platform/core/math.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/shadow_caster_2d.h"
#include "props/poly_wobbler.h"
#include "props/rope_controller.h"
#include "props/rope_passes.h"

namespace lumivar {
namespace {

// The rope step as it was before the points became plain arrays: points as
// pairs of vectors, the staggered passes one link at a time. The baseline
// that BM_RopeSimulateStep is measured against.
struct BaselineSegment {
    Vec2 posNow;
    Vec2 posOld;
};

void BaselineCorrectLink(std::vector<BaselineSegment>& points, int link, float rest) {
    BaselineSegment& first = points[static_cast<size_t>(link)];
    BaselineSegment& second = points[static_cast<size_t>(link) + 1];
    const Vec2 apart = first.posNow - second.posNow;
    const float dist = glm::length(apart);
    const Vec2 change = dist > kVectorEpsilon ? (apart / dist) * (dist - rest) : Vec2(0.0f);
    if (link > 0) {
        first.posNow -= change * 0.5f;
        second.posNow += change * 0.5f;
    } else {
        second.posNow += change;
    }
}

void BaselineStep(std::vector<BaselineSegment>& points, Vec2 start, Vec2 end, float dt) {
    const Vec2 pull(0.0f, -1.0f);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 velocity = points[i].posNow - points[i].posOld;
        points[i].posOld = points[i].posNow;
        points[i].posNow += velocity + pull * dt;
    }
    const int passes = RopeController::kConstraintPasses;
    const int links = static_cast<int>(points.size()) - 1;
    points.front().posNow = start;
    const int lastWave = (links - 1) + 2 * (passes - 1);
    for (int wave = 0; wave <= lastWave; ++wave) {
        const int firstPass = std::max(0, (wave - links + 2) / 2);
        const int lastPass = std::min(passes - 1, wave / 2);
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            const int link = wave - 2 * pass;
            if (link == links - 1) points.back().posNow = end;
            BaselineCorrectLink(points, link, RopeController::kSegmentRestLength);
        }
    }
}

// A rope of `points` points, settled for ten steps, its ends at (0, 0) and (6, -2).
struct SettledRope {
    Game game;
    RopeController* rope = nullptr;

    explicit SettledRope(int points) {
        SceneObject& start = game.CreateObject("start");
        SceneObject& end = game.CreateObject("end");
        end.GetTransform().SetPosition(Vec3(6.0f, -2.0f, 0.0f));
        SceneObject& object = game.CreateObject("rope");
        game.BeginBatch();
        object.AddComponent<LineRenderer>();
        rope = &object.AddComponent<RopeController>();
        rope->StartPoint = start.SelfRef();
        rope->EndPoint = end.SelfRef();
        rope->segmentLength = points;
        game.FinishBatch();
        for (int i = 0; i < 10; ++i) game.RunFrame(0.02);
    }
};

// One physics step of a rope of the default 45 points (50 correction passes).
void BM_RopeSimulateStep(benchmark::State& state) {
    SettledRope settled(static_cast<int>(state.range(0)));
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) settled.rope->Simulate();
    state.counters["allocations_per_step"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RopeSimulateStep)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond);

// The same step, from the same settled rope, as the old code did it.
void BM_RopeSimulateStepBaseline(benchmark::State& state) {
    SettledRope settled(static_cast<int>(state.range(0)));
    std::vector<BaselineSegment> points;
    for (size_t i = 0; i < settled.rope->points.Size(); ++i)
        points.push_back({settled.rope->points.Now(i), settled.rope->points.Old(i)});
    const float dt = settled.game.GetTime().FixedDeltaTime();
    for (auto _ : state) {
        BaselineStep(points, Vec2(0.0f, 0.0f), Vec2(6.0f, -2.0f), dt);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_RopeSimulateStepBaseline)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond);

// The passes of one physics step of Level 3's ropes with `bridges` rope
// bridges (two ropes of 13 points each, and the tree's rope of 23), each
// rope alone (0) or all together in one batch (1).
void BM_RopePassesOfLevel3(benchmark::State& state) {
    const int bridges = static_cast<int>(state.range(0));
    const bool together = state.range(1) != 0;
    std::vector<RopePoints> points(static_cast<size_t>(2 * bridges + 1));
    for (size_t r = 0; r < points.size(); ++r)
        points[r].Reset(r == 0 ? 23 : 13, [&](size_t i) {
            return Vec2(0.1f * static_cast<float>(r), -0.25f * static_cast<float>(i));
        });
    const Vec2 start(0.0f, 0.0f);
    const Vec2 end(2.5f, -0.5f);
    const float rest = RopeController::kSegmentRestLength;
    const int passes = RopeController::kConstraintPasses;
    RopePassBatch batch;
    for (RopePoints& rope : points) batch.Add({&rope, start, end, rest, passes});
    batch.Run();  // the batch's scratch grows once
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) {
        if (together) {
            for (RopePoints& rope : points) batch.Add({&rope, start, end, rest, passes});
            batch.Run();
        } else {
            for (RopePoints& rope : points) ConstrainRopePasses(rope, start, end, rest, passes);
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RopePassesOfLevel3)
    ->ArgNames({"bridges", "together"})
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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
