// The per-frame cost of interactables with the character in range: each
// fades its icon and starts one circle pulse a frame, so about sixty pulses
// per interactable run at once.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.h"
#include "platform/core/game.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "player/interaction_icon_manager.h"

namespace lumivar {
namespace {

void BM_InteractablesInRange(benchmark::State& state) {
    Game game;
    SceneObject& character = game.CreateObject("Character");
    character.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < state.range(0); ++i) {
        game.BeginBatch();
        SceneObject& range = game.CreateObject("Range " + std::to_string(i));
        range.GetTransform().SetPosition(Vec3(static_cast<float>(i % 5), 0.0f, 0.0f));
        InteractionIconManager& icon = range.AddComponent<InteractionIconManager>();
        SceneObject& iconObject = game.CreateObject("Icon", &range);
        iconObject.AddComponent<BoxCollider>();  // the tap target; no physics world, so nothing collides
        icon.interactionSprite = iconObject.AddComponent<SpriteRenderer>().SelfRef<SpriteRenderer>();
        icon.movingCircle = game.CreateObject("Circle", &range).AddComponent<SpriteRenderer>().SelfRef<SpriteRenderer>();
        icon.player = character.SelfRef();
        icon.playerInRange = true;
        game.FinishBatch();
    }
    for (int i = 0; i < 120; ++i) game.RunFrame(1.0 / 60.0);  // a full second of pulses overlapping
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) game.RunFrame(1.0 / 60.0);
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["pulses_running"] = static_cast<double>(game.Sequences().RunningCount());
}
BENCHMARK(BM_InteractablesInRange)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
