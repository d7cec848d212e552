#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

const std::string kSource = LUMIVAR_SOURCE_DIR;

// Plays one of the Level 2 input scripts from the menu's level selection,
// every checkpoint unlocked, and returns the trace and the store.
struct Played {
    RunResult run;
    std::string prefs;
    // Not owned: the process must outlive this struct, because Get starts the program again
    // through it.
    LumivarProcess* lumivar;

    // Searching from npos finds nothing, so once an event is missing, those chained after it come
    // back as npos too. The first failing expectation therefore names the event that is really
    // absent.
    size_t Find(const std::string& fragment, size_t from = 0) const { return run.out.find(fragment, from); }
    // Returns the program's output as printed, line end included, so a stored 12 compares equal to
    // "12\n".
    std::string Get(const std::string& key) const {
        return lumivar->Run({"prefs", "get", key, "--prefs", prefs}).out;
    }
};

Played Play(LumivarProcess& lumivar, const std::string& script, double seconds) {
    const std::string prefs = lumivar.Home() / "p.json";
    // Has to run before the game does, on the same store, or the level selection would not offer
    // the later entries.
    lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "17", "--prefs", prefs});
    const RunResult run = lumivar.Run({"--headless", "--seconds", std::to_string(seconds), "--script",
                                       kSource + "/tests/fixtures/app/level2/" + script, "--trace", "-", "--prefs", prefs});
    return {run, prefs, &lumivar};
}

// Gives the end of a trace line that records a saved value, such as "key":"Level 2
// Checkpoint","value":1} for a value of 1. The closing brace matters: without it, a search for 1
// would also match 12.
std::string Write(const std::string& key, int value) {
    return R"("key":")" + key + R"(","value":)" + std::to_string(value) + "}";
}

TEST(Level2Scene, ShippedContentPassesTheCheck) {
    LumivarProcess lumivar;
    // The scene, the camera clips and the level and controller files go to a single check run; the
    // loops only spell out their paths, so "lift" becomes /levels/mine/lift.json under the content
    // folder. A new file of the level has to be named here to be checked.
    std::vector<std::string> args = {"check", kContent + "/scenes/1.json", kContent + "/clips/camera.json"};
    for (const char* file : {"opening", "mine_wagon", "wagon_ride", "dark_stretch", "miner", "crystal_wagons", "lift",
                             "hell_entrance", "level2_interface"})
        args.push_back(kContent + "/levels/mine/" + file + ".json");
    for (const char* file : {"character", "wagon", "log_bridge", "chapter_title", "butterfly", "branch", "miner",
                             "level2_canvas", "level3_title"})
        args.push_back(kContent + "/controllers/mine/" + file + ".json");
    const RunResult run = lumivar.Run(args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(Level2Scene, FromCheckpoint10TheRideEndsInTheThrowOut) {
    LumivarProcess lumivar;
    const Played played = Play(lumivar, "ride.txt", 30);
    ASSERT_EQ(played.run.status, 0) << played.run.err;

    // The fragment stops right after the 2, so a load at 2.35 seconds matches as well as one at 2.
    // The search for the ride starts from there, which leaves out what the trace holds from the
    // menu.
    const size_t loaded = played.Find(R"("event":"scene_loaded","t":2)");
    ASSERT_NE(loaded, std::string::npos) << played.run.out;
    const size_t standUp = played.Find(R"("parameter":"Stand Up")", loaded);
    const size_t slope = played.Find(R"("object":"Wagon","parameter":"Fall")", standUp);
    const size_t thrownOut = played.Find(Write("Level 2 Checkpoint", 1), slope);
    EXPECT_NE(standUp, std::string::npos);
    EXPECT_NE(slope, std::string::npos) << "the wagon reaches the slope after the log bridge";
    EXPECT_NE(thrownOut, std::string::npos);
    // Searched from the start of the trace, not from the last event, so a death at any point of
    // the run fails the test.
    EXPECT_EQ(played.Find(R"("event":"death")"), std::string::npos);
    EXPECT_EQ(played.Get("Continue"), "12\n");
    EXPECT_EQ(played.Get("Level 2 Checkpoint"), "1\n");
}

TEST(Level2Scene, FromCheckpoint12TheBranchIsLitAndCarriedThroughTheDark) {
    LumivarProcess lumivar;
    const Played played = Play(lumivar, "branch.txt", 12);
    ASSERT_EQ(played.run.status, 0) << played.run.err;

    const size_t taken = played.Find(Write("Level 2 Checkpoint", 2));
    const size_t lava = played.Find(R"("object":"Butterfly Holder","parameter":"Die")", taken);
    const size_t dark = played.Find(R"("object":"Branch","parameter":"Dim")", lava);
    // The last link of the chain: the miner's camera clip has to come after the branch dims, which
    // in turn comes after the butterfly dies over the lava.
    const size_t miner = played.Find(R"("clip":"Level 2 Puzzle 3 FOV")", dark);
    EXPECT_NE(taken, std::string::npos) << played.run.out;
    EXPECT_NE(lava, std::string::npos);
    EXPECT_NE(dark, std::string::npos);
    EXPECT_NE(miner, std::string::npos) << "he reaches the miner alive";
    EXPECT_EQ(played.Find(R"("event":"death")"), std::string::npos);
}

TEST(Level2Scene, AJumpUnderTheLowRockOfTheDarkStretchLandsStillWalking) {
    LumivarProcess lumivar;
    const Played played = Play(lumivar, "jump_in_the_dark.txt", 12);
    ASSERT_EQ(played.run.status, 0) << played.run.err;

    const size_t jump = played.Find(R"("object":"Character","parameter":"JumpSide")");
    EXPECT_NE(jump, std::string::npos) << played.run.out;
    // The clip plays further along the stretch, so finding it after the jump shows that he went on
    // walking once he landed.
    EXPECT_NE(played.Find(R"("clip":"Level 2 Puzzle 3 FOV")", jump), std::string::npos)
        << "the rock above is a ceiling, not a wall that cancels the held control";
}

TEST(Level2Scene, FromCheckpoint13BothWagonsReachTheirCrystalsAndTheLiftRecords15) {
    LumivarProcess lumivar;
    const Played played = Play(lumivar, "crystal_wagons.txt", 27);
    ASSERT_EQ(played.run.status, 0) << played.run.err;

    const size_t first = played.Find(R"("object":"Crystal 1","clip":"Light Up")");
    const size_t second = played.Find(R"("object":"Crystal 2","clip":"Light Up")", first);
    const size_t ride = played.Find(R"("object":"Lift","clip":"Lift Ride")", second);
    const size_t top = played.Find(Write("Level 2 Checkpoint", 5), ride);
    EXPECT_NE(first, std::string::npos) << played.run.out;
    EXPECT_NE(second, std::string::npos);
    EXPECT_NE(ride, std::string::npos);
    EXPECT_NE(top, std::string::npos);
    EXPECT_EQ(played.Get("Continue"), "16\n");
    // Walking on the lift as it rides he is heard on its metal, then on the
    // gravel once he walks off it at the top.
    const std::string riding = played.run.out.substr(ride, top - ride);
    const std::string metal = R"("object":"Character","clip":"step metal)";
    const std::string gravel = R"("object":"Character","clip":"step gravel)";
    const size_t lastOnTheLift = riding.rfind(metal), firstOff = riding.find(gravel);
    ASSERT_NE(lastOnTheLift, std::string::npos) << riding;
    ASSERT_NE(firstOff, std::string::npos) << "off the lift onto the gravel\n" << riding;
    EXPECT_GT(firstOff, lastOnTheLift) << "no gravel under him while he rides\n" << riding;
}

TEST(Level2Scene, FromCheckpoint15TheHellEntranceEndsTheLevelIntoScene2) {
    LumivarProcess lumivar;
    const Played played = Play(lumivar, "hell_entrance.txt", 20);
    ASSERT_EQ(played.run.status, 0) << played.run.err;

    // The first change of the time scale is the starting point for both searches below: the
    // slow-down to 0.05 and the write that ends the level.
    const size_t slow = played.Find(R"("event":"time_scale")");
    const size_t end = played.Find(Write("Level 3 Checkpoint", 0), slow);
    EXPECT_NE(played.Find(R"("value":0.05)", slow), std::string::npos) << played.run.out;
    // Must stop the test here, because the failure message below cuts the trace at this offset,
    // and substr throws when it is given npos.
    ASSERT_NE(end, std::string::npos);
    // Scene 2 loads right after the key is written; until Level 3's scene
    // exists the attempt is logged instead.
    const bool loaded = played.Find(R"("event":"scene_loaded","t":)", end) != std::string::npos &&
                        played.Find(R"("scene":2)", end) != std::string::npos;
    const bool attempted = played.Find("scene 2 not loaded", end) != std::string::npos;
    EXPECT_TRUE(loaded || attempted) << played.run.out.substr(end);
    EXPECT_EQ(played.Get("Level 3 Checkpoint"), "0\n");
}

TEST(Level2Scene, ADeathAtKey3ReloadsAtRespawnPoint3) {
    LumivarProcess lumivar;
    const Played played = Play(lumivar, "death_at_key3.txt", 13);
    ASSERT_EQ(played.run.status, 0) << played.run.err;

    const size_t death = played.Find(R"("event":"death")");
    ASSERT_NE(death, std::string::npos) << played.run.out;
    // Searched from the death onwards, since the load that began the level has the same event name
    // and would match too.
    const size_t reloaded = played.Find(R"("event":"scene_loaded")", death);
    ASSERT_NE(reloaded, std::string::npos);
    // Return after the reload takes the first crystal wagon: he stands beside it again.
    EXPECT_NE(played.Find(Write("Level 2 Checkpoint", 3), reloaded), std::string::npos);
}

}  // namespace
}  // namespace lumivar
