#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// Plays `script` from the menu with "UnlockedCheckpoints" at `unlocked`, for
// `seconds`, with the trace on standard output and the scene dumped to
// `dump` at `dumpAt`. Menu entry N is checkpoint N - 1.
RunResult PlayFromTheMenu(const LumivarProcess& lumivar, const char* script, int unlocked, const char* seconds,
                          const std::string& dumpAt) {
    // The script, the store and the dump have fixed names in the process's home folder, so a
    // second call on the same process would replace the first one's script and reuse its store.
    const std::string scriptFile = lumivar.Home() / "play.txt";
    WriteText(scriptFile, script);
    const std::string prefs = lumivar.Home() / "p.json";
    EXPECT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", std::to_string(unlocked), "--prefs", prefs}).status, 0);
    return lumivar.Run({"--headless", "--seconds", seconds, "--script", scriptFile, "--trace", "-", "--prefs", prefs,
                        "--dump", (lumivar.Home() / "dump.json").string() + "@" + dumpAt});
}

// Looks for the fragments one after another and allows anything between them. ASSERT_NE needs a
// function returning void and leaves only this one, so the calling test goes on with its own
// checks after a failure.
void ExpectInOrder(const std::string& trace, const std::vector<std::string>& fragments) {
    size_t at = 0;
    for (const std::string& fragment : fragments) {
        const size_t found = trace.find(fragment, at);
        ASSERT_NE(found, std::string::npos) << fragment << " after offset " << at << "\n" << trace.substr(at, 3000);
        // Steps past the match, so a fragment listed twice has to occur twice.
        at = found + fragment.size();
    }
}

// The dumped object at `path`: its "active" flag and world x.
struct Dumped {
    // The defaults are what a missing object gives: not found, inactive and at x 0.
    bool found = false;
    bool active = false;
    double x = 0.0;
};

Dumped FindDumped(const LumivarProcess& lumivar, const std::string& path) {
    JsonValue root;
    JsonError error;
    // A fatal assertion cannot be used in a function that returns a value, so a failed parse is
    // recorded here and the search goes on.
    EXPECT_TRUE(ParseJson(ReadText(lumivar.Home() / "dump.json"), root, error)) << error.message;
    Dumped dumped;
    const JsonValue* objects = root.Find("objects");
    if (objects == nullptr) return dumped;
    for (const JsonValue& object : objects->items) {
        const JsonValue* name = object.Find("path");
        // Paths are compared whole: "Character/Sword" is the sword under the character, and
        // "Character" alone does not match it. The first match ends the loop's work.
        if (name == nullptr || name->string != path) continue;
        dumped.found = true;
        dumped.active = object.Find("active")->boolean;
        // The position is an array, and its first item is x.
        dumped.x = object.Find("position")->items[0].number;
    }
    return dumped;
}

TEST(Level3EndScene, FromCheckpoint18TheSwordBreaksTheBarricadeAndTheStoneRollsAndStops) {
    // Take the sword, walk to the barricade, swing, walk on into the stone's
    // release and up to the dam, wait for the stone, walk through.
    const char* script =
        "0.5 click MenuButton\n1.0 click Entry 19\n5.0 key Return\n5.6 down RightButton\n6.8 up RightButton\n"
        "7.2 key Return\n7.6 down RightButton\n9.6 up RightButton\n18.5 down RightButton\n19.5 up RightButton\n";
    LumivarProcess lumivar;
    // Entry 19 is checkpoint 18. The count of unlocked checkpoints starts at 20, so the 21 and 22
    // expected in the trace are both written by this run: first when the barricade breaks, then at
    // the dam.
    const RunResult run = PlayFromTheMenu(lumivar, script, 20, "21", "20.5");
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {
        R"("scene":2)",
        R"("object":"Character","parameter":"Attack")",
        R"("key":"Level 3 Checkpoint","value":3)",
        R"("object":"Barricade","clip":"break wood")",
        R"("key":"UnlockedCheckpoints","value":21)",
        R"("key":"Continue","value":20)",
        R"("key":"Level 3 Checkpoint","value":4)",
        R"("key":"UnlockedCheckpoints","value":22)",
        R"("key":"Continue","value":21)",
    });
    // The last key goes up at 19.5 seconds and the dump is taken at 20.5, so this is where he came
    // to rest. Had the dam or the stone held him, he would stand short of 250.
    const Dumped character = FindDumped(lumivar, "Character");
    EXPECT_GT(character.x, 250.0) << "through the fallen dam and past the frozen stone";
}

TEST(Level3EndScene, FromCheckpoint20TheBossTakesThreeHitsDiesAndTheDevilEndsTheLevel) {
    // Into the boss's rise, thrown back; into its attack band and out again
    // before the swoop; three swings once it hovers before him; then, with
    // control back, walk off the edge into the lava.
    const char* script =
        "0.5 click MenuButton\n1.0 click Entry 21\n3.5 down RightButton\n4.8 up RightButton\n"
        "9.0 down RightButton\n11.0 up RightButton\n11.05 down LeftButton\n12.0 up LeftButton\n"
        "15.5 key Return\n16.2 key Return\n16.9 key Return\n23.5 down RightButton\n25.0 up RightButton\n";
    LumivarProcess lumivar;
    // The run is long because the defeat is followed by the walk into the lava, the camera's move
    // and the load of scene 3, which the trace has to reach before 45 seconds.
    const RunResult run = PlayFromTheMenu(lumivar, script, 22, "45", "44");
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {
        R"("object":"Slot 10","clip":"fight start")",
        R"("key":"Level 3 Checkpoint","value":4)",
        R"("object":"Character","parameter":"Shock Wave")",
        R"("object":"Slot 11","clip":"fight loop")",
        R"("object":"Boss Attack Trigger","clip":"boss attack")",
        R"("object":"Slot 12","clip":"fight end")",
        R"("key":"Level 3 Checkpoint","value":5)",
        R"("key":"UnlockedCheckpoints","value":23)",
        R"("key":"Continue","value":22)",
        R"("object":"LevelCanvas","parameter":"Boss Death")",
        R"("object":"Hell Fall","clip":"hell fall")",
        R"("object":"Main Camera","clip":"Hell Move In")",
        R"("object":"Lava","clip":"Lava Rise")",
        R"("event":"scene_loaded")",
        R"("scene":3)",
    });
    // The search covers the whole trace, so a death and a reload before the victory would not pass
    // unnoticed.
    EXPECT_EQ(run.out.find(R"("event":"death")"), std::string::npos) << "the swoop missed him";
    // The first and the last place are the same, so scene 3 is named exactly once: the end of the
    // level must not load it twice.
    EXPECT_EQ(run.out.find(R"("scene":3)"), run.out.rfind(R"("scene":3)"));
    EXPECT_TRUE(FindDumped(lumivar, "Girl").found);
}

TEST(Level3EndScene, FromCheckpoint21TheWalkIntoHellLoadsLevel4AboutFifteenSecondsOn) {
    const char* script = "0.5 click MenuButton\n1.0 click Entry 22\n4.0 down RightButton\n5.5 up RightButton\n";
    LumivarProcess lumivar;
    // Entry 22 starts after the boss, so the fall into hell is expected with no fight before it.
    // The walk begins at 4 seconds and the run ends at 25, which bounds how late scene 3 may load.
    const RunResult run = PlayFromTheMenu(lumivar, script, 23, "25", "24.5");
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {R"("scene":2)", R"("object":"Hell Fall","clip":"hell fall")",
                            R"("object":"Main Camera","clip":"Hell Move In")", R"("scene":3)"});
    EXPECT_FALSE(FindDumped(lumivar, "Rolling Stone").active) << "no stone after the boss";
    EXPECT_TRUE(FindDumped(lumivar, "Girl").active);
}

TEST(Level3EndScene, ADeathAtKey4ReloadsTheArenaWithTheStoneGoneAndTheSwordInHand) {
    // Stay in the boss's swoop.
    const char* script =
        "0.5 click MenuButton\n1.0 click Entry 21\n3.5 down RightButton\n4.8 up RightButton\n"
        "9.0 down RightButton\n11.2 up RightButton\n";
    LumivarProcess lumivar;
    const RunResult run = PlayFromTheMenu(lumivar, script, 22, "17", "16.5");
    ASSERT_EQ(run.status, 0) << run.err;
    // "scene":2 stands here twice on purpose: the first is the load from the menu, and since the
    // search moves on past each match, the second can only be the reload after the death.
    ExpectInOrder(run.out, {R"("scene":2)", R"("event":"death")", R"("event":"scene_loaded")", R"("scene":2)"});
    EXPECT_FALSE(FindDumped(lumivar, "Rolling Stone").active);
    EXPECT_TRUE(FindDumped(lumivar, "Character/Sword").active);
    // He is put back by the reload and the script presses nothing after 11.2 seconds, so at 16.5
    // he should still stand between 261.5 and 262.5.
    EXPECT_NEAR(FindDumped(lumivar, "Character").x, 262.0, 0.5) << "at respawn point 4";
}

TEST(Level4Scene, TheGirlWalksToTheEndAndTheMenuLoads) {
    LumivarProcess lumivar;
    WriteText(lumivar.Home() / "walk.txt", "0.5 down RightButton\n");  // the controls go at the end
    const RunResult run = lumivar.Run({"--headless", "--scene", "3", "--seconds", "22", "--script",
                                       lumivar.Home() / "walk.txt", "--trace", "-", "--prefs", lumivar.Home() / "p.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {
        R"("object":"Slot 13","clip":"level 4 melody")",
        R"("object":"Girl","parameter":"Crouch")",
        R"("object":"Main Camera","clip":"Level 4 Move In")",
        R"("object":"Slot 14","clip":"final melody")",
        R"("object":"End Overlay","parameter":"Fade In")",
        R"("event":"time_scale")",
        R"("scene":0)",
    });
    EXPECT_EQ(lumivar.Run({"prefs", "get", "Continue", "--prefs", lumivar.Home() / "p.json"}).out, "23\n")
        << "the save keys stay as her start recorded them";
}

}  // namespace
}  // namespace lumivar
