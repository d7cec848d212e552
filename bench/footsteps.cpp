// Costs of the character's surface sounds, which run from the walk cycle's
// events (four a second) and from every physics step inside a surface zone.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/collision.h"
#include "platform/core/game.h"
#include "player/player_controller.h"
#include "player/player_sound_manager.h"

namespace lumivar {
namespace {

struct Walker {
    PlayerSoundManager* sounds;
    PlayerController* controller;
};

Walker AddWalker(Game& game) {
    game.BeginBatch();
    SceneObject& character = game.CreateObject("Character");
    character.AddComponent<AudioSource>();
    PlayerController& controller = character.AddComponent<PlayerController>();
    PlayerSoundManager& sounds = character.AddComponent<PlayerSoundManager>();
    sounds.footstepSoundsWood = {AudioClip("wood 1", 0.3), AudioClip("wood 2", 0.3), AudioClip("wood 3", 0.3)};
    game.FinishBatch();
    game.RunFrame(1.0 / 60.0);
    return {&sounds, &controller};
}

// The surface read of one physics step: the zone's tag matched against the nine surfaces.
void BM_SurfaceReadPerStep(benchmark::State& state) {
    Game game;
    Walker w = AddWalker(game);
    Collision zone;
    zone.tag = "Ice";  // the last of the nine
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) w.sounds->OnTriggerStay(zone);
    state.counters["allocations_per_step"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SurfaceReadPerStep);

// One footstep on wood: a clip picked at random and started.
void BM_FootstepOnWood(benchmark::State& state) {
    Game game;
    Walker w = AddWalker(game);
    Collision zone;
    zone.tag = "Wood";
    w.sounds->OnTriggerEnter(zone);
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) w.sounds->PlayFootstepSound();
    state.counters["allocations_per_step"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FootstepOnWood);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
