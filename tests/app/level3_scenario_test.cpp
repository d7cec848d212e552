/*
 * Plays scripted input through Level 3 in a run of the game and judges the result in two ways: by
 * the event trace on its output, which covers the whole run, and by one scene dump taken at a
 * chosen moment. Play starts the run, and each test asserts its exit status before it parses the
 * dump. Trace checks show that an event came or stayed away over the full length; dump checks show
 * where things stood at that one time.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_lumivar.h"
#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;

const std::string kScripts = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/level3/";

// Plays `script` on the shipped game with the whole level selection unlocked,
// dumping the scene at `dumpAt`.
Scenario Play(LumivarProcess& lumivar, const std::string& script, double seconds, double dumpAt) {
    return PlayScenario(lumivar, kScripts + script, seconds, dumpAt, 24);
}

TEST(Level3Scenario, FromTheRoadWallTheHeldControlWalksHimBackToTheSword) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "walk_away_from_the_road_wall.txt", 12.0, 11.9);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_FALSE(Has(s.run.out, R"("event":"log")")) << s.run.out;
    // The search covers the trace of all 12 seconds, so a single jump at any point fails it, while
    // the position and the held direction below are read once, at 11.9 s.
    EXPECT_FALSE(Has(s.run.out, R"("parameter":"JumpUpwards")")) << "no jump while he touches the wall";

    const Dump dump(s.dump);
    EXPECT_GT(dump.X("Character"), 180.0f) << "walking, not a slide that stops while Right is held";
    EXPECT_TRUE(dump.Field("Character", "PlayerController", "movingRight").boolean);
}

// Space held on over a wall's top once threw the fox some forty units up,
// over the creatures' rise triggers to the dead end, where no demon came.
TEST(Level3Scenario, TheFoxClimbingWithSpaceHeldOverTheTopLandsOnTheLedgeAndMeetsTheDemon) {
    LumivarProcess lumivar;
    // The dump at 12.5 s catches the fox during the climb, while the trace runs on to 24 s, so the
    // demon's hit and checkpoint 2 may come after the dumped moment.
    const Scenario s = Play(lumivar, "fox_climbs_holding_space.txt", 24.0, 12.5);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_FALSE(Has(s.run.out, R"("event":"log")")) << s.run.out;
    EXPECT_TRUE(Has(s.run.out, R"("object":"Demon","parameter":"Hit")")) << s.run.out;
    EXPECT_TRUE(Has(s.run.out, R"("key":"Level 3 Checkpoint","value":2)"));

    const Dump dump(s.dump);
    const JsonValue* fox = dump.Object("Fox");
    ASSERT_NE(fox, nullptr);
    EXPECT_LT(fox->Find("position")->items[1].number, -10.0) << "on the ledge between the walls, not high above it";
}

TEST(Level3Scenario, BackInTheArenaAfterTheBossItStaysDeadAndTheKeyStaysPastTheFight) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "back_into_the_arena_after_the_boss.txt", 14.0, 13.5);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_FALSE(Has(s.run.out, R"("event":"log")")) << s.run.out;
    EXPECT_FALSE(Has(s.run.out, R"("event":"death")"));
    EXPECT_FALSE(Has(s.run.out, R"("parameter":"Shock Wave")")) << "no rise throws him back";
    EXPECT_FALSE(Has(s.run.out, R"("key":"Level 3 Checkpoint","value":4)"));

    const Dump dump(s.dump);
    EXPECT_LT(dump.X("Character"), 300.0f) << "he went back through the arena";
    EXPECT_FALSE(dump.Active("Boss Attack Trigger"));
    // A second run reads the key back from the same preferences file, so this checks what was
    // stored and not just what the trace reported.
    const RunResult stored = lumivar.Run({"prefs", "get", "Level 3 Checkpoint", "--prefs", s.prefs});
    EXPECT_EQ(stored.out, "5\n");
}

TEST(Level3Scenario, WalkingBackThroughTheArenaAfterTheFightFindsNoDeadBossHangingInTheAir) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "back_through_the_arena_after_the_fight.txt", 27.5, 27.0);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    ASSERT_TRUE(Has(s.run.out, R"("key":"Level 3 Checkpoint","value":5)")) << "the boss died";

    const Dump dump(s.dump);
    EXPECT_LT(dump.X("Character"), 285.0f) << "he is back where it died";
    // With an empty list the loop below would pass without having looked at a single component.
    EXPECT_FALSE(dump.Object("Boss Rig/Boss")->Find("components")->items.empty());
    for (const JsonValue& component : dump.Object("Boss Rig/Boss")->Find("components")->items) {
        if (component.Find("type")->string == "SpriteRenderer") {
            EXPECT_FALSE(component.Find("enabled")->boolean);
        }
    }
    EXPECT_FALSE(dump.Active("Boss Rig/Boss/Large Blood"));
}

}  // namespace
}  // namespace lumivar
