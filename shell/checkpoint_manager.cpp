/*
 * Keeps one checkpoint number alive across scene loads and turns it into a player position.
 * OnCreate lets the first instance survive and discards later copies. AssignCheckpoints looks up
 * the location objects by name, and the progress methods change the number. MovePlayerToCheckpoint
 * then uses both, so the locations have to be assigned in the current scene before it runs for
 * states 2 to 11.
 */
#include "shell/checkpoint_manager.h"

#include <string>

#include "player/player_manager.h"

namespace lumivar {

void CheckpointManager::Describe(TypeInfo<CheckpointManager>& t) {
    t.Field("checkpointState", &CheckpointManager::checkpointState);
    t.Field("checkpointLocations", &CheckpointManager::checkpointLocations);
    t.Operation("AssignCheckpoints", &CheckpointManager::AssignCheckpoints);
    t.Operation("ProgressToNextCheckpoint", &CheckpointManager::ProgressToNextCheckpoint);
    t.Operation("ResetCheckpointProgress", &CheckpointManager::ResetCheckpointProgress);
    t.Operation("MovePlayerToCheckpoint", &CheckpointManager::MovePlayerToCheckpoint);
}

void CheckpointManager::OnCreate() {
    if (!checkpointManagerInstance(GetGame())) {
        GetGame().KeepAcrossLoads(Object());
        checkpointManagerInstance(GetGame()) = SelfRef<CheckpointManager>();
        return;
    }
    // Scene 0 was loaded again: the survivor keeps the state. Deactivated at
    // once so no lookup by tag can find the copy before it is gone.
    Object().SetActive(false);
    GetGame().Destroy(Object());
}

void CheckpointManager::OnDestroy() {
    // A discarded copy is destroyed too, so the comparison keeps it from clearing the survivor's
    // reference.
    if (checkpointManagerInstance(GetGame()).Get() == this) checkpointManagerInstance(GetGame()).Reset();
}

std::string CheckpointManager::LocationName(int state) { return "Light_Butterfly_" + std::to_string(state); }

void CheckpointManager::AssignCheckpoints() {
    // All ten entries are emptied first, so a location that is not found stays empty and does not
    // keep a reference from an earlier scene.
    checkpointLocations.assign(kLocationCount, Ref<SceneObject>());
    for (int k = 0; k < kLocationCount; ++k) {
        if (SceneObject* location = GetGame().Find(LocationName(k + kFirstLocationState)))
            checkpointLocations[k] = location->SelfRef();
    }
}

void CheckpointManager::ProgressToNextCheckpoint() { ++checkpointState; }

void CheckpointManager::ProgressToNextCheckpointWithName(const SceneObject& checkpointTrigger) {
    for (int state = kFirstLocationState; state <= kLastLocationState; ++state) {
        if (checkpointTrigger.Name() != LocationName(state)) continue;
        // Progress only rises here: touching "Light_Butterfly_4" at state 6 leaves it at 6, while
        // at state 2 it jumps straight to 4.
        if (checkpointState < state) checkpointState = state;
        return;
    }
}

void CheckpointManager::ResetCheckpointProgress() { checkpointState = 0; }

void CheckpointManager::MovePlayerToCheckpoint() {
    const bool placesAtLocation = checkpointState >= kFirstLocationState && checkpointState <= kLastLocationState;
    // Leaves before the player lookup, so a state with nothing to place, such as 0, does not throw
    // when no player is active.
    if (checkpointState != 1 && !placesAtLocation) return;

    SceneObject* player = GetGame().FindWithTag("Player");
    if (player == nullptr) throw MissingReference("no active object tagged \"Player\"");

    if (checkpointState == 1) {
        PlayerManager* choreography = player->GetComponent<PlayerManager>();
        if (choreography == nullptr) throw MissingReference("the \"Player\" object has no PlayerManager");
        choreography->ActivateFirstLumivarLight();
        return;
    }
    // State 5 gives entry 3, which holds "Light_Butterfly_5". The size is checked because the list
    // is a registered field and need not have ten entries.
    const size_t entry = static_cast<size_t>(checkpointState - kFirstLocationState);
    if (entry >= checkpointLocations.size()) throw MissingReference("no checkpoint location " + std::to_string(entry));
    const Ref<SceneObject>& location = checkpointLocations[entry];
    player->GetTransform().SetPosition(location->GetTransform().Position());
}

}  // namespace lumivar
