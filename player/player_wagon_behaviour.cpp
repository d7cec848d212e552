/*
 * Two animation-event handlers switch PlayerController back on: one looks for it on its own
 * object, the other uses a scene reference and then leaves its parent.
 */
#include "player/player_wagon_behaviour.h"

#include "player/player_controller.h"

namespace lumivar {

void PlayerWagonBehaviour::Describe(TypeInfo<PlayerWagonBehaviour>& t) {
    t.Operation("EnablePlayerMovement", &PlayerWagonBehaviour::EnablePlayerMovement);
}

void PlayerWagonBehaviour::EnablePlayerMovement() {
    if (PlayerController* controller = GetComponent<PlayerController>()) controller->SetEnabled(true);
}

void PlayerAfterPuzzle3Behaviour::Describe(TypeInfo<PlayerAfterPuzzle3Behaviour>& t) {
    t.Field("playerController", &PlayerAfterPuzzle3Behaviour::playerController);
    t.Operation("EnablePlayer", &PlayerAfterPuzzle3Behaviour::EnablePlayer);
}

void PlayerAfterPuzzle3Behaviour::EnablePlayer() {
    playerController->SetEnabled(true);
    // While still parented, he would keep following the rig's motion.
    GetTransform().SetParent(nullptr, true);
}

}  // namespace lumivar
