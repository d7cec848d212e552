#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// From the level selection at "Light_Butterfly_4", just past the end of the
// first puzzle: a tap left slides the character back into the cue, up to the
// torn tree, and the camera's view narrows once, on the main camera's own
// clip; out and back in again it does nothing.
TEST(Level1Cues, TheFirstPuzzlesEndNormalisesTheViewOnce) {
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "walk.txt";
    std::ofstream(script) << "0.5 click MenuButton\n1.5 click Entry 3\n6.0 down LeftButton\n6.02 up LeftButton\n"
                             "7.0 down RightButton\n7.02 up RightButton\n8.5 down LeftButton\n8.52 up LeftButton\n";
    const std::string prefs = lumivar.Home() / "p.json";
    lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "11", "--prefs", prefs});
    const RunResult run = lumivar.Run({"--headless", "--seconds", "11", "--script", script, "--trace", "-", "--prefs",
                                       prefs});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string cue = R"("object":"Main Camera","clip":"Puzzle1DecreaseFOV")";
    const size_t first = run.out.find(cue);
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(cue, first + 1), std::string::npos) << "walking back through it does nothing";
}

}  // namespace
}  // namespace lumivar
