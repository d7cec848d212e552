#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// A new game falls through the opening, then walks right past the end of the
// first puzzle: the camera's view narrows once, on the main camera's own clip.
TEST(Level1Cues, TheFirstPuzzlesEndNormalisesTheViewOnce) {
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "walk.txt";
    std::ofstream(script) << "0.5 click StartButton\n12.5 down RightButton\n13.3 up RightButton\n13.4 down LeftButton\n";
    const RunResult run = lumivar.Run({"--headless", "--seconds", "15", "--script", script, "--trace", "-", "--prefs",
                                       lumivar.Home() / "p.json"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string cue = R"("object":"Main Camera","clip":"Puzzle1DecreaseFOV")";
    const size_t first = run.out.find(cue);
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(cue, first + 1), std::string::npos) << "walking back through it does nothing";
}

}  // namespace
}  // namespace lumivar
