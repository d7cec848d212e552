// Costs of the game's sound: mixing a frame's samples (on the sound
// device's thread, so it must stay a sliver of a frame and never allocate),
// rendering the whole effect bank when a run first needs sound, and
// rendering one piece of music through the SoundFont.
#include <benchmark/benchmark.h>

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

// Every effect recipe of the shipped bank, rendered as a run with sound
// starts: on every core at once (the wall time is what a player waits).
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

// The same on one core: what the bank costs a machine in all.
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
