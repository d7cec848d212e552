#include <gtest/gtest.h>

#include <string>

#include "tests/app/scenario_run.h"
#include "tests/support/trace_counts.h"

namespace lumivar {
namespace {

using namespace testing_app;
using lumivar::testing::Count;

// The slash at the end is needed: the tests append a bare file name.
const std::string kScripts = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/forest/";
constexpr int kAllOfLevel1 = 11;  // "UnlockedCheckpoints" that shows every Level 1 entry

// The five trace searches below each start from the beginning, so they prove that the events
// happened but not in which order.
TEST(ForestScenario, TheFirstPuzzlePlaysThroughWithoutADeath) {
    LumivarProcess lumivar;
    const Scenario s = PlayScenario(lumivar, kScripts + "first_puzzle.txt", 25, 24.5, kAllOfLevel1);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_EQ(trace.find(R"("event":"death")"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("object":"Puzzle1","parameter":"Impact")"), std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Character","parameter":"DeerHit")"), std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Main Camera","clip":"Puzzle1IncreaseFOV")"), std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Deer","parameter":"Death")"), std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Puzzle1","parameter":"SecondImpact")"), std::string::npos);

    const Dump dump(s.dump);
    EXPECT_TRUE(dump.Field("Puzzle1", "FirstPuzzleBehaviour", "hasHappened").boolean);
    // Objects are named by their path from the root, and the active flag read here is the object's
    // own entry in the dump.
    EXPECT_TRUE(dump.Object("Puzzle1/BurnableBranch/FirstFire")->Find("active")->boolean);
    EXPECT_FALSE(dump.Object("Puzzle1/TreeTorn")->Find("active")->boolean) << "the way on is open";
    // The tolerance is a hundredth of a unit, so a light still on its way to the waypoint fails.
    EXPECT_NEAR(dump.X("LumivarLight"), dump.X("LL_1"), 0.01) << "the light glided to its first waypoint";
}

// A running jump spans further than the first puzzle: the torn tree stands
// higher than he jumps, so he cannot leave the puzzle behind with the torch.
TEST(ForestScenario, AJumpWithTheTorchIsStoppedByTheTornTreeWhichTheTorchThenBurns) {
    LumivarProcess lumivar;
    const Scenario s = PlayScenario(lumivar, kScripts + "jump_at_the_torn_tree.txt", 17, 12, kAllOfLevel1);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_EQ(trace.find(R"("event":"death")"), std::string::npos);
    // The jump's position is where the next search starts, so a SecondImpact before the jump does
    // not count. It is asserted because a search starting at npos finds nothing and would blame
    // the tree for a jump that never came.
    const size_t jump = trace.find(R"("object":"Character","parameter":"JumpSide")");
    ASSERT_NE(jump, std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Puzzle1","parameter":"SecondImpact")", jump), std::string::npos);

    const Dump dump(s.dump);  // before the tree has burnt
    EXPECT_TRUE(dump.Active("Puzzle1/TreeTorn"));
    // Being left of the tree shows that the jump did not carry him over it.
    EXPECT_LT(dump.X("Character"), dump.X("Puzzle1/TreeTorn"));
}

TEST(ForestScenario, TheBoarDiesInItsTrapAndTheCharacterLives) {
    LumivarProcess lumivar;
    const Scenario s = PlayScenario(lumivar, kScripts + "boar_trap.txt", 14, 13.5, kAllOfLevel1);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_EQ(trace.find(R"("event":"death")"), std::string::npos) << trace;
    // Each widening of the view must be undone by a narrowing. Equal counts are enough, so the
    // test does not depend on how often he enters the zone.
    EXPECT_EQ(Count(trace, R"("clip":"Puzzle2IncreaseFOV")"), Count(trace, R"("clip":"Puzzle2DecreaseFOV")"));
    EXPECT_NE(trace.find(R"("object":"Girl","parameter":"StandUp")"), std::string::npos);
    // Each search gives the first occurrence, and the four positions must rise: ram, charge, trap,
    // death. Only the last needs an assert. npos is the largest size_t, so a missing earlier event
    // makes its own "less than" fail, while a missing death would let the final comparison pass.
    const size_t ram = trace.find(R"("object":"Boar","parameter":"RamOn")");
    const size_t charge = trace.find(R"("object":"Boar","parameter":"Charge")");
    const size_t sprung = trace.find(R"("object":"Trap","clip":"trap spring")");
    const size_t dead = trace.find(R"("object":"Boar","parameter":"Death")");
    ASSERT_NE(dead, std::string::npos) << trace;
    EXPECT_LT(ram, charge);
    EXPECT_LT(charge, sprung);
    EXPECT_LT(sprung, dead);

    const Dump dump(s.dump);
    EXPECT_TRUE(dump.Field("Character", "PlayerInteractionManager", "playerHasBerry").boolean);
    EXPECT_TRUE(dump.Field("Puzzle2/Boar", "BoarBehaviour", "boarDead").boolean);
    // The charge must have ended with the boar's death, and launchTrap below must be back to false
    // although the trap was activated.
    EXPECT_FALSE(dump.Field("Puzzle2/Boar", "BoarBehaviour", "charging").boolean);
    EXPECT_TRUE(dump.Field("Puzzle2/TrapTrigger", "TrapTrigger", "trapActivated").boolean);
    EXPECT_FALSE(dump.Field("Puzzle2/Trap", "TrapBehaviour", "launchTrap").boolean);
    EXPECT_LT(dump.X("Character"), dump.X("Puzzle2/TrapTrigger")) << "he never reached the trap";
}

// Every bat trigger stands between each respawn and the cross, so a tap
// right from Light_Butterfly_6 sends all four bats before he reaches it.
TEST(ForestScenario, TheFourBatsPutTheFireOutBeforeTheCrossAndTheLightGlidesOn) {
    LumivarProcess lumivar;
    const Scenario s = PlayScenario(lumivar, kScripts + "bats_and_cross.txt", 20, 19.5, kAllOfLevel1);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_EQ(trace.find(R"("event":"death")"), std::string::npos) << "the cross lets him pass";
    const size_t fireOut = trace.find(R"("object":"Puzzle3","clip":"church fire out")");
    ASSERT_NE(fireOut, std::string::npos);
    EXPECT_EQ(Count(trace.substr(0, fireOut), R"("object":"Puzzle3","parameter":"Bat)"), 4);
    EXPECT_NE(trace.find(R"("object":"Main Camera","clip":"Puzzle3DecreaseFOV")"), std::string::npos);

    const Dump dump(s.dump);
    EXPECT_GE(dump.Field("Puzzle3", "Puzzle3Behaviour", "batsOnCrossCount").number, 4);
    EXPECT_FALSE(dump.Object("Puzzle3/BatsOnCross")->Find("active")->boolean) << "completed";
    EXPECT_TRUE(dump.Object("Puzzle3/BatsFlyingOff")->Find("active")->boolean);
    EXPECT_GT(dump.X("Character"), dump.X("Puzzle3End"));
    EXPECT_NEAR(dump.X("LumivarLight"), dump.X("LL_2"), 0.01) << "the light glided to its second waypoint";
}

// The bat triggers reach above the highest jump: a running jump from
// Light_Butterfly_5 over the bats still sends all four, and the cross lets
// him fly on to the village gates.
TEST(ForestScenario, AJumpOverTheBatsStillSendsThemAllToTheCross) {
    LumivarProcess lumivar;
    const Scenario s = PlayScenario(lumivar, kScripts + "jump_over_the_bats.txt", 10, 9.5, kAllOfLevel1);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_EQ(trace.find(R"("event":"death")"), std::string::npos) << trace;
    EXPECT_EQ(Count(trace, R"("object":"Puzzle3","parameter":"Bat)"), 4) << "every bat trigger caught the jump";
    EXPECT_NE(trace.find(R"("parameter":"VillageGate")"), std::string::npos) << "he reached the village gates";
}

// Two bounds pin down where he stands, so that surviving proves something about this glow and not
// about a neighbouring light.
TEST(ForestScenario, StandingInTheGlowOfLightButterfly7IsStandingInTheLight) {
    LumivarProcess lumivar;
    const Scenario s = PlayScenario(lumivar, kScripts + "stop_in_the_glow_of_lb7.txt", 17, 16.5, kAllOfLevel1);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_EQ(s.run.out.find(R"("event":"death")"), std::string::npos) << s.run.out;

    const Dump dump(s.dump);
    EXPECT_GT(dump.X("Character"), dump.X("Light_Butterfly_7") + 0.5f) << "he stopped past the checkpoint";
    // The 0.45 reaches from his centre to his right edge, so his centre must be left of 31.55.
    EXPECT_LT(dump.X("Character") + 0.45f, 32.0f) << "all of him short of the village's light, which starts at 32";
}

}  // namespace
}  // namespace lumivar
