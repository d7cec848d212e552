#pragma once

#include "platform/core/game.h"

namespace lumivar {

class CheckpointManager;

// On each Level 1 checkpoint object "Light_Butterfly_2" .. "_11": the
// character walking in raises the checkpoint state and records it.
class NextCheckpointBehaviour : public Behaviour {
public:
    Ref<CheckpointManager> checkpointManager;  // found by the tag "CheckpointManager" on creation

    static void Describe(TypeInfo<NextCheckpointBehaviour>& t);

    void OnCreate() override;
    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
