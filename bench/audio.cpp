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
    const size_t allocationsBefore = g_allocations;
    int tick = 0;
    for (auto _ : state) {
        requests[tick % 32].gain = 0.1f + 0.01f * (tick % 50);  // a fade moving
        ++tick;
        mixer.Update(requests);
        mixer.Mix(frame.data(), 735);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["voices"] = mixer.SoundingVoices();
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["share_of_60fps_frame_%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 100.0 * 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixFrameWith32Voices);

// Every effect recipe of the shipped bank, rendered as a run with sound starts.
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
BENCHMARK(BM_RenderEffectBank)->Unit(benchmark::kMillisecond);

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
