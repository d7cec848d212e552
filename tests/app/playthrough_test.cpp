#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/whole_game_runs.h"

namespace lumivar {
namespace {

using namespace testing_app;

const std::string kPlaythrough = FixturePath("playthrough/playthrough.txt");

// The playthrough's length, from its first line "# seconds: N".
double PlaythroughSeconds() {
    std::ifstream in(kPlaythrough);
    std::string first;
    std::getline(in, first);
    return first.rfind("# seconds: ", 0) == 0 ? std::stod(first.substr(11)) : 0.0;
}

std::string Stored(const LumivarProcess& lumivar, const PlayedRun& played, const std::string& key) {
    return lumivar.Run({"prefs", "get", key, "--prefs", played.prefs}).out;
}

// From a fresh store and the main menu through every level in story order
// and the ending back to the menu: the scenes in that order, no death, no
// fault in the log, and the save keys of a finished game; at 30, 60 and 144
// frames a second and under five seeds of frame jitter.
TEST(Playthrough, PlaysTheWholeGameFromTheMenuBackToTheMenuAtEveryFrameRate) {
    const double seconds = PlaythroughSeconds();
    ASSERT_GT(seconds, 0.0) << kPlaythrough << " starts with \"# seconds: N\"";
    for (const Pace pace : {Pace(30), Pace(60), Pace(144), Pace::Jittered(1), Pace::Jittered(2), Pace::Jittered(3),
                            Pace::Jittered(4), Pace::Jittered(5)}) {
        SCOPED_TRACE(pace.Name());
        LumivarProcess lumivar;
        lumivar.environment["LANG"] = "en_GB.UTF-8";
        const PlayedRun played = PlayScript(lumivar, kPlaythrough, seconds, pace, -1);
        ASSERT_EQ(played.run.status, 0) << played.run.err;
        EXPECT_EQ(SceneLoads(played.Trace()), (std::vector<int>{0, 1, 2, 3, 0}));
        EXPECT_EQ(Count(played.Trace(), R"("event":"death")"), 0);
        EXPECT_EQ(Count(played.Trace(), R"("object":"Character","parameter":"SlopeStart")"), 1) << "down Level 3's slide";
        EXPECT_EQ(FaultLines(played.Trace()), std::vector<std::string>{});

        const std::pair<const char*, const char*> stored[] = {
            {"UnlockedCheckpoints", "24\n"}, {"Continue", "23\n"},   {"Level 2 Checkpoint", "5\n"},
            {"Level 3 Checkpoint", "5\n"},   {"Language Choice", "0\n"}, {"Quality", "2\n"},
            {"Volume", "1.0\n"},             {"PostProcessing", "1\n"}};
        for (const auto& [key, value] : stored) EXPECT_EQ(Stored(lumivar, played, key), value) << key;
    }
}

}  // namespace
}  // namespace lumivar
