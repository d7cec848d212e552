// What the interface's languages cost a frame: every translatable label
// reads "Language Choice" once a frame, and a change of language rewrites
// every label in the next.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/allocation_counter.h"
#include "platform/core/game.h"
#include "platform/system/system_module.h"
#include "platform/ui/text_label.h"
#include "shell/save_keys.h"
#include "shell/shell_types.h"
#include "shell/translatable_text.h"

namespace lumivar {
namespace {

struct LabelledGame {
    Game game;
    SystemModule* system = nullptr;

    explicit LabelledGame(int labels) {
        RegisterShellTypes(game.Types());
        system = &game.AddModule(
            std::make_unique<SystemModule>(game, "", [](std::string_view) { return std::optional<std::string>(); }));
        system->Preferences().SetInt(save_keys::kLanguageChoice, 0);
        for (int i = 0; i < labels; ++i) {
            game.BeginBatch();
            SceneObject& object = game.CreateObject("Label");
            object.AddComponent<TextLabel>();
            TranslatableText& text = object.AddComponent<TranslatableText>();
            // Longer than a short string's inline buffer, as real texts are.
            text.english = "Return to the main menu";
            text.russian = "Вернуться в главное меню";
            game.FinishBatch();
        }
        for (int i = 0; i < 10; ++i) game.RunFrame(1.0 / 60.0);
    }
};

// A steady frame: the labels compare and change nothing.
void BM_FrameWithTranslatedLabels(benchmark::State& state) {
    LabelledGame labelled(static_cast<int>(state.range(0)));
    const size_t allocationsBefore = g_allocations;
    for (auto _ : state) labelled.game.RunFrame(1.0 / 60.0);
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTranslatedLabels)->Arg(200)->Unit(benchmark::kMicrosecond);

// The frame after a change of language: every label takes its new text.
void BM_FrameAfterAChangeOfLanguage(benchmark::State& state) {
    LabelledGame labelled(static_cast<int>(state.range(0)));
    int language = 0;
    for (auto _ : state) {
        language = 1 - language;
        labelled.system->Preferences().SetInt(save_keys::kLanguageChoice, language);
        labelled.game.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameAfterAChangeOfLanguage)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumivar

BENCHMARK_MAIN();
