#pragma once

#include "platform/core/game.h"

namespace lumivar {

class DeathManager;

// Holds the death manager for the boar's hit; it has no operations: the
// kill itself is BoarBehaviour's.
class BoarHitPlayerBehaviour : public Behaviour {
public:
    Ref<DeathManager> deathManager;  // scene-set

    static void Describe(TypeInfo<BoarHitPlayerBehaviour>& t);
};

}  // namespace lumivar
