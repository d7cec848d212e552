/*
 * Reports a "Player"-tagged collider entering the zone as a death; the manager ignores repeats
 * while one is under way.
 */
#include "player/environment_death_trigger.h"

#include "player/death_manager.h"

namespace lumivar {

void EnvironmentDeathTrigger::Describe(TypeInfo<EnvironmentDeathTrigger>& t) {
    t.Field("deathManager", &EnvironmentDeathTrigger::deathManager);
}

void EnvironmentDeathTrigger::OnTriggerEnter(const Collision& other) {
    if (other.CompareTag("Player")) deathManager->OnDeath();
}

}  // namespace lumivar
