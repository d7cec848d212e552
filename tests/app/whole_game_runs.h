#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/log_faults.h"
#include "tests/app/run_lumivar.h"

namespace lumivar::testing_app {

// Runs of the shipped game as a player plays it: a script from
// tests/fixtures/, a fresh store (or one with every checkpoint unlocked),
// the trace on standard output.
struct PlayedRun {
    RunResult run;
    std::string prefs;  // the store's file

    const std::string& Trace() const { return run.out; }
};

inline std::string FixturePath(const std::string& relative) {
    return std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

// How the frames of a run are paced: a fixed rate, or jittered from a seed
// as a window's frames are (`--frame-jitter`).
struct Pace {
    Pace(int framesPerSecond) : fps(framesPerSecond) {}  // NOLINT: a frame rate reads as a pace
    static Pace Jittered(uint64_t seed) {
        Pace pace(0);
        pace.jitterSeed = seed;
        return pace;
    }
    std::vector<std::string> Options() const {
        if (fps == 0) return {"--frame-jitter", std::to_string(jitterSeed)};
        return {"--fps", std::to_string(fps)};
    }
    std::string Name() const {
        return fps == 0 ? "frame jitter " + std::to_string(jitterSeed) : std::to_string(fps) + " fps";
    }

    int fps = 60;  // 0: jittered
    uint64_t jitterSeed = 0;
};

// `unlocked`: the "UnlockedCheckpoints" the store starts with, or -1 for an empty store.
inline PlayedRun PlayScript(const LumivarProcess& lumivar, const std::string& script, double seconds, Pace pace,
                            int unlocked, const std::string& storeName = "p.json") {
    PlayedRun played;
    played.prefs = lumivar.Home() / storeName;
    std::remove(played.prefs.c_str());
    if (unlocked >= 0) {
        const std::string value = std::to_string(unlocked);
        EXPECT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", value, "--prefs", played.prefs}).status, 0);
    }
    std::vector<std::string> args{"--headless", "--quiet", "--seconds", std::to_string(seconds), "--script", script,
                                  "--trace",    "-",       "--prefs",   played.prefs};
    const std::vector<std::string> paced = pace.Options();
    args.insert(args.end(), paced.begin(), paced.end());
    played.run = lumivar.Run(args);
    return played;
}

// A run of a script given as text, on the store "prefs.json" in the home
// folder (so a test's later runs find what earlier ones wrote), with
// `store`'s keys set first.
inline PlayedRun PlayScriptText(const LumivarProcess& lumivar, const std::string& script, double seconds,
                                const std::vector<std::pair<std::string, std::string>>& store = {}) {
    PlayedRun played;
    played.prefs = lumivar.Home() / "prefs.json";
    const std::string file = lumivar.Home() / "script.txt";
    for (const auto& [key, value] : store) lumivar.Run({"prefs", "set", key, value, "--prefs", played.prefs});
    WriteText(file, script);
    played.run = lumivar.Run({"--headless", "--seconds", std::to_string(seconds), "--script", file, "--trace", "-",
                              "--prefs", played.prefs});
    return played;
}

// A stored value as `prefs get` prints it ("" when the key is unset).
inline std::string StoredPref(const LumivarProcess& lumivar, const PlayedRun& played, const std::string& key) {
    return lumivar.Run({"prefs", "get", key, "--prefs", played.prefs}).out;
}

// `"key":"Continue","value":13}` as the trace writes a stored value.
inline std::string PrefWrite(const std::string& key, int value) {
    return R"("key":")" + key + R"(","value":)" + std::to_string(value) + "}";
}

// The scenes loaded, in order.
inline std::vector<int> SceneLoads(const std::string& trace) {
    std::vector<int> scenes;
    for (const std::string& line : Lines(trace)) {
        if (line.rfind(R"({"event":"scene_loaded",)", 0) != 0) continue;
        const size_t at = line.rfind(R"("scene":)");
        scenes.push_back(std::stoi(line.substr(at + 8)));
    }
    return scenes;
}

// The debug-log lines of a trace that are faults: everything but the
// game's own chatter (app/log_faults.h).
inline std::vector<std::string> FaultLines(const std::string& trace) {
    std::vector<std::string> faults;
    for (const std::string& line : Lines(trace)) {
        if (line.find(R"("event":"log")") == std::string::npos) continue;
        const size_t message = line.find(R"("message":")");
        const std::string text = message == std::string::npos ? line : line.substr(message + 11, line.size() - message - 13);
        if (IsFaultLine(text)) faults.push_back(line);
    }
    return faults;
}

inline int Count(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// Each fragment must appear in `trace` after the one before it.
inline ::testing::AssertionResult InOrder(const std::string& trace, const std::vector<std::string>& fragments) {
    size_t at = 0;
    for (const std::string& fragment : fragments) {
        const size_t found = trace.find(fragment, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing " << fragment << " after offset " << at;
        at = found + fragment.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace lumivar::testing_app
