#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;


// Every scene, prefab and set-piece file, each checked alone: a prefab's
// references out come only through the overrides of the files that use it.
TEST(GreyboxScene, ShippedContentPassesTheCheck) {
    std::vector<std::string> args{"check"};
    for (const char* folder : {"scenes", "prefabs", "levels", "controllers"}) {
        const std::filesystem::path root = std::filesystem::path(kContent) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.path().extension() == ".json") args.push_back(entry.path().string());
    }
    ASSERT_GT(args.size(), 5u);
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Start from the menu, fall through the opening and walk right past the
// checkpoints into the first puzzle without the torch: the doe knocks the
// character back, and walking on he stands in the dark before the torn tree
// until the darkness kills him. The death reloads scene 0 and the progress
// recorded on the way stays.
TEST(GreyboxScene, ANewGameWalksIntoTheDarkAndTheDeathReloadsTheScene) {
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "walk.txt";
    std::ofstream(script) << kWalkIntoTheDark;
    const std::string prefs = lumivar.Home() / "p.json";
    const RunResult run =
        lumivar.Run({"--headless", "--seconds", "25", "--script", script, "--trace", "-", "--prefs", prefs});
    ASSERT_EQ(run.status, 0) << run.err;

    const size_t death = run.out.find(R"("event":"death")");
    ASSERT_NE(death, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("parameter":"Transition")", death), std::string::npos);
    EXPECT_NE(run.out.find(R"("event":"scene_loaded")", death), std::string::npos) << "the death reloads";

    const RunResult get = lumivar.Run({"prefs", "get", "UnlockedCheckpoints", "--prefs", prefs});
    EXPECT_EQ(get.out, "3\n") << "Light_Butterfly_3, checkpoint 1, the last before the puzzle";
}

}  // namespace
}  // namespace lumivar
