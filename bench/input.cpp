// What the pointers cost a frame: the input model's latch and the UI's
// routing with two fingers on the on-screen controls, one holding "right"
// while the other taps "jump" every other frame. And what a walking key held
// while no control shows costs the keys' controls each frame: they look for
// one to press, over every object of the shipped scene 0.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "app/key_controls.h"
#include "bench/allocation_counter.h"
#include "platform/core/binding.h"
#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_types.h"

namespace lumivar {
namespace {

class Walker : public Behaviour {
public:
    int presses = 0;
    static void Describe(TypeInfo<Walker>& t) {
        t.Operation("PressedMoveRight", &Walker::Pressed);
        t.Operation("ReleasedMoveButton", &Walker::Released);
        t.Operation("PressedJump", &Walker::Pressed);
    }
    void Pressed() { ++presses; }
    void Released() {}
};

Button& AddControl(Game& game, SceneObject& canvas, Walker& walker, Vec2 position, const char* press) {
    SceneObject& object = game.CreateObject("Control", &canvas);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.position = position;
    rect.size = {150.0f, 150.0f};
    Button& button = object.AddComponent<Button>();
    button.onPointerDown.push_back(OperationBinding{walker.Object().SelfRef(), press, {}});
    button.onPointerUp.push_back(OperationBinding{walker.Object().SelfRef(), "ReleasedMoveButton", {}});
    return button;
}

void BM_TwoFingersOnTheControls(benchmark::State& state) {
    Game game;
    RegisterUiTypes(game.Types());
    game.Types().Register<Walker>("Walker");
    const InputModules modules = AddInputModules(game);
    Walker& walker = game.CreateObject("Player").AddComponent<Walker>();
    SceneObject& canvas = game.CreateObject("Controls");
    canvas.AddComponent<Canvas>();
    // The character's layout: left, right, and jump, plus a row of menu buttons above.
    AddControl(game, canvas, walker, {50.0f, 50.0f}, "PressedMoveRight");
    AddControl(game, canvas, walker, {250.0f, 50.0f}, "PressedMoveRight");
    AddControl(game, canvas, walker, {1700.0f, 50.0f}, "PressedJump");
    for (int i = 0; i < 8; ++i) AddControl(game, canvas, walker, {200.0f * i, 900.0f}, "PressedJump");

    constexpr PointerId kHolding = 0, kTapping = 1;
    modules.input.PointerDown({300.0f, 100.0f}, kHolding);
    bool tapDown = false;
    auto frame = [&] {
        tapDown = !tapDown;
        tapDown ? modules.input.PointerDown({1750.0f, 100.0f}, kTapping)
                : modules.input.PointerUp({1750.0f, 100.0f}, kTapping);
        modules.input.PointerMove({300.0f + (tapDown ? 1.0f : 0.0f), 100.0f}, kHolding);
        game.RunFrame(1.0 / 60.0);
    };
    for (int i = 0; i < 10; ++i) frame();
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(walker.presses);
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwoFingersOnTheControls)->Unit(benchmark::kMicrosecond);

void BM_AHeldKeyWaitingForItsControl(benchmark::State& state) {
    const std::unique_ptr<Game> game = CreateGame(GameSetup{});
    std::string error;
    if (!game->LoadSceneNow(0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    InputSystem& input = *game->FindModule<InputSystem>();
    KeyControls& keys = *game->FindModule<KeyControls>();
    input.PressKey(Key::RightArrow);
    game->RunFrame(1.0 / 60.0);  // the menu: the walking controls wait hidden for the opening
    if (FindOnScreenControl(*game, ControlRole::MoveRight) != nullptr) {
        state.SkipWithError("a walking control shows in the menu");
        return;
    }
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) keys.LatchInput(*game);
    state.counters["objects"] = static_cast<double>(game->Objects().size());
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AHeldKeyWaitingForItsControl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
