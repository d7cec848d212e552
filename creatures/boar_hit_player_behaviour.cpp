/*
 * Exposes the deathManager reference to scene data and adds no behaviour of its own.
 */
#include "creatures/boar_hit_player_behaviour.h"

#include "player/death_manager.h"

namespace lumivar {

void BoarHitPlayerBehaviour::Describe(TypeInfo<BoarHitPlayerBehaviour>& t) {
    t.Field("deathManager", &BoarHitPlayerBehaviour::deathManager);
}

}  // namespace lumivar
