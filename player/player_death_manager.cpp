/*
 * Kills the character when he touches a "Death" object, whether as a trigger or as a solid
 * contact. Both callbacks lead to TouchedDeath, which stops the fight loop and starts the delayed
 * call to the death manager.
 */
#include "player/player_death_manager.h"

#include "player/death_manager.h"
#include "shell/music_manager.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void PlayerDeathManager::Describe(TypeInfo<PlayerDeathManager>& t) {
    t.Field("deathManager", &PlayerDeathManager::deathManager);
}

void PlayerDeathManager::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    // Needs musicManager from the line above, so the lookup must come first.
    fightLoop = musicManager->Slot(kFightLoopSlot);
}

void PlayerDeathManager::OnTriggerEnter(const Collision& other) {
    if (other.CompareTag("Death")) TouchedDeath();
}

void PlayerDeathManager::OnContactBegin(const Collision& other) {
    if (other.CompareTag("Death")) TouchedDeath();
}

void PlayerDeathManager::TouchedDeath() {
    fightLoop->Stop();
    StartSequence("Die", Die());
}

Sequence PlayerDeathManager::Die() {
    co_await WaitSeconds{kDeathDelaySeconds};
    deathManager->OnDeath();
}

}  // namespace lumivar
