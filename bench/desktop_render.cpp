// Frame cost with the greybox renderer attached, drawing to an offscreen
// surface with SDL's software renderer (no display, as in CI).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/desktop/offscreen.h"
#include "platform/core/game.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

#include "bench/allocation_counter.h"

namespace lumivar {
namespace {

// A level-sized greybox: `sprites` boxes and discs spread over the view in
// five sorting orders, a rope, two lights, and a canvas of controls with labels.
void BuildScene(Game& game, int sprites) {
    // The camera stands 33 units in front of the plane z = 0, where the sprites, the rope and the
    // lights all lie.
    SceneObject& cameraObject = game.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -33.0f});
    cameraObject.AddComponent<Camera>().fieldOfView = 40.0f;

    for (int i = 0; i < sprites; ++i) {
        SceneObject& object = game.CreateObject("Sprite " + std::to_string(i));
        // Twenty to a row: sprite 47 is column 7 of row 2, at x = -5 and y = -3.6. At 1.6 by 1.0
        // on a 2.0 by 1.2 grid, neighbours leave gaps and never overlap.
        object.GetTransform().SetPosition({static_cast<float>(i % 20) * 2.0f - 19.0f,
                                           static_cast<float>(i / 20) * 1.2f - 6.0f, 0.0f});
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.size = {1.6f, 1.0f};
        // Red climbs with the index and reaches 0.996 at sprite 199; a count much above 200 would
        // push it past 1.
        sprite.color = {0.2f + 0.004f * static_cast<float>(i), 0.5f, 0.6f, 1.0f};
        sprite.sortingOrder = i % 5;
        sprite.shape = i % 3 == 0 ? SpriteShape::Ellipse : SpriteShape::Rectangle;
    }

    LineRenderer& rope = game.CreateObject("Rope").AddComponent<LineRenderer>();
    rope.SetPositionCount(16);
    // The points form an arch: y is 2.72 at the first point, peaks at 4 at point 8 and is 3.02 at
    // the last.
    for (int i = 0; i < 16; ++i)
        rope.SetPosition(i, {static_cast<float>(i) - 8.0f, 4.0f - 0.02f * static_cast<float>((i - 8) * (i - 8)), 0.0f});
    for (const float x : {-6.0f, 6.0f}) {
        SceneObject& light = game.CreateObject("Light");
        light.GetTransform().SetPosition({x, 2.0f, 0.0f});
        light.AddComponent<PointLight2D>().radius = 5.0f;
    }

    Canvas& canvas = game.CreateObject("Controls").AddComponent<Canvas>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& button = game.CreateObject("Button", &canvas.Object());
        UiRect& rect = button.AddComponent<UiRect>();
        // Anchors and pivot share one corner, so the position is a plain offset from it: the
        // buttons start at x = 40, 260 and 480, each 180 wide with 40 between.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.position = {40.0f + 220.0f * static_cast<float>(i), 40.0f};
        rect.size = {180.0f, 180.0f};
        button.AddComponent<Button>();
        TextLabel& label = game.CreateObject("Label", &button).AddComponent<TextLabel>();
        // Latin, Cyrillic and Chinese labels, so the text drawing has three scripts to handle.
        label.text = i == 0 ? "Left" : i == 1 ? "Вправо" : "跳";
        label.fontSize = 48;
    }
}

void RunScene(benchmark::State& state, bool attachRenderer) {
    Game game;
    AddInputModules(game);
    if (attachRenderer) {
        std::string error;
        auto target = OffscreenTarget::Create(1280, 720, game.Log(), error);
        // Without a surface the run is skipped with the error, since timing it would pass off a
        // frame without drawing as a rendered one.
        if (target == nullptr) {
            state.SkipWithError(error.c_str());
            return;
        }
        game.AddModule(std::make_unique<OffscreenPresenter>(std::move(target)));
    }
    BuildScene(game, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) game.RunFrame(1.0 / 60.0);  // warm the text cache and the work lists

    // Read after the warm-up, so building the scene and filling the caches stay out of the count.
    // 300 allocations over 100 iterations would report 3 per frame.
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) game.RunFrame(1.0 / 60.0);
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
}

// The same scene with and without drawing, so the renderer's share shows.
void BM_GreyboxFrameOffscreen(benchmark::State& state) { RunScene(state, true); }
void BM_GreyboxFrameWithoutRenderer(benchmark::State& state) { RunScene(state, false); }
BENCHMARK(BM_GreyboxFrameOffscreen)->Arg(200)->Unit(benchmark::kMillisecond);
// Both runs get 200 sprites, ten full rows, so their difference is the cost of drawing. This one
// reports microseconds and the other milliseconds, so convert before subtracting.
BENCHMARK(BM_GreyboxFrameWithoutRenderer)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
