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

// The doe knocks the torch away: it falls and lands, shows its icon and
// lights nothing by itself; taken again and brought to the burnable branch,
// it burns the torn tree away, once.
TEST_F(Level1AsPlayed, TheFirstPuzzleWaitsForTheTorchToBeBroughtBack) {
    const std::string intoThePuzzle = "0.5 click MenuButton\n1.5 click Entry 2\n6.0 down LeftButton\n6.02 up LeftButton\n"
                                      "6.12 key Return\n8.0 down RightButton\n8.5 up RightButton\n";
    const Scenario left = Play(intoThePuzzle, 20, 19.5);
    EXPECT_FALSE(Has(left.run.out, R"("parameter":"SecondImpact")")) << "the branch waits for him";
    const Dump lying(left.dump);
    EXPECT_LT(lying.Object("Torch")->Find("position")->items[1].number, 0.8) << "the torch lies on the ground";
    EXPECT_TRUE(lying.Active("Torch/TorchPickUp")) << "and can be taken again";
    EXPECT_FALSE(lying.Active("Puzzle1/BurnableBranch/FirstFire"));

    const Scenario brought = Play(intoThePuzzle + "11.2 down RightButton\n12.0 up RightButton\n12.2 key Return\n"
                                                  "13.5 down RightButton\n14.3 up RightButton\n", 30, 29.5);
    EXPECT_EQ(Count(brought.run.out, R"("object":"Puzzle1","parameter":"SecondImpact")"), 1) << brought.run.out;
    EXPECT_FALSE(Has(brought.run.out, R"("event":"death")"));
    EXPECT_FALSE(Dump(brought.dump).Active("Puzzle1/TreeTorn")) << "the way on is open";
}

// A restart at Light_Butterfly_6 walks east through all four bat triggers,
// so the cross lets him by instead of killing him again on every respawn.
TEST_F(Level1AsPlayed, AStartAtTheSixthCheckpointWalksPastTheCrossAlive) {
    const Scenario s = Play("0.5 click MenuButton\n1.5 click Entry 5\n6.0 down RightButton\n8.0 up RightButton\n", 9);
    EXPECT_FALSE(Has(s.run.out, R"("event":"death")")) << s.run.out;
    EXPECT_TRUE(Has(s.run.out, PrefWrite("Continue", 6)));
}

// A running jump from Light_Butterfly_5 carries him high over the next two
// checkpoints, whose triggers were 3 units tall; they now reach above the
// highest jump and record him as he flies through.
TEST_F(Level1AsPlayed, ARunningJumpOverCheckpointsStillRecordsThem) {
    const Scenario s = Play("0.5 click MenuButton\n1.5 click Entry 4\n6.0 hold RightArrow 1\n6.05 key Space\n", 9);
    EXPECT_TRUE(InOrder(s.run.out, {PrefWrite("Continue", 5), PrefWrite("Continue", 6)})) << s.run.out;
}

// The boar's trap guards the way on: whoever enters its trigger first
// springs it, and it chases that one until it touches him. Walking or
// jumping past without the berry, or turning back once it is sprung, he
// dies before the next checkpoint; with the berry the boar sees him from
// its bush and charges into the trap first, and the way is free.
TEST_F(Level1AsPlayed, TheBoarsTrapCatchesWhoeverSpringsItFirst) {
    const std::string start = "0.5 click MenuButton\n1.5 click Entry 3\n";
    const struct {
        const char* name;
        const char* script;
    } pastTheBoar[] = {
        {"walking on", "6.0 down RightButton\n"},
        {"a running jump", "6.0 hold RightArrow 1.5\n6.05 key Space\n"},
        {"turning back once it springs", "6.0 down RightButton\n6.62 up RightButton\n6.63 down LeftButton\n"},
    };
    for (const auto& past : pastTheBoar) {
        const Scenario s = Play(start + past.script, 8);
        EXPECT_TRUE(InOrder(s.run.out, {R"("object":"Trap","clip":"trap spring")", R"("event":"death")"}))
            << past.name << "\n" << s.run.out;
        EXPECT_FALSE(Has(s.run.out, PrefWrite("Continue", 4))) << past.name << ": he got by";
    }
    // A tap as a keyboard gives one (he slides on some 6 units) stops him short of the trap.
    const Scenario solved = Play(start + "6.0 key Return\n6.5 hold RightArrow 0.15\n11.0 hold RightArrow 0.4\n", 12);
    EXPECT_TRUE(InOrder(solved.run.out, {R"("object":"Boar","parameter":"Death")", PrefWrite("Continue", 4)}));
    EXPECT_FALSE(Has(solved.run.out, R"("event":"death")")) << solved.run.out;
}

// The rake hung above his head, so a walk passed under it; walking into
// it now swings it and kills him, and a jump clears it.
TEST_F(Level1AsPlayed, WalkingIntoTheRakeKillsAndAJumpClearsIt) {
    const std::string start = "0.5 click MenuButton\n1.5 click Entry 7\n6.0 down RightButton\n";
    const Scenario walked = Play(start + "7.6 up RightButton\n", 9);
    EXPECT_TRUE(InOrder(walked.run.out, {R"("object":"Puzzle4Rake","clip":"RakeSwing")", R"("event":"death")"}))
        << walked.run.out;
    const Scenario jumped = Play(start + "6.25 key UpArrow\n7.6 up RightButton\n", 9);
    EXPECT_FALSE(Has(jumped.run.out, R"("event":"death")")) << jumped.run.out;
    EXPECT_TRUE(Has(jumped.run.out, PrefWrite("Continue", 8)));
}

// Walking back through the village's last trigger leaves the exit gate
// shut behind him: it closes once and stays closed, so he is never shut in.
TEST_F(Level1AsPlayed, WalkingBackThroughTheVillageExitLeavesHimOutside) {
    const std::string through = ReadText(FixturePath("checkpoints/entry_08.txt"));
    const Scenario s = Play(through + "12.5 down LeftButton\n14.5 up LeftButton\n", 15, 14.6);
    const Dump dump(s.dump);
    EXPECT_GT(dump.X("Character"), dump.X("ExitGate") + 0.3f) << "he stays east of the gate";
    EXPECT_EQ(Count(s.run.out, R"("object":"ExitGate","parameter":"CloseGates")"), 2) << "each entry asks";
}

// Turning back the moment he is in the village, he once ran out under the
// closing gate and was shut out of it for good; the leaf now drops past his
// head before he can reach it, and the village keeps him.
TEST_F(Level1AsPlayed, TurningBackAsTheVillageGatesCloseLeavesHimInside) {
    const Scenario s = Play("0.5 click MenuButton\n1.5 click Entry 6\n6.0 hold RightArrow 0.7\n"
                            "15.6 hold RightArrow 0.4\n16.0 hold LeftArrow 1.5\n", 18, 17.9);
    EXPECT_TRUE(Has(s.run.out, R"("object":"VillageGate","parameter":"CloseGates")")) << s.run.out;
    const Dump dump(s.dump);
    EXPECT_GT(dump.X("Character"), dump.X("VillageGate/Leaf")) << "he stays inside the village";
}

// A running jump that met a shut gate's leaf side on got a second jump off
// it: over the exit gate back into the village from Light_Butterfly_10, or
// over the entrance gate out of the village, shut out for good. The leaves
// now face the village with a wall, which gives no jump.
TEST_F(Level1AsPlayed, NoJumpOffTheSideOfAShutGateLeaf) {
    const struct {
        const char* gate;
        const char* start;
        double jumpAt;
    } jumps[] = {
        {"ExitGate/Leaf", "0.5 click MenuButton\n1.5 click Entry 9\n4.0 hold LeftArrow 3\n", 4.4},
        {"VillageGate/Leaf", "0.5 click MenuButton\n1.5 click Entry 7\n5.0 hold RightArrow 0.3\n7.0 hold LeftArrow 3\n", 7.05},
    };
    for (const auto& jump : jumps) {
        std::string script = jump.start;
        for (int press = 0; press < 30; ++press) script += std::to_string(jump.jumpAt + 0.05 * press) + " key UpArrow\n";
        const Dump dump(Play(script, 10, 9.9).dump);
        EXPECT_GT(dump.X("Character"), dump.X(jump.gate)) << jump.gate << ": he stays on its east side";
    }
}

// The berry the cross makes him drop lands on the ground instead of
// falling through it: it carries a collider that the drop switches on.
TEST_F(Level1AsPlayed, TheBerryDroppedAtTheCrossLandsOnTheGround) {
    const std::string withTheBerry = ReadText(FixturePath("checkpoints/entry_03.txt"));
    const Scenario s = Play(withTheBerry + "12.0 down RightButton\n12.6 up RightButton\n", 16, 15.5);
    const Dump dump(s.dump);
    const JsonValue* berry = dump.Object("Berry");
    ASSERT_NE(berry, nullptr) << "dropped, the berry is a root of the scene";
    EXPECT_GT(berry->Find("position")->items[1].number, -0.5) << "it lies on the ground";
}

// A walking key held through the doe's hit does not walk on when he stands
// up: she throws him against the forest's west wall, and a wall ends every
// walk until the control is pressed again (as the README says).
TEST_F(Level1AsPlayed, AfterTheDoesHitAHeldWalkingKeyMustBePressedAgain) {
    const std::string start = "0.5 click MenuButton\n1.5 click Entry 2\n";
    const float held = Dump(Play(start + "6.0 hold RightArrow 4.2\n", 10.3, 10.2).dump).X("Character");
    EXPECT_LT(held, -9.0f) << "thrown against the wall, he stands there";
    const float pressed =
        Dump(Play(start + "6.0 hold RightArrow 2.8\n9.0 hold RightArrow 1.2\n", 10.3, 10.2).dump).X("Character");
    EXPECT_GT(pressed, -7.0f) << "pressed again, he walks";
}

// A level-selection load of a Level 1 checkpoint places him inside that
// checkpoint's trigger, which raises the checkpoint state before the
// opening's descent event reads it: the checkpoint fall plays, not the
// first fall from the sky.
TEST_F(Level1AsPlayed, ALevelSelectionLoadPlaysTheCheckpointFall) {
    const Scenario entry = Play("0.5 click MenuButton\n1.5 click Entry 4\n", 4);
    EXPECT_TRUE(Has(entry.run.out, R"("object":"Character","parameter":"StartCheckpointFall")")) << entry.run.out;
    EXPECT_FALSE(Has(entry.run.out, R"("parameter":"StartFall")"));
    EXPECT_FALSE(Has(entry.run.out, R"("clip":"CameraDescend")"));
    const Scenario fresh = Play("0.5 click StartButton\n", 4);
    EXPECT_TRUE(Has(fresh.run.out, R"("object":"Character","parameter":"StartFall")")) << "a new game falls from the sky";
}

// A rail above the shaft's west side keeps him on the raised lift: a step
// west once walked him off it, down to a floor he could not climb back from.
TEST_F(Level1AsPlayed, SteppingWestOffTheRaisedLiftIsStoppedByItsRail) {
    std::string toTheTop;
    for (const std::string& line : Lines(ReadText(FixturePath("app/village/puzzle7.txt"))))
        if (!line.starts_with("14.5")) toTheTop += line + "\n";  // stays on the lift instead of climbing on
    const Scenario s = Play(toTheTop + "14.3 hold LeftArrow 1\n", 16, 15.8);
    const Dump dump(s.dump);
    EXPECT_GT(dump.X("Character"), 165.5f) << "still over the lift";
    EXPECT_GT(dump.Object("Character")->Find("position")->items[1].number, 7.0) << "and up with it";
}

// The lift follows its clip by game time and the physics clock: each pause
// and resume once set the two a frame further apart, until the lift, as it
// started, leapt ahead of its clip and threw him high out of the mine.
TEST_F(Level1AsPlayed, PausingBeforeTheLiftRideLeavesHimStandingOnIt) {
    std::string pausing;
    for (int press = 0; press < 16; ++press) pausing += std::to_string(2.0 + 0.2 * press) + " key Escape\n";
    const Scenario s = Play(pausing + ReadText(FixturePath("app/village/puzzle7.txt")), 12.1, 12.0);
    const Dump dump(s.dump);
    const double feet = dump.Object("Character")->Find("position")->items[1].number - 1.15;
    const double lift = dump.Object("Puzzle7/Lift")->Find("position")->items[1].number + 0.25;
    EXPECT_GT(lift, 1.0) << "the lift is rising";
    EXPECT_NEAR(feet, lift, 0.1) << "he rides it";
}

// The girl's arrow leaves the ragdoll with the arrow in it, not the plain one.
TEST_F(Level1AsPlayed, TheArrowDeathLeavesTheRagdollWithTheArrow) {
    const Scenario s = Play("0.5 click MenuButton\n1.5 click Entry 9\n6.0 down RightButton\n", 14.5);
    EXPECT_TRUE(Has(s.run.out, "ragdoll 'PlayerRagdollWithArrow' spawned")) << s.run.out;
}

}  // namespace
}  // namespace lumivar
