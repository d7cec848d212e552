#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/run_lumivar.h"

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

// Start from the menu, fall through the opening, walk right past the
// checkpoints and into the gap: the death reloads scene 0 and the progress
// recorded on the way stays.
TEST(GreyboxScene, ANewGameWalksIntoTheGapAndTheDeathReloadsTheScene) {
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "walk.txt";
    std::ofstream(script) << "0.5 click StartButton\n12.5 down RightButton\n";
    const std::string prefs = lumivar.Home() / "p.json";
    const RunResult run =
        lumivar.Run({"--headless", "--seconds", "17", "--script", script, "--trace", "-", "--prefs", prefs});
    ASSERT_EQ(run.status, 0) << run.err;

    const size_t death = run.out.find(R"("event":"death")");
    ASSERT_NE(death, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("parameter":"Transition")", death), std::string::npos);
    EXPECT_NE(run.out.find(R"("event":"scene_loaded")", death), std::string::npos) << "the death reloads";

    const RunResult get = lumivar.Run({"prefs", "get", "UnlockedCheckpoints", "--prefs", prefs});
    EXPECT_EQ(get.out, "7\n");
}

}  // namespace
}  // namespace lumivar
