/*
 * Plays scripted sessions of the village, the garden ambush and the puzzle that leads into Level 2
 * through the real program, one run for each script. A run leaves two kinds of evidence: the trace
 * on its output, searched as plain text for what happened and in which order, and a JSON dump of
 * the scene, read for where things stood at one moment. The tests therefore check the exit status
 * first, then the trace, then the dump. Expected times, positions and checkpoint numbers belong to
 * the fixture scripts and the scene, so a change to either can move them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"
#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;

// Must end in a slash, because script names are appended to it as they are.
const std::string kScripts = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/village/";

// Plays `script` on the shipped scene 0 with every Level 1 checkpoint
// unlocked, dumping the scene just before the end.
Scenario Play(LumivarProcess& lumivar, const std::string& script, double seconds) {
    // The dump time follows from the length: a 27 s run is dumped at 26.5 s. What happens in the
    // last half second is still in the trace but not in the dump, so a script needs its final
    // state settled by then.
    return PlayScenario(lumivar, kScripts + script, seconds, seconds - 0.5, 11);
}

TEST(VillageScenario, FromTheForestThroughTheVillageAndOutOfTheExitGateWithoutADeath) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "through_the_village.txt", 27);
    // Checked before anything else, since the trace and dump of a failed run prove nothing; the
    // program's error output is shown on failure.
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_FALSE(Has(trace, R"("event":"death")"));
    // Only the presence of each step is checked here, not the order. The "step puddle" fragment
    // leaves its closing quote out on purpose of matching by prefix, so it accepts any clip whose
    // name begins that way.
    for (const char* step : {R"("object":"Character","parameter":"VillageGate")",
                             R"("object":"SmallGirl","parameter":"Point")",
                             R"("object":"Hayseed","parameter":"SeePlayer")",
                             R"("object":"Character","parameter":"VillageGateFinish")",
                             R"("object":"HatchOpen","clip":"hatch open")",
                             R"("object":"Character","clip":"step puddle)",
                             R"("object":"Character","parameter":"BreakLock")",
                             R"("object":"Pliers","clip":"pliers splash")",
                             R"("object":"VillageRain","parameter":"StopRain")"})
        EXPECT_TRUE(Has(trace, step)) << step;

    const Dump dump(s.dump);
    // The state counts like the butterflies: 10 goes with Light_Butterfly_10, while the stored
    // "Continue" value is one lower.
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 10);
    // One unit of slack, so he may stop just left of the butterfly.
    EXPECT_GT(dump.X("Character"), dump.X("Light_Butterfly_10") - 1.0f);
    // A null object is absent from the dump under that path, which is stronger than the inactive
    // state checked for the rain and the creature below.
    EXPECT_EQ(dump.Object("ChainLock"), nullptr) << "lock and pliers are gone";
    EXPECT_EQ(dump.Object("Character/Pliers"), nullptr);
    EXPECT_FALSE(dump.Active("VillageRain"));
    EXPECT_FALSE(dump.Active("VillageHellCreature"));
    EXPECT_EQ(dump.Object("VillageGround")->Find("tag")->string, "Rainy");
}

TEST(VillageScenario, AGameResumedAtTheVillageCheckpointFindsTheVillageSetUp) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "resume_in_the_village.txt", 12);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    // The fragment names no object, so the parameter must not be set on anything at all. Together
    // with the closed gates it shows that the village is set up without playing the entrance
    // again.
    EXPECT_FALSE(Has(s.run.out, R"("parameter":"VillageGate")")) << "the entrance is disarmed";
    EXPECT_TRUE(Has(s.run.out, R"("object":"VillageGate","parameter":"CloseGates")"));

    const Dump dump(s.dump);
    EXPECT_FALSE(dump.Active("Peasants"));
    // The hayseed leaves with the peasants at the entrance, and his digging with him.
    const JsonValue* hayseed = dump.Object("Peasants/Hayseed");
    ASSERT_NE(hayseed, nullptr);
    // Read from the hierarchy state because he is a child of "Peasants": switching the parent off
    // is enough to take him out of the scene.
    EXPECT_FALSE(hayseed->Find("activeInHierarchy")->boolean);
    EXPECT_TRUE(dump.Active("Puzzle4Rake"));
    EXPECT_TRUE(dump.Active("VillageRain"));
    EXPECT_EQ(dump.Object("VillageGround")->Find("tag")->string, "Rainy");
    // The entrance counts as already fired, so walking back into it must not start the arrival a
    // second time.
    EXPECT_TRUE(dump.Field("VillageGate", "VillageEntranceTrigger", "triggered").boolean);
    EXPECT_GT(dump.X("Character"), dump.X("Light_Butterfly_8"));
}

// The reload after a death past the window starts him at Light_Butterfly_9,
// beyond the village checkpoint's start: the village is set up there too.
TEST(VillageScenario, ADeathPastTheWindowReloadsIntoTheVillageAsHeLeftIt) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "rake_death_past_the_window.txt", 16);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    // The first death in the trace; the comparisons below use its offset as the dividing line
    // between before and after.
    const size_t death = trace.find(R"("event":"death")");
    ASSERT_NE(death, std::string::npos);
    // A fragment that is missing gives npos, the largest size_t, so these comparisons fail for an
    // absent event as well as for a late one.
    EXPECT_LT(trace.find(R"("object":"Puzzle4Rake","clip":"RakeSwing")"), death);
    EXPECT_LT(trace.find(R"("key":"Continue","value":8)"), death) << "Light_Butterfly_9 reached first";

    const Dump dump(s.dump);
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 9);
    // Within one unit of the butterfly, so the dump shows him at his restart place and not where
    // the rake hit him.
    EXPECT_NEAR(dump.X("Character"), dump.X("Light_Butterfly_9"), 1.0f);
    EXPECT_TRUE(dump.Active("VillageRain"));
    EXPECT_TRUE(dump.Active("Puzzle4Rake"));
    EXPECT_FALSE(dump.Active("Peasants"));
    EXPECT_EQ(dump.Object("VillageGround")->Find("tag")->string, "Rainy");
    EXPECT_TRUE(dump.Field("VillageGate", "VillageEntranceTrigger", "triggered").boolean);
}

// A running jump spans far; the village's one-shot triggers reach up to its
// height, so a jump at any of them still plays what it starts.
TEST(VillageScenario, AJumpDoesNotCarryHimOverTheVillagesSetPieces) {
    // One row for each trigger jumped at; the run length differs because the triggers lie at
    // different distances into their scripts.
    struct Case {
        const char* script;
        double seconds;
        const char* started;  // what the trigger he jumped at starts
    };
    const Case kCases[] = {
        {"jump_over_the_gate_trigger.txt", 17, R"("object":"Character","parameter":"VillageGateFinish")"},
        {"jump_over_the_hatch_trigger.txt", 12, R"("object":"Hatch","clip":"HatchDrop")"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.script);
        // A new process object for each row, so that no row builds on the one before it.
        LumivarProcess lumivar;
        const Scenario s = Play(lumivar, c.script, c.seconds);
        ASSERT_EQ(s.run.status, 0) << s.run.err;
        const size_t jump = s.run.out.find(R"("object":"Character","parameter":"JumpSide")");
        // Without this stop, npos would become the start of the next search, which would then fail
        // and put the blame on the trigger instead of on the missing jump.
        ASSERT_NE(jump, std::string::npos);
        // Searching from the jump onwards matters: the same event before the jump would say
        // nothing about jumping over the trigger.
        EXPECT_NE(s.run.out.find(c.started, jump), std::string::npos);
        EXPECT_FALSE(Has(s.run.out, R"("event":"death")"));
    }
}

TEST(VillageScenario, TheAmbushIsSurvivedByWaitingWhileTheGirlAims) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "ambush_survived.txt", 21);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_FALSE(Has(trace, R"("event":"death")"));
    EXPECT_TRUE(Has(trace, R"("object":"Character","parameter":"Puzzle6")"));
    EXPECT_TRUE(Has(trace, R"("clip":"Puzzle6CameraIncreaseFOV")"));
    EXPECT_TRUE(Has(trace, R"("object":"Creature","parameter":"Hide")")) << "her arrow hit the creature";
    EXPECT_TRUE(Has(trace, R"("object":"CreatureMoan","clip":"creature moan")"));

    const Dump dump(s.dump);
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 11);
    // Read near the end of the run: by then the girl is no longer able to shoot him, so walking on
    // cannot cost him his life.
    EXPECT_FALSE(dump.Field("GardenGirl", "Puzzle6GirlBehaviour", "canShootPlayer").boolean);
    // The same arrow is looked up by two paths. Missing under its bare name and present under the
    // creature, it has been moved to a new parent and not destroyed.
    EXPECT_EQ(dump.Object("GirlArrow"), nullptr) << "now below the creature";
    EXPECT_NE(dump.Object("GardenRise/Creature/GirlArrow"), nullptr);
}

TEST(VillageScenario, AJumpPressedInTheCreaturesThrowDoesNotCarryHimOverTheExitGate) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "ambush_jump_in_the_throw.txt", 19);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_TRUE(Has(s.run.out, R"("object":"Character","parameter":"Puzzle6")"));
    EXPECT_FALSE(Has(s.run.out, R"("parameter":"JumpUpwards")")) << "the throw holds him";
    // The hatch lies in the village, so its drop in the trace would mean that the throw or the
    // jump had carried him back over the gate.
    EXPECT_FALSE(Has(s.run.out, R"("object":"Hatch","clip":"HatchDrop")")) << "nor is he back in the village";

    const Dump dump(s.dump);
    // The position confirms the trace: he ends to the right of "VillageComplete", on the garden's
    // side.
    EXPECT_GT(dump.X("Character"), dump.X("VillageComplete"));
    EXPECT_TRUE(dump.Active("GardenGirl"));
}

TEST(VillageScenario, AJumpAtTheRiseDoesNotCarryHimOverTheAmbush) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "ambush_jump_over_the_rise.txt", 16);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    const size_t jump = trace.find(R"("object":"Character","parameter":"JumpSide")");
    ASSERT_NE(jump, std::string::npos);
    // The ambush has to start after the jump, which shows that the jump itself ran into it.
    EXPECT_NE(trace.find(R"("object":"Character","parameter":"Puzzle6")", jump), std::string::npos);
    // The stored value is one below the butterfly's number, so 10 stands for Light_Butterfly_11.
    EXPECT_FALSE(Has(trace, R"("key":"Continue","value":10)")) << "not on to Light_Butterfly_11";

    const Dump dump(s.dump);
    EXPECT_TRUE(dump.Active("GardenGirl"));
    // He is still left of the rise at the dump, so the ambush has stopped him short of it.
    EXPECT_LT(dump.X("Character"), dump.X("GardenRise"));
}

TEST(VillageScenario, WalkingOnWhileTheGirlAimsGetsHimShotOnceAndReloadsAtTheCheckpoint) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "ambush_lost.txt", 17);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    const size_t death = trace.find(R"("event":"death")");
    ASSERT_NE(death, std::string::npos);
    // The search resumes one character past the first match; starting at the match itself would
    // find the same death again.
    EXPECT_EQ(trace.find(R"("event":"death")", death + 1), std::string::npos) << "one arrow, one death";
    EXPECT_LT(trace.find(R"("object":"GardenGirl","parameter":"Shoot")"), death);
    // Starting at the death leaves out the load at the beginning of the run, so only a reload can
    // satisfy this.
    EXPECT_NE(trace.find(R"("event":"scene_loaded","t":)", death), std::string::npos) << "the death reloads scene 0";

    const Dump dump(s.dump);
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 10);
    // The girl was active during the ambush, so finding her inactive shows that the reload
    // restored the garden and did not just move him.
    EXPECT_FALSE(dump.Active("GardenGirl")) << "the garden starts afresh";
}

TEST(VillageScenario, Puzzle7TakesHimFromTheGeneratorToTheWagonAndIntoLevel2) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "puzzle7.txt", 25);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    EXPECT_FALSE(Has(trace, R"("event":"death")"));
    // Each search starts where the previous step was found, which turns the list into a check of
    // order. The match itself is not skipped, so two equal neighbours in the list would both match
    // the same event; these steps all differ.
    size_t at = 0;
    // The last fragment ends inside the time, so it accepts any load whose time begins with the
    // digit 2.
    for (const char* step : {R"("object":"FallingGenerator","clip":"GeneratorDrop")",
                             R"("object":"Fall3","clip":"generator falls")",
                             R"("object":"Puzzle7","parameter":"Generator")",
                             R"("object":"Puzzle7","parameter":"Lift")",
                             R"("object":"Character","parameter":"Puzzle7")",
                             R"("object":"Puzzle7","parameter":"Wagon")",
                             R"("object":"Break1","clip":"light breaks 1")",
                             R"("object":"Slot 5","clip":"level 2 loop")",
                             R"("key":"Level 2 Checkpoint","value":0)",
                             R"("event":"scene_loaded","t":2)"}) {
        const size_t found = trace.find(step, at);
        // Ends the test at the first missing step, before npos can be used as a search start.
        ASSERT_NE(found, std::string::npos) << "in order: " << step;
        at = found;
    }
    EXPECT_NE(trace.find(R"("scene":1)", at), std::string::npos);
    // The trace shows the value being written; a second run reading the same store shows that it
    // reached the file. The command prints the value and a newline.
    const RunResult stored = lumivar.Run({"prefs", "get", "Level 2 Checkpoint", "--prefs", s.prefs});
    EXPECT_EQ(stored.out, "0\n");
}

// The lift rides once: jumping off it as it rises strands him below, where
// the open shaft must kill him at once rather than let him fall out of the
// world, and the reload must give the puzzle back from its start.
TEST(VillageScenario, JumpingOffTheRisingLiftDropsHimIntoAShaftThatKillsAndReloadsThePuzzle) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "puzzle7_jump_off_the_lift.txt", 27);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;
    const size_t lift = trace.find(R"("object":"Puzzle7","parameter":"Lift")");
    const size_t death = trace.find(R"("event":"death")");
    ASSERT_NE(lift, std::string::npos);
    ASSERT_NE(death, std::string::npos);
    EXPECT_LT(lift, death);
    // Exactly one death: falling on after it must not kill him again, and the reloaded puzzle must
    // not either.
    EXPECT_EQ(trace.find(R"("event":"death")", death + 1), std::string::npos);

    // The ragdoll takes his place where he died: in the shaft, just below the ground.
    const std::string kSpawned = "ragdoll 'PlayerRagdoll' spawned at (";
    // The spawn point is only available as log text, so it is searched for after the death and the
    // coordinates behind the bracket are parsed by hand.
    const size_t spawned = trace.find(kSpawned, death);
    ASSERT_NE(spawned, std::string::npos);
    const char* at = trace.c_str() + spawned + kSpawned.size();
    char* rest = nullptr;
    // Reading x leaves `rest` on the character after the number; skipping that one separator puts
    // the second call at y, whose leading blanks strtod ignores.
    const double x = std::strtod(at, &rest);
    const double y = std::strtod(rest + 1, nullptr);
    // Allows x from 165.5 to 170.5, the width in which the shaft may catch him.
    EXPECT_NEAR(x, 168.0, 2.5);
    // The lower bound is what proves an early kill: a long fall before dying would put the ragdoll
    // below -4.
    EXPECT_GT(y, -4.0);

    const Dump dump(s.dump);
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 11);
    EXPECT_NEAR(dump.X("Character"), dump.X("Light_Butterfly_11"), 1.0f);
    const JsonValue* generator = dump.Object("FallingGenerator");
    const JsonValue* platform = dump.Object("Puzzle7/Lift");
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(platform, nullptr);
    // Item 1 of a position is its y. The dump holds doubles, so the value is narrowed before the
    // float comparison.
    EXPECT_FLOAT_EQ(static_cast<float>(generator->Find("position")->items[1].number), 6.5f) << "above again";
    EXPECT_LT(platform->Find("position")->items[1].number, 0.0) << "down again";
}

// He runs back through the drop while the generator falls at his height: it
// must still land in its fall trigger and the puzzle must still end.
TEST(VillageScenario, RunningThroughTheFallingGeneratorLeavesItWhereItFallsAndThePuzzleStillEnds) {
    // Runs the program directly instead of through Play, because this test needs two dumps in the
    // middle of the run: one during the fall at 7.25 s and one after the landing at 9.9 s.
    LumivarProcess lumivar;
    const std::string prefs = (lumivar.Home() / "p.json").string();
    const std::string crossing = (lumivar.Home() / "crossing.json").string();
    const std::string landed = (lumivar.Home() / "landed.json").string();
    // Seeds the store with the same 11 that Play passes, and must come before the run that reads
    // it.
    lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "11", "--prefs", prefs});
    const RunResult run = lumivar.Run({"--headless", "--seconds", "27", "--script",
                                       kScripts + "puzzle7_run_through_the_drop.txt", "--trace", "-", "--prefs", prefs,
                                       "--dump", crossing + "@7.25", "--dump", landed + "@9.9"});
    ASSERT_EQ(run.status, 0) << run.err;

    const Dump during(crossing);
    const JsonValue* generator = during.Object("FallingGenerator");
    const JsonValue* character = during.Object("Character");
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(character, nullptr);
    const double generatorY = generator->Find("position")->items[1].number;
    const double characterY = character->Find("position")->items[1].number;
    // These three checks guard the test itself: if he were not beside the falling generator at
    // 7.25 s, the rest would pass without any crossing having taken place.
    EXPECT_LT(std::abs(during.X("Character") - during.X("FallingGenerator")), 0.5f) << "he is in the drop";
    EXPECT_GT(generatorY, 0.6) << "still falling";
    // With the line above this makes a band: for a character at y 1.0 the generator must be
    // between 0.6 and 2.5.
    EXPECT_LT(generatorY, characterY + 1.5) << "at his height";

    const Dump after(landed);
    // An unchanged x means that he did not push it sideways; it needs that place to land in its
    // trigger and start the next step.
    EXPECT_FLOAT_EQ(after.X("FallingGenerator"), 153.0f) << "not shoved off its fall trigger";
    EXPECT_TRUE(after.Active("Generator"));

    const std::string& trace = run.out;
    EXPECT_FALSE(Has(trace, R"("event":"death")"));
    size_t at = 0;
    for (const char* step : {R"("object":"Fall3","clip":"generator falls")",
                             R"("object":"Puzzle7","parameter":"Generator")",
                             R"("object":"Puzzle7","parameter":"Lift")",
                             R"("object":"Character","parameter":"Puzzle7")",
                             R"("object":"Puzzle7","parameter":"Wagon")",
                             R"("key":"Level 2 Checkpoint","value":0)",
                             R"("event":"scene_loaded","t":2)"}) {
        const size_t found = trace.find(step, at);
        ASSERT_NE(found, std::string::npos) << "in order: " << step;
        at = found;
    }
    EXPECT_NE(trace.find(R"("scene":1)", at), std::string::npos);
}

}  // namespace
}  // namespace lumivar
