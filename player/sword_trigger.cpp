/*
 * Four small switches, registered by name so that they can be called as operations, each change
 * one setting on an object the scene assigned. The class keeps no state of its own, and every call
 * goes straight to its target, which must therefore be set beforehand.
 */
#include "player/sword_trigger.h"

#include "creatures/boss_trigger.h"
#include "player/player_controller.h"

namespace lumivar {

void SwordTrigger::Describe(TypeInfo<SwordTrigger>& t) {
    t.Field("swordCollider", &SwordTrigger::swordCollider);
    t.Field("bossTrigger", &SwordTrigger::bossTrigger);
    t.Field("playerController", &SwordTrigger::playerController);
    t.Operation("EnableSwordTrigger", &SwordTrigger::EnableSwordTrigger);
    t.Operation("DisableSwordTrigger", &SwordTrigger::DisableSwordTrigger);
    t.Operation("StopPuzzle6ShockWave", &SwordTrigger::StopPuzzle6ShockWave);
    t.Operation("EnablePlayerController", &SwordTrigger::EnablePlayerController);
}

void SwordTrigger::EnableSwordTrigger() { swordCollider->SetEnabled(true); }

void SwordTrigger::DisableSwordTrigger() { swordCollider->SetEnabled(false); }

// Clears the flag only; control comes back through EnablePlayerController, a separate call.
void SwordTrigger::StopPuzzle6ShockWave() { bossTrigger->throwPlayer = false; }

void SwordTrigger::EnablePlayerController() { playerController->SetEnabled(true); }

}  // namespace lumivar
