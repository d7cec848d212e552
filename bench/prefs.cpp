// How much the preference store costs the frame: labels read a key every
// frame, and the game hands the store's changes to its writer thread at the
// end of every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/system/preference_store.h"
#include "tests/support/temp_folder.h"

namespace {

using lumivar::DebugLog;
using lumivar::PreferenceStore;

// The save keys, plus filler to reach about twenty.
const std::vector<std::string> kKeys {
    "UnlockedCheckpoints", "Continue", "Level 2 Checkpoint", "Level 3 Checkpoint", "Quality",
    "PostProcessing", "Language Choice", "Key 7", "Key 8", "Key 9", "Key 10", "Key 11", "Key 12",
    "Key 13", "Key 14", "Key 15", "Key 16", "Key 17", "Key 18", "Key 19",
};

// A store on disk holding the game's keys and a few more, as at play.
struct FilledStore {
    lumivar::testing::TempFolder folder;
    DebugLog log;
    PreferenceStore store{folder / "prefs.json", log};

    FilledStore() {
        store.Load();
        for (size_t i = 0; i < kKeys.size(); ++i) store.SetInt(kKeys[i], static_cast<int>(i));
        store.SetFloat("Volume", 0.5f);
        store.Flush();
    }
};

void BM_GetIntPresent(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Language Choice"));
}
BENCHMARK(BM_GetIntPresent);

void BM_GetIntAbsent(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Never Written"));
}
BENCHMARK(BM_GetIntAbsent);

void BM_GetFloat(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat("Volume"));
}
BENCHMARK(BM_GetFloat);

// The end of a frame that changed nothing.
void BM_SaveUnchanged(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    for (auto _ : state) store.SaveInBackground();
}
BENCHMARK(BM_SaveUnchanged);

// A frame that rewrites a key with the value it holds: no disk write.
void BM_SetSameValueAndSave(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    for (auto _ : state) {
        store.SetInt("Continue", 1);
        store.SaveInBackground();
    }
}
BENCHMARK(BM_SetSameValueAndSave);

// A frame that changes a key (a checkpoint reached): what the frame thread
// spends in the store, snapshot and hand-over to the writer thread. Frames
// follow each other faster than the disk writes here, so this includes the
// coalescing with a write under way.
void BM_FrameThatChangesAKey(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Continue", ++value);
        store.SaveInBackground();
    }
}  // the store's end waits for the last write, outside the measured frames
BENCHMARK(BM_FrameThatChangesAKey)->Unit(benchmark::kMicrosecond);

// For scale: what the disk takes for one durable write, waited for.
void BM_SetChangedValueAndFlush(benchmark::State& state) {
    FilledStore filled;
    PreferenceStore& store = filled.store;
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Continue", ++value);
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(BM_SetChangedValueAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
