// The animation phase with 500 live controllers, each switching between two
// states on exit time, each state's clip writing one curve on a child.
// Goal: at most 50 microseconds per frame.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/controller_definition.h"
#include "platform/core/game.h"
#include "platform/core/json.h"

namespace lumivar {
namespace {

constexpr int kControllers = 500;
constexpr double kFrame = 1.0 / 60.0;

constexpr const char* kDefinition = R"({"controller": "Bench",
  "parameters": [{"name": "Speed", "type": "float"}],
  "clips": [{"clip": "Up", "length": 1.0,
             "curves": [{"path": "Arm", "property": "position.y", "keys": [[0, 0], [0.5, 2], [1, 1]]}]},
            {"clip": "Down", "length": 0.75,
             "curves": [{"path": "Arm", "property": "position.y", "keys": [[0, 1], [0.75, 0]]}]}],
  "states": [{"name": "Up", "clip": "Up"}, {"name": "Down", "clip": "Down"}],
  "transitions": [{"from": "Up", "to": "Down", "exitTime": 1.0},
                  {"from": "Down", "to": "Up", "exitTime": 1.0}]})";

std::shared_ptr<const ControllerDefinition> BenchDefinition() {
    JsonValue root;
    JsonError jsonError;
    ParseJson(kDefinition, root, jsonError);
    auto definition = std::make_shared<ControllerDefinition>();
    std::vector<std::string> errors;
    ParseController(root, "bench.json", *definition, errors);
    return definition;
}

// The game with the controllers, their start times spread over the clips so
// state changes fall on different frames.
std::unique_ptr<Game> BenchGame() {
    auto game = std::make_unique<Game>();
    RegisterAnimationTypes(game->Types());
    game->AddModule(std::make_unique<AnimationSystem>());
    const auto definition = BenchDefinition();
    for (int i = 0; i < kControllers; ++i) {
        SceneObject& body = game->CreateObject("Body" + std::to_string(i));
        game->CreateObject("Arm", &body);
        AnimationController& controller = body.AddComponent<AnimationController>();
        controller.SetDefinition(definition);
        controller.speed = 0.8f + 0.4f * static_cast<float>(i) / kControllers;
    }
    for (int frame = 0; frame < 120; ++frame) game->RunFrame(kFrame);  // bound and warm
    return game;
}

void BM_AnimatePhase(benchmark::State& state) {
    const std::unique_ptr<Game> game = BenchGame();
    AnimationSystem& system = *game->FindModule<AnimationSystem>();
    for (auto _ : state) system.Animate(*game, static_cast<float>(kFrame));
    state.counters["controllers"] = static_cast<double>(system.LiveControllerCount());
}
BENCHMARK(BM_AnimatePhase)->Unit(benchmark::kMicrosecond);

// The whole frame, to see the phase against the loop around it.
void BM_FrameWithControllers(benchmark::State& state) {
    const std::unique_ptr<Game> game = BenchGame();
    for (auto _ : state) game->RunFrame(kFrame);
}
BENCHMARK(BM_FrameWithControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
