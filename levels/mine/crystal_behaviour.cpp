#include "levels/mine/crystal_behaviour.h"

#include "player/player_interaction_manager.h"

namespace lumivar {

void CrystalBehaviour::Describe(TypeInfo<CrystalBehaviour>& t) {
    t.Field("interactionManager", &CrystalBehaviour::interactionManager);
    t.Field("wagonDragSound", &CrystalBehaviour::wagonDragSound);
    t.Field("wagonIncline", &CrystalBehaviour::wagonIncline);
    t.Field("playerDrop", &CrystalBehaviour::playerDrop);
}

void CrystalBehaviour::OnFirstFrame() {
    if (AnimationPlayer* own = GetComponent<AnimationPlayer>()) crystalAnimation = own->SelfRef<AnimationPlayer>();
}

// Only the first wagon: the second, pulled back here, would let go of the
// first instead of itself and be carried on stuck to him.
void CrystalBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Wagon") || other.object.Get() != interactionManager->crystalWagon.Get()) return;

    crystalAnimation->Play();
    interactionManager->ReleaseCrystalWagon();
    wagonDragSound->Stop();
    wagonIncline->Play();
    StartSequence("PlayerDropSound", PlayerDropSound(playerDrop));
}

// Takes the reference by value so that the sequence holds its own copy across the wait, and as a
// free function it serves either crystal's behaviour.
Sequence PlayerDropSound(Ref<AudioSource> playerDrop) {
    co_await WaitSeconds{CrystalBehaviour::kDropSoundDelay};
    playerDrop->Play();
}

}  // namespace lumivar
