#include <gtest/gtest.h>

#include <string>

#include "tests/app/scenario_run.h"
#include "tests/app/whole_game_runs.h"

namespace lumivar {
namespace {

using namespace testing_app;

// Level 1 played as players play it, off the scripted route: each case is
// a short script on the shipped scene 0, from the level selection (every
// entry unlocked) or a new game, and the trace or dump that shows the fault
// it once had.
class Level1AsPlayed : public ::testing::Test {
protected:
    // Plays `script` (the input script's lines) for `seconds`, dumping the scene at `dumpAt`.
    Scenario Play(const std::string& script, double seconds, double dumpAt = 0.0) {
        const std::string path = (lumivar_.Home() / "script.txt").string();
        WriteText(path, script);
        return PlayScenario(lumivar_, path, seconds, dumpAt > 0.0 ? dumpAt : seconds - 0.1, 24);
    }

    LumivarProcess lumivar_;
};

// A restart at Light_Butterfly_6 walks east through all four bat triggers,
// so the cross lets him by instead of killing him again on every respawn.
TEST_F(Level1AsPlayed, AStartAtTheSixthCheckpointWalksPastTheCrossAlive) {
    const Scenario s = Play("0.5 click MenuButton\n1.5 click Entry 5\n6.0 down RightButton\n8.0 up RightButton\n", 9);
    EXPECT_FALSE(Has(s.run.out, R"("event":"death")")) << s.run.out;
    EXPECT_TRUE(Has(s.run.out, PrefWrite("Continue", 6)));
}

// A running jump at the checkpoint carries him over where its trigger was
// 3 units tall; it now reaches above the highest jump and still records him.
TEST_F(Level1AsPlayed, ARunningJumpOverACheckpointStillRecordsIt) {
    const Scenario s =
        Play("0.5 click MenuButton\n1.5 click Entry 7\n6.0 down RightButton\n7.0 key UpArrow\n8.0 up RightButton\n", 9);
    EXPECT_TRUE(Has(s.run.out, PrefWrite("Continue", 8))) << s.run.out;
}

// The girl's arrow leaves the ragdoll with the arrow in it, not the plain one.
TEST_F(Level1AsPlayed, TheArrowDeathLeavesTheRagdollWithTheArrow) {
    const Scenario s = Play("0.5 click MenuButton\n1.5 click Entry 9\n6.0 down RightButton\n", 14.5);
    EXPECT_TRUE(Has(s.run.out, "ragdoll 'PlayerRagdollWithArrow' spawned")) << s.run.out;
}

}  // namespace
}  // namespace lumivar
