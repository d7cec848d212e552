/*
 * Checks how RecordReachedCheckpoint updates two saved numbers when a checkpoint is reached. For
 * checkpoint n the continue key becomes n + 1 whatever it held, while the unlocked count becomes n
 * + 2 unless it is already higher. One test seeds the keys, makes a single call and reads them
 * back; the other reads the game's trace to see which writes were made.
 */
#include <gtest/gtest.h>

#include <optional>

#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;

TEST(CheckpointRecord, UnlockedOnlyRisesAndContinueFollowsTheLastRecorder) {
    struct Case {
        const char* what;
        std::optional<int> unlockedBefore;
        std::optional<int> continueBefore;
        int checkpoint;
        int unlockedAfter;
        int continueAfter;
    };
    // Reaching 11 asks for 13 unlocked and continue 12, so a stored 5 rises to 13, a stored 20
    // stays, and a continue of 19 drops to 12.
    const Case cases[] = {
        {"no save keys at all", std::nullopt, std::nullopt, 3, 5, 4},
        {"further than before", 5, 4, 11, 13, 12},
        {"behind the furthest: continue moves back", 20, 19, 11, 20, 12},
        {"equal to checkpoint + 2 stays", 13, 20, 11, 13, 12},
        {"the last checkpoint", 23, 22, 22, 24, 23},
        {"the first Level 1 checkpoint", std::nullopt, 7, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        PreferenceStore& prefs = game.Prefs();
        // A case without a starting value leaves the key absent, which is not the same start as a
        // stored 0.
        if (c.unlockedBefore) prefs.SetInt(save_keys::kUnlockedCheckpoints, *c.unlockedBefore);
        if (c.continueBefore) prefs.SetInt(save_keys::kContinue, *c.continueBefore);

        RecordReachedCheckpoint(prefs, c.checkpoint);

        EXPECT_EQ(prefs.GetInt(save_keys::kUnlockedCheckpoints), c.unlockedAfter);
        EXPECT_EQ(prefs.GetInt(save_keys::kContinue), c.continueAfter);
        EXPECT_FALSE(prefs.HasKey(save_keys::kLevel2Checkpoint)) << "the rule writes no level key";
        EXPECT_FALSE(prefs.HasKey(save_keys::kLevel3Checkpoint));
    }
}

TEST(CheckpointRecord, AnUnchangedUnlockedCountIsNotWrittenAgain) {
    GameRig game;
    game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, 20);
    game.RunFrame(testing::kFrame);  // the trace from here on is the record's
    // The trace only grows, so its length here marks where the output of the call under test
    // begins.
    const size_t before = game.TraceText().size();

    RecordReachedCheckpoint(game.Prefs(), 11);

    const std::string written = game.TraceText().substr(before);
    EXPECT_EQ(written.find("UnlockedCheckpoints"), std::string::npos);
    EXPECT_NE(written.find("\"key\":\"Continue\",\"value\":12"), std::string::npos) << written;
}

}  // namespace
}  // namespace lumivar
