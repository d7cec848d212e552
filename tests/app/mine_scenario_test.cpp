/*
 * Plays scripts in which the character walks back through parts of Level 2 he has already
 * finished, and checks that the lift and the crystal wagon stay as he left them. The trace shows
 * that a ride or a grab did not start again, and the dump near the end of the run gives positions
 * and component fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_lumivar.h"
#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;

const std::string kScripts = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/level2/";

// Plays `script` on the shipped game with the whole level selection unlocked,
// dumping the scene at `dumpAt`.
Scenario Play(LumivarProcess& lumivar, const std::string& script, double seconds, double dumpAt) {
    return PlayScenario(lumivar, kScripts + script, seconds, dumpAt, 24);
}

double Y(const Dump& dump, const std::string& path) {
    const JsonValue* object = dump.Object(path);
    // A missing object gives a height far below the level, so the comparisons here that expect a
    // value near or above a limit fail instead of reading through null. A check for a height below
    // some limit would pass, so it would need its own test for presence.
    return object == nullptr ? -1e9 : object->Find("position")->items[1].number;
}

TEST(MineScenario, WalkingBackFromTheTopOfTheLiftFindsTheLiftUpThereAndNoShaftToFallInto) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "back_from_the_top_of_the_lift.txt", 6.5, 6.0);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_FALSE(Has(s.run.out, R"("event":"log")")) << s.run.out;
    EXPECT_FALSE(Has(s.run.out, R"("object":"Lift","clip":"Lift Ride")")) << "its one ride is spent";

    const Dump dump(s.dump);
    EXPECT_NEAR(Y(dump, "Lift"), -0.25, 0.01) << "where its ride ended";
    EXPECT_LT(dump.X("Wagon/Character"), 300.0f) << "he walked onto the lift";
    EXPECT_GT(Y(dump, "Wagon/Character"), 0.5) << "on the lift, not down the shaft";
    EXPECT_TRUE(dump.Field("Lift", "ElevatorBehaviour", "generatorActive").boolean);
}

TEST(MineScenario, BackFromTheSecondCrystalWagonTheFirstStandsAtItsCrystalAndTheKeyStays) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "back_to_the_first_wagon.txt", 7.0, 6.8);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_FALSE(Has(s.run.out, R"("event":"log")")) << s.run.out;
    EXPECT_FALSE(Has(s.run.out, R"("parameter":"Grab Wagon")")) << "the pushed wagon is not taken again";
    EXPECT_FALSE(Has(s.run.out, R"("key":"Level 2 Checkpoint","value":3)"));

    const Dump dump(s.dump);
    EXPECT_LT(dump.X("Wagon/Character"), 216.0f) << "he went back as far as the first wagon's start";
    // The expected place is taken from the crystal's own position, 1.2 units to its left, so the
    // check still holds if both are moved together.
    EXPECT_NEAR(dump.X("Crystal Wagon"), dump.X("Crystal 1") - 1.2f, 0.1f) << "at its crystal";
    EXPECT_GT(dump.Field("Crystal 1", "PointLight2D", "intensity").number, 1.0) << "the crystal is lit";
    const RunResult stored = lumivar.Run({"prefs", "get", "Level 2 Checkpoint", "--prefs", s.prefs});
    EXPECT_EQ(stored.out, "4\n");
}

}  // namespace
}  // namespace lumivar
