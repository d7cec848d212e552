#pragma once

#include "platform/core/game.h"
#include "platform/physics/collider.h"

namespace lumivar {

class BossTrigger;
class PlayerController;

// The targets of the character's sword and shock-wave animation events: the
// swing switches the hit collider (tagged "Sword", which the boss and the
// barricade know) on and off; the end of the boss's throw stops it driving
// the character and gives control back.
class SwordTrigger : public Behaviour {
public:
    Ref<Collider> swordCollider;               // scene-set; the sword's hit collider, tagged "Sword"
    Ref<BossTrigger> bossTrigger;              // scene-set; whose throw StopPuzzle6ShockWave ends
    Ref<PlayerController> playerController;    // scene-set; the character's

    static void Describe(TypeInfo<SwordTrigger>& t);

    void EnableSwordTrigger();
    void DisableSwordTrigger();
    void StopPuzzle6ShockWave();
    void EnablePlayerController();
};

}  // namespace lumivar
