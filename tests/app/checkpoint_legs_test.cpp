#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/whole_game_runs.h"

namespace lumivar {
namespace {

using namespace testing_app;

// One start of the menu's level selection, played to the next checkpoint.
struct Leg {
    int entry;                          // level-selection entry: checkpoint number entry - 1
    const char* script;                 // under tests/fixtures/
    double seconds;
    std::vector<std::string> reached;   // trace fragments, in this order, that show the next checkpoint
    std::vector<int> scenes;            // every scene load of the run, in order
    int deaths = 0;                     // a death leg dies once and plays on from the respawn
};

void PrintTo(const Leg& leg, std::ostream* out) { *out << "entry " << leg.entry << ", " << leg.script; }


// The slide of Level 3, between the barricade and the stone's release.
const std::string kSlideStart = R"("object":"Character","parameter":"SlopeStart")";
const std::string kSlideEnd = R"("object":"Character","parameter":"SlopeFinish")";

// Every checkpoint unlocked; each script starts with the level selection.
const Leg kLegs[] = {
    {0, "checkpoints/entry_00.txt", 15, {PrefWrite("Continue", 0), PrefWrite("Continue", 1)}, {0}},
    {1, "checkpoints/entry_01.txt", 14, {PrefWrite("Continue", 1), PrefWrite("Continue", 2)}, {0}},
    {2, "checkpoints/entry_02.txt", 23, {PrefWrite("Continue", 2), PrefWrite("Continue", 3)}, {0}},
    {3, "checkpoints/entry_03.txt", 14, {PrefWrite("Continue", 3), PrefWrite("Continue", 4)}, {0}},
    {4, "checkpoints/entry_04.txt", 10, {PrefWrite("Continue", 4), PrefWrite("Continue", 5)}, {0}},
    {5, "checkpoints/entry_05.txt", 16, {PrefWrite("Continue", 5), PrefWrite("Continue", 6)}, {0}},
    {6, "app/village/through_the_village.txt", 27, {PrefWrite("Continue", 6), PrefWrite("Continue", 7)}, {0}},
    {7, "checkpoints/entry_07.txt", 12, {PrefWrite("Continue", 7), PrefWrite("Continue", 8)}, {0}},
    {8, "checkpoints/entry_08.txt", 15, {PrefWrite("Continue", 8), PrefWrite("Continue", 9)}, {0}},
    {9, "app/village/ambush_survived.txt", 20, {PrefWrite("Continue", 9), PrefWrite("Continue", 10)}, {0}},
    {10, "app/village/puzzle7.txt", 25, {PrefWrite("Continue", 10), PrefWrite("Level 2 Checkpoint", 0)}, {0, 1}},
    {11, "app/level2/ride.txt", 30, {PrefWrite("Continue", 11), PrefWrite("Continue", 12), PrefWrite("Level 2 Checkpoint", 1)}, {0, 1}},
    {12, "checkpoints/entry_12.txt", 12, {PrefWrite("Continue", 12), PrefWrite("Continue", 13), PrefWrite("Level 2 Checkpoint", 2)}, {0, 1}},
    {13, "checkpoints/entry_13.txt", 14, {PrefWrite("Continue", 13), PrefWrite("Continue", 14), PrefWrite("Level 2 Checkpoint", 3)}, {0, 1}},
    {14, "checkpoints/entry_14.txt", 12.5, {PrefWrite("Continue", 14), PrefWrite("Continue", 15), PrefWrite("Level 2 Checkpoint", 4)}, {0, 1}},
    {15, "checkpoints/entry_15.txt", 20, {PrefWrite("Continue", 15), PrefWrite("Continue", 16), PrefWrite("Level 2 Checkpoint", 5)}, {0, 1}},
    {16, "app/level2/hell_entrance.txt", 30, {PrefWrite("Continue", 16), PrefWrite("Level 3 Checkpoint", 0)}, {0, 1, 2}},
    {17, "checkpoints/entry_17.txt", 10, {PrefWrite("Continue", 17), PrefWrite("Level 3 Checkpoint", 1), PrefWrite("Continue", 18)}, {0, 2}},
    {18, "checkpoints/entry_18.txt", 32, {PrefWrite("Continue", 18), PrefWrite("Level 3 Checkpoint", 2), PrefWrite("Continue", 19)}, {0, 2}},
    // Past the barricade down the slide, the stones rolling after him, into the stone's release.
    {19, "checkpoints/entry_19.txt", 12, {PrefWrite("Continue", 19), PrefWrite("Level 3 Checkpoint", 3), kSlideStart, kSlideEnd,
                                         PrefWrite("Continue", 20)}, {0, 2}},
    // On past the frozen stone, over the pass's seam, into the boss's rise (key 4 once more).
    {20, "checkpoints/entry_20.txt", 20, {PrefWrite("Continue", 20), kSlideStart, kSlideEnd, PrefWrite("Level 3 Checkpoint", 4), PrefWrite("Continue", 21),
                                         PrefWrite("Level 3 Checkpoint", 4)}, {0, 2}},
    {21, "checkpoints/entry_21.txt", 20, {PrefWrite("Continue", 21), PrefWrite("Level 3 Checkpoint", 5), PrefWrite("Continue", 22)}, {0, 2}},
    {22, "checkpoints/entry_22.txt", 26, {PrefWrite("Continue", 22), PrefWrite("Continue", 23)}, {0, 2, 3}},
    {23, "checkpoints/entry_23.txt", 26, {PrefWrite("Continue", 23)}, {0, 3, 0}},

    // The respawns after a death: the reload starts at the same respawn point, which plays on.
    {12, "checkpoints/death_entry_12.txt", 15, {R"("event":"death")", PrefWrite("Continue", 13)}, {0, 1, 1}, 1},
    {13, "checkpoints/death_entry_13.txt", 22, {R"("event":"death")", PrefWrite("Continue", 14)}, {0, 1, 1}, 1},
    {14, "checkpoints/death_entry_14.txt", 19, {R"("event":"death")", PrefWrite("Continue", 15)}, {0, 1, 1}, 1},
    {15, "checkpoints/death_entry_15.txt", 30, {R"("event":"death")", PrefWrite("Continue", 16)}, {0, 1, 1}, 1},
    {21, "checkpoints/death_entry_21.txt", 31, {R"("event":"death")", PrefWrite("Continue", 22)}, {0, 2, 2}, 1},
};

class CheckpointLeg : public ::testing::TestWithParam<Leg> {};

// The leg plays to the next checkpoint (after its one death, if it has
// one) with no fault in the log, at 30, 60 and 144 frames a second and
// under five seeds of frame jitter; two runs at 60 write the same trace.
TEST_P(CheckpointLeg, PlaysToTheNextCheckpointAtEveryFrameRateAndTheSameEachTime) {
    const Leg& leg = GetParam();
    LumivarProcess lumivar;
    std::string first;
    for (const Pace pace : {Pace(60), Pace(30), Pace(144), Pace(60), Pace::Jittered(1), Pace::Jittered(2),
                            Pace::Jittered(3), Pace::Jittered(4), Pace::Jittered(5)}) {
        const int fps = pace.fps;
        SCOPED_TRACE(pace.Name());
        const PlayedRun played = PlayScript(lumivar, FixturePath(leg.script), leg.seconds, pace, 24);
        ASSERT_EQ(played.run.status, 0) << played.run.err;
        EXPECT_TRUE(InOrder(played.Trace(), leg.reached)) << played.Trace();
        EXPECT_EQ(SceneLoads(played.Trace()), leg.scenes);
        EXPECT_EQ(Count(played.Trace(), R"("event":"death")"), leg.deaths);
        EXPECT_EQ(FaultLines(played.Trace()), std::vector<std::string>{});
        if (fps == 60 && first.empty()) {
            first = played.Trace();
        } else if (fps == 60) {
            EXPECT_EQ(played.Trace(), first) << "the same seed and frame rate give the same run";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LevelSelection, CheckpointLeg, ::testing::ValuesIn(kLegs),
                         [](const ::testing::TestParamInfo<Leg>& info) {
                             const bool death = std::string(info.param.script).find("death_") != std::string::npos;
                             return (death ? "DeathAtEntry" : "Entry") + std::to_string(info.param.entry);
                         });

}  // namespace
}  // namespace lumivar
