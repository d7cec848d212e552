#pragma once

#include <vector>

#include "platform/core/game.h"

namespace lumivar {

// The scene-surviving holder of the Level 1 checkpoint state, which decides
// where scene 0 places the character after a death. Kept in memory only.
class CheckpointManager : public Behaviour {
public:
    static constexpr int kLocationCount = 10;  // "Light_Butterfly_2" .. "Light_Butterfly_11"
    static constexpr int kFirstLocationState = 2;
    static constexpr int kLastLocationState = 11;

    int checkpointState = 0;  // scene-set; 0 none, 1 the opening's first checkpoint, 2-11 a checkpoint object
    std::vector<Ref<SceneObject>> checkpointLocations =
        std::vector<Ref<SceneObject>>(kLocationCount);  // entry k: "Light_Butterfly_<k + 2>", filled by AssignCheckpoints

    // The surviving instance, one per game; empty until the first manager is
    // created, and again once it is destroyed (the end of a game).
    struct Statics {
        Ref<CheckpointManager> checkpointManagerInstance;
    };
    static Ref<CheckpointManager>& checkpointManagerInstance(Game& game) {
        return game.ClassValues<Statics>().checkpointManagerInstance;
    }

    static void Describe(TypeInfo<CheckpointManager>& t);

    void OnCreate() override;
    void OnDestroy() override;

    // Finds the ten checkpoint objects by name (active ones only).
    void AssignCheckpoints();
    void ProgressToNextCheckpoint();
    // Raises the state to N for an object named exactly "Light_Butterfly_N", N in 2..11.
    void ProgressToNextCheckpointWithName(const SceneObject& checkpointTrigger);
    void ResetCheckpointProgress();
    // State 1 shows the light through the character's PlayerManager; 2-11
    // move the "Player" object onto its checkpoint object; others do nothing.
    void MovePlayerToCheckpoint();

    static std::string LocationName(int state);
};

}  // namespace lumivar
