#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/whole_game_runs.h"

namespace lumivar {
namespace {

using namespace testing_app;

// Levels 2 to 4 played off the scripted route, from the level selection, as a
// curious player does: each way out of the story that a player found ends
// where the story goes on.
struct OffRoute {
    const char* name;
    const char* script;                 // an input script, from the level selection on
    double seconds;
    std::vector<std::string> reached;   // trace fragments, in this order
};

void PrintTo(const OffRoute& c, std::ostream* out) { *out << c.name; }

const OffRoute kOffRoute[] = {
    // A running jump from x 329 at the top of the lift, high over the hell entrance's end.
    {"RunningJumpOverTheEndOfLevel2",
     "0.5 click MenuButton\n1.0 click Entry 16\n3.5 down RightButton\n5.05 hold Space 0.3\n", 20,
     {R"("object":"Shadow Fog","clip":"ShadowFadeOut")", R"("parameter":"Level 3")",
      PrefWrite("Level 3 Checkpoint", 0), R"("scene_loaded")", R"("scene":2)"}},

    // Walking the same way: the shadow over hell lifts before the finish, not past it.
    {"WalkingToTheEndOfLevel2", "0.5 click MenuButton\n1.0 click Entry 16\n3.5 down RightButton\n", 20,
     {R"("object":"Shadow Fog","clip":"ShadowFadeOut")", R"("parameter":"Level 3")", R"("scene":2)"}},

    // The burning branch carried out of the light dims, and five seconds later the dark counts.
    {"StandingInTheDarkWithTheBranch",
     "0.5 click MenuButton\n1.0 click Entry 13\n3.5 key Return\n4.0 down RightButton\n7.0 up RightButton\n", 15,
     {R"("object":"Branch","parameter":"Dim")", R"("event":"death")", R"("scene":1)"}},

    // A running jump onto the rope bridge, from x 35.
    {"RunningJumpOverTheRopeBridge",
     "0.5 click MenuButton\n1.0 click Entry 17\n4.0 down RightButton\n6.2 hold Space 0.3\n", 10,
     {R"("object":"Rope Bridge","clip":"rope snap")", PrefWrite("Level 3 Checkpoint", 1),
      R"("object":"Fox","parameter":"StartWalk")"}},

    // The fox at the dead end turns and jumps over the demon as it comes.
    {"TheFoxJumpsOverTheDemon",
     "0.5 click MenuButton\n1.0 click Entry 18\n4.0 down FoxRightButton\n6.0 down FoxJumpButton\n"
     "10.5 down FoxJumpButton\n16.0 up FoxRightButton\n16.0 down FoxLeftButton\n16.0 down FoxJumpButton\n"
     "16.8 up FoxLeftButton\n",
     22, {R"("object":"Demon","parameter":"Hit")", PrefWrite("Level 3 Checkpoint", 2),
          R"("object":"Demon Convoy","clip":"Demon Convoy")"}},

    // The girl's running jump halfway along the meadow.
    {"TheGirlsRunningJump",
     "0.5 click MenuButton\n1.0 click Entry 23\n3.0 down RightButton\n7.0 hold Space 0.3\n", 26,
     {R"("object":"Girl","parameter":"JumpSide")", R"("object":"Girl","parameter":"Crouch")",
      R"("scene_loaded")", R"("scene":0)"}},
};

class OffRouteTest : public ::testing::TestWithParam<OffRoute> {};

TEST_P(OffRouteTest, TheStoryGoesOn) {
    const OffRoute& c = GetParam();
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "play.txt";
    WriteText(script, c.script);
    const PlayedRun played = PlayScript(lumivar, script, c.seconds, 60, 24);
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    EXPECT_TRUE(InOrder(played.Trace(), c.reached)) << played.Trace();
    EXPECT_EQ(FaultLines(played.Trace()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels2To4, OffRouteTest, ::testing::ValuesIn(kOffRoute),
                         [](const ::testing::TestParamInfo<OffRoute>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivar
