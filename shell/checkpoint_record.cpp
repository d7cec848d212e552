/*
 * Turns a checkpoint number into two stored preferences, one that keeps its maximum and one that
 * is overwritten each time.
 */
#include "shell/checkpoint_record.h"

#include "platform/system/preference_store.h"
#include "platform/system/system_module.h"
#include "shell/save_keys.h"

namespace lumivar {

void RecordReachedCheckpoint(PreferenceStore& preferences, int checkpoint) {
    // Checkpoint 9 gives 11 here and 10 for the continue value; a stored 13 would stay 13.
    const int unlocked = checkpoint + 2;
    if (preferences.GetInt(save_keys::kUnlockedCheckpoints, 0) < unlocked)
        preferences.SetInt(save_keys::kUnlockedCheckpoints, unlocked);

    preferences.SetInt(save_keys::kContinue, checkpoint + 1);
}

void RecordReachedCheckpoint(Game& game, int checkpoint) { RecordReachedCheckpoint(System(game).Preferences(), checkpoint); }

}  // namespace lumivar
