#include "shell/next_checkpoint_behaviour.h"

#include "shell/checkpoint_manager.h"
#include "shell/checkpoint_record.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void NextCheckpointBehaviour::Describe(TypeInfo<NextCheckpointBehaviour>&) {}

void NextCheckpointBehaviour::OnCreate() {
    checkpointManager = FindTagged<CheckpointManager>(GetGame(), "CheckpointManager");
}

void NextCheckpointBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;

    checkpointManager->ProgressToNextCheckpointWithName(Object());
    // The state only rises, so walking back through an earlier object
    // re-records the furthest checkpoint reached.
    RecordReachedCheckpoint(GetGame(), checkpointManager->checkpointState - 2);
}

}  // namespace lumivar
