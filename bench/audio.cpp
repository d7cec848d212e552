// Costs of the game's sound: mixing a frame's samples (on the sound
// device's thread, so it must stay a sliver of a frame and never allocate),
// what the bank costs at load (its recipes; no sound is rendered then), the
// longest wait for a sound's first play (the slowest effect to render), the
// whole effect bank rendered at once, and one piece of music through the
// SoundFont.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_renderer.h"
#include "platform/audio/score.h"
#include "platform/audio/sound_bank.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/game.h"

namespace lumivar {
namespace {

const std::string kContent = std::string(LUMIVAR_SOURCE_DIR) + "/content";

// One frame of sound at 60 fps (735 stereo frames) with 32 voices sounding:
// the bank's effects on short loops and the music at several volumes.
void BM_MixFrameWith32Voices(benchmark::State& state) {
    Game game;  // owns the sources the requests name
    SoundBank bank(kContent, {}, nullptr);
    bank.LoadRecipes();
    bank.RenderEffects();
    std::vector<PcmRef> sounds;
    for (const auto& [name, recipe] : bank.Recipes())
        if (PcmRef pcm = bank.Rendered(name)) sounds.push_back(pcm);
    if (sounds.empty()) {
        state.SkipWithError("the shipped bank has no effects");
        return;
    }
    auto music = std::make_shared<Pcm>();
    music->channels = 2;
    music->samples.assign(kSampleRate * 2 * 4, 1000);

    std::vector<MixRequest> requests(32);
    for (int i = 0; i < 32; ++i) {
        SceneObject& object = game.CreateObject("Source");
        requests[i].source = object.AddComponent<AudioSource>().SelfRef<AudioSource>();
        requests[i].pcm = i < 8 ? music : sounds[i % sounds.size()];
        requests[i].playing = true;
        requests[i].loop = true;
        requests[i].gain = 0.2f + 0.02f * i;
    }
    Mixer mixer;
    mixer.Update(requests);
    std::vector<float> frame(735 * 2);
    size_t allocations = 0;  // in Update and Mix only, not in the benchmark's own bookkeeping
    int tick = 0;
    for (auto _ : state) {
        requests[tick % 32].gain = 0.1f + 0.01f * (tick % 50);  // a fade moving
        ++tick;
        const size_t before = g_allocations;
        mixer.Update(requests);
        mixer.Mix(frame.data(), 735);
        allocations += g_allocations - before;
        benchmark::DoNotOptimize(frame.data());
    }
    // A 60 fps frame is 16.7 ms: the time per iteration over 16.7 ms is the share.
    state.counters["voices"] = mixer.SoundingVoices();
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixFrameWith32Voices);

// The bank as a run with sound starts: its recipes read, nothing rendered.
void BM_BankAtLoad(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank(kContent, {}, nullptr);
        bank.LoadRecipes();
        benchmark::DoNotOptimize(bank.Recipes().size());
    }
}
BENCHMARK(BM_BankAtLoad)->Unit(benchmark::kMillisecond);

// The slowest effect of the bank to render: the longest a clip's first play
// waits (offline, in its frame; in a window, on the bank's own thread).
void BM_SlowestEffectFirstPlay(benchmark::State& state) {
    SoundBank bank(kContent, {}, nullptr);
    bank.LoadRecipes();
    const SoundRecipe* slowest = nullptr;
    double longest = 0.0;
    for (const auto& [name, recipe] : bank.Recipes()) {
        if (!recipe.IsSynthesized()) continue;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Synthesize(recipe).samples.data());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (took > longest) {
            longest = took;
            slowest = &recipe;
        }
    }
    if (slowest == nullptr) {
        state.SkipWithError("the shipped bank has no effects");
        return;
    }
    state.SetLabel(slowest->name);
    for (auto _ : state) benchmark::DoNotOptimize(Synthesize(*slowest).samples.data());
}
BENCHMARK(BM_SlowestEffectFirstPlay)->Unit(benchmark::kMillisecond);

// Every effect recipe of the shipped bank at once, on every core (the wall
// time): what a tool that wants the whole bank waits.
void BM_RenderEffectBank(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        SoundBank bank(kContent, {}, nullptr);
        bank.LoadRecipes();
        bank.RenderEffects();
        seconds = 0.0;
        for (const auto& [name, recipe] : bank.Recipes())
            if (PcmRef pcm = bank.Rendered(name)) seconds += pcm->Seconds();
    }
    state.counters["seconds_of_sound"] = seconds;
}
BENCHMARK(BM_RenderEffectBank)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on one core: what the whole bank costs a machine in all (a
// window spends it on the bank's thread in the first moments of a run).
void BM_RenderEffectBankOnOneCore(benchmark::State& state) {
    SoundBank bank(kContent, {}, nullptr);
    bank.LoadRecipes();
    for (auto _ : state)
        for (const auto& [name, recipe] : bank.Recipes())
            if (recipe.IsSynthesized()) benchmark::DoNotOptimize(Synthesize(recipe).samples.data());
}
BENCHMARK(BM_RenderEffectBankOnOneCore)->Unit(benchmark::kMillisecond);

// The title theme through the SoundFont, as the menu's first frame asks for it.
void BM_RenderTitleTheme(benchmark::State& state) {
    Score score;
    std::vector<std::string> errors;
    const std::string soundFont = FindSoundFont(DefaultSoundFontPaths());
    if (soundFont.empty() || !ReadScoreFile(kContent + "/music/title_theme.json", score, errors)) {
        state.SkipWithError("no SoundFont or no title theme");
        return;
    }
    for (auto _ : state) {
        Pcm pcm;
        std::string error;
        RenderScore(score, soundFont, pcm, error);
        benchmark::DoNotOptimize(pcm.samples.data());
    }
    state.counters["piece_seconds"] = score.Seconds();
}
BENCHMARK(BM_RenderTitleTheme)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivar
BENCHMARK_MAIN();
