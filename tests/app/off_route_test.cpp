#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/types.h"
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

    // Return in a jump beside the first crystal wagon, and again once he stands: he
    // pushes it on its rails into its crystal, not sunk under it.
    {"TakingTheCrystalWagonInAJump",
     "0.5 click MenuButton\n1.0 click Entry 14\n3.5 hold Space 0.3\n3.8 key Return\n6.0 key Return\n"
     "6.2 down RightButton\n",
     14, {PrefWrite("Level 2 Checkpoint", 3), R"("object":"Crystal 1","clip":"Light Up")"}},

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

// The boss fight with the swing pressed at odd moments: whether his controls
// are his at each moment the case names.
struct ControlCase {
    const char* name;
    const char* script;                            // from the level selection on
    std::vector<std::pair<double, bool>> control;  // (seconds, PlayerController enabled)
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

const ControlCase kControl[] = {
    // Return 0.13 s into the boss's rise: the swing waits, the throw ends and the controls come back.
    {"ASwingPressedIntoTheBossesRise",
     "0.5 click MenuButton\n1.0 click Entry 21\n3.5 down RightButton\n4.78 key Return\n4.8 up RightButton\n",
     {{5.0, false}, {6.5, true}}},
    // The third hit kills it at 17 s: he is thrown once more and has his controls 6 s after the death.
    {"TheBossesDeath",
     "0.5 click MenuButton\n1.0 click Entry 21\n3.5 down RightButton\n4.8 up RightButton\n"
     "9.0 down RightButton\n11.0 up RightButton\n11.05 down LeftButton\n12.0 up LeftButton\n"
     "15.5 key Return\n16.2 key Return\n16.9 key Return\n",
     {{18.5, false}, {22.5, false}, {23.5, true}}},
};

JsonValue ReadDump(const std::string& dumpFile) {
    JsonValue dump;
    JsonError error;
    EXPECT_TRUE(ParseJson(ReadText(dumpFile), dump, error)) << error.message;
    return dump;
}

bool ControllerEnabled(const std::string& dumpFile) {
    const JsonValue dump = ReadDump(dumpFile);
    for (const JsonValue& object : dump.Find("objects")->items) {
        if (object.Find("path")->string != "Character") continue;
        for (const JsonValue& component : object.Find("components")->items)
            if (component.Find("type")->string == "PlayerController") return component.Find("enabled")->boolean;
    }
    ADD_FAILURE() << "no character in " << dumpFile;
    return false;
}

class BossControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(BossControlTest, TheControlsAreHisWhenTheFightGivesThemBack) {
    const ControlCase& c = GetParam();
    LumivarProcess lumivar;
    const std::string script = lumivar.Home() / "play.txt";
    const std::string prefs = lumivar.Home() / "p.json";
    WriteText(script, c.script);
    ASSERT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "24", "--prefs", prefs}).status, 0);
    std::vector<std::string> args = {"--headless", "--quiet", "--seconds", std::to_string(c.control.back().first + 0.1),
                                     "--script", script, "--prefs", prefs};
    for (size_t i = 0; i < c.control.size(); ++i) {
        args.push_back("--dump");
        args.push_back((lumivar.Home() / ("d" + std::to_string(i) + ".json")).string() + "@" +
                       std::to_string(c.control[i].first));
    }
    const RunResult run = lumivar.Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    for (size_t i = 0; i < c.control.size(); ++i)
        EXPECT_EQ(ControllerEnabled(lumivar.Home() / ("d" + std::to_string(i) + ".json")), c.control[i].second)
            << "at " << c.control[i].first << " s";
}

INSTANTIATE_TEST_SUITE_P(Level3, BossControlTest, ::testing::ValuesIn(kControl),
                         [](const ::testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

// The world position of the first active object of that path in a dump.
Vec2 PositionIn(const JsonValue& dump, const std::string& path) {
    for (const JsonValue& object : dump.Find("objects")->items) {
        if (object.Find("path")->string != path || !object.Find("activeInHierarchy")->boolean) continue;
        const JsonValue& p = *object.Find("position");
        return Vec2(static_cast<float>(p.items[0].number), static_cast<float>(p.items[1].number));
    }
    ADD_FAILURE() << "no active " << path;
    return Vec2(0.0f);
}

// The bridge breaks under him walking on or jumping on: his ragdoll falls
// whole to the chasm's floor, where a reload at the fox puts it too, and the
// soul effect rises from it, not from where he stood.
TEST(RopeBridgeBreak, TheRagdollFallsWholeToWhereTheFoxFindsIt) {
    for (const char* script : {"0.5 click MenuButton\n1.0 click Entry 17\n4.0 down RightButton\n6.7 up RightButton\n",
                               "0.5 click MenuButton\n1.0 click Entry 17\n4.0 down RightButton\n6.2 hold Space 0.3\n"}) {
        SCOPED_TRACE(script);
        LumivarProcess lumivar;
        const std::string file = lumivar.Home() / "play.txt";
        const std::string prefs = lumivar.Home() / "p.json";
        const std::string dump = lumivar.Home() / "d.json";
        WriteText(file, script);
        ASSERT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "24", "--prefs", prefs}).status, 0);
        const RunResult run = lumivar.Run({"--headless", "--quiet", "--seconds", "14", "--script", file, "--prefs", prefs,
                                           "--dump", dump + "@13.5"});
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue tree = ReadDump(dump);
        const Vec2 body = PositionIn(tree, "PlayerRagdoll/Body");
        EXPECT_LT(glm::length(PositionIn(tree, "Soul Effect") - body), 0.5f);
        // On the chasm's floor, below the bridge, as the reload at the fox places it; not in the fox's stretch.
        const Vec2 reloadPlace = PositionIn(tree, "Ragdoll Spawn Point");
        for (const Vec2& place : {body, reloadPlace}) {
            EXPECT_TRUE(place.x > 30.0f && place.x < 66.0f && place.y < -35.0f)
                << "at (" << place.x << ", " << place.y << ")";
        }
    }
}

// Walked out onto the bridge short of its trigger and back, now and then with
// a jump on it first: under his weight light planks sagged into a slope that
// held him at the meadow's edge, dropped him into the chasm or flung him over
// the wall at the level's left end; planks joined end to end held him in a
// notch. He walks back onto the meadow.
TEST(RopeBridgeBreak, WalkedBackOffTheBridgeHeStepsOntoTheMeadow) {
    for (const char* walk : {"6.2 up RightButton\n7.5 down LeftButton\n", "6.4 up RightButton\n7.5 down LeftButton\n",
                             "6.2 up RightButton\n7.0 key UpArrow\n8.4 down LeftButton\n",
                             "6.2 up RightButton\n7.0 key UpArrow\n8.7 down LeftButton\n"}) {
        SCOPED_TRACE(walk);
        LumivarProcess lumivar;
        const std::string file = lumivar.Home() / "play.txt";
        const std::string prefs = lumivar.Home() / "p.json";
        const std::string dump = lumivar.Home() / "d.json";
        WriteText(file, std::string("0.5 click MenuButton\n1.0 click Entry 17\n4.0 down RightButton\n") + walk);
        ASSERT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "24", "--prefs", prefs}).status, 0);
        const RunResult run = lumivar.Run({"--headless", "--quiet", "--seconds", "15.6", "--script", file, "--prefs", prefs,
                                           "--dump", dump + "@15.5"});
        ASSERT_EQ(run.status, 0) << run.err;
        const Vec2 he = PositionIn(ReadDump(dump), "Character");
        EXPECT_TRUE(he.x > -12.5f && he.x < 29.0f) << "on the meadow, at x " << he.x;
        EXPECT_LT(he.y, 1.5f) << "standing on it, not thrown into the air nor down the chasm";
        EXPECT_GT(he.y, 0.5f);
    }
}

// Jump and walk pressed on at the end of the game: the ending has taken the
// girl's controls, so none shows and she stays crouched.
TEST(Level4Ending, TheGirlsControlsGoAndSheJumpsNoMore) {
    LumivarProcess lumivar;
    const std::string file = lumivar.Home() / "play.txt";
    const std::string dump = lumivar.Home() / "d.json";
    WriteText(file, "0.5 click MenuButton\n1.0 click Entry 23\n3.0 down RightButton\n9.5 key UpArrow\n11.0 key UpArrow\n");
    const PlayedRun played = PlayScript(lumivar, file, 12, 60, 24);
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    const std::string& trace = played.Trace();
    const size_t crouch = trace.find(R"("object":"Girl","parameter":"Crouch")");
    ASSERT_NE(crouch, std::string::npos) << trace;
    EXPECT_EQ(trace.find(R"("object":"Girl","parameter":"Jump)", crouch), std::string::npos) << trace.substr(crouch);

    ASSERT_EQ(lumivar.Run({"--headless", "--quiet", "--seconds", "10.1", "--script", file, "--prefs", played.prefs,
                           "--dump", dump + "@10"}).status, 0);
    const JsonValue ended = ReadDump(dump);
    for (const JsonValue& object : ended.Find("objects")->items)
        if (object.Find("path")->string == "Girl Controls") EXPECT_FALSE(object.Find("active")->boolean);
}

// The second crystal wagon pulled back left into the first crystal: the first
// crystal leaves it be (it used to let go of the first wagon again and hand
// him his walk back with the second stuck to him), and pushed on right it
// powers the lift.
TEST(CrystalWagons, TheSecondPulledBackToTheFirstCrystalIsStillPushedOnToItsOwn) {
    LumivarProcess lumivar;
    const std::string file = lumivar.Home() / "play.txt";
    WriteText(file, "0.5 click MenuButton\n1.0 click Entry 15\n3.5 key Return\n3.6 down LeftButton\n10 up LeftButton\n"
                    "10.5 down RightButton\n");
    const PlayedRun played = PlayScript(lumivar, file, 33, 60, 24);
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    EXPECT_EQ(played.Trace().find(R"("object":"Crystal 1","clip":"Light Up")"), std::string::npos) << played.Trace();
    EXPECT_TRUE(InOrder(played.Trace(), {R"("object":"Crystal Wagon 2","clip":"Activate Reflective Rays")",
                                         R"("object":"Lift","clip":"Lift Ride")", PrefWrite("Level 2 Checkpoint", 5)}))
        << played.Trace();
}

// Running right past the risen boss without a swing: while it fights, a wall
// closes the arena's far end (he used to walk on into the lava and play the
// ending with the boss alive); its death opens it and puts him past it.
TEST(BossArena, RunningPastTheBossLeavesHimInTheArena) {
    LumivarProcess lumivar;
    const std::string file = lumivar.Home() / "play.txt";
    const std::string dump = lumivar.Home() / "d.json";
    WriteText(file, "0.5 click MenuButton\n1.0 click Entry 21\n3.5 down RightButton\n"
                    "8.0 key UpArrow\n9.5 key UpArrow\n11.0 key UpArrow\n");
    ASSERT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "24", "--prefs", lumivar.Home() / "p.json"}).status, 0);
    const RunResult run = lumivar.Run({"--headless", "--quiet", "--seconds", "35", "--script", file, "--prefs",
                                       lumivar.Home() / "p.json", "--trace", "-", "--dump", dump + "@34"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(R"("object":"Main Camera","clip":"Hell Move In")"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(R"("scene":3)"), std::string::npos);
    EXPECT_LT(PositionIn(ReadDump(dump), "Character").x, 324.0f) << "short of the arena's end wall";
}

}  // namespace
}  // namespace lumivar
