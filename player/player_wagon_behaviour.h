#pragma once

#include "platform/core/game.h"

namespace lumivar {

class PlayerController;

// Gives the character his own movement back after the mine wagon's fall,
// from an event of his fall animation.
class PlayerWagonBehaviour : public Behaviour {
public:
    static void Describe(TypeInfo<PlayerWagonBehaviour>& t);

    // Enables the PlayerController of this object.
    void EnablePlayerMovement();
};

// Gives control back after the miner's scene, from an animation event, and
// lets the character go from the rig that carried him.
class PlayerAfterPuzzle3Behaviour : public Behaviour {
public:
    Ref<PlayerController> playerController;  // scene-set

    static void Describe(TypeInfo<PlayerAfterPuzzle3Behaviour>& t);

    // Enables playerController and detaches this object, keeping its world place.
    void EnablePlayer();
};

}  // namespace lumivar
