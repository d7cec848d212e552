#include "levels/mine/crystal2_behaviour.h"

#include "levels/mine/crystal_behaviour.h"
#include "levels/mine/elevator_behaviour.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

void Crystal2Behaviour::Describe(TypeInfo<Crystal2Behaviour>& t) {
    t.Field("interactionManager", &Crystal2Behaviour::interactionManager);
    t.Field("wagonDragSound", &Crystal2Behaviour::wagonDragSound);
    t.Field("wagonIncline", &Crystal2Behaviour::wagonIncline);
    t.Field("playerDrop", &Crystal2Behaviour::playerDrop);
    t.Field("elevatorBehaviour", &Crystal2Behaviour::elevatorBehaviour);
    t.Field("cameraAnimation", &Crystal2Behaviour::cameraAnimation);
    t.Field("miner", &Crystal2Behaviour::miner);
    t.Field("deadMiner", &Crystal2Behaviour::deadMiner);
    t.Field("hellPlant", &Crystal2Behaviour::hellPlant);
    t.Field("generator", &Crystal2Behaviour::generator);
}

void Crystal2Behaviour::OnFirstFrame() {
    if (AnimationPlayer* own = GetComponent<AnimationPlayer>()) crystalAnimation = own->SelfRef<AnimationPlayer>();
}

// Only the second wagon, which is the one it lets go of.
void Crystal2Behaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Wagon") || other.object.Get() != interactionManager->crystalWagon2.Get()) return;

    crystalAnimation->Play();
    interactionManager->ReleaseSecondCrystalWagon();
    elevatorBehaviour->generatorActive = true;

    wagonDragSound->Stop();
    wagonIncline->Play();
    generator->Play();

    StartSequence("PlayerDropSound", PlayerDropSound(playerDrop));
    StartSequence("RevertCameraFOV", RevertCameraFOV());
}

Sequence Crystal2Behaviour::RevertCameraFOV() {
    co_await WaitSeconds{2.0};
    cameraAnimation->Play("Level 2 Puzzle 3 Return FOV");
    // Counted from the end of the first wait, so the miner is swapped 4 s after the wagon's
    // arrival, not 2.
    co_await WaitSeconds{2.0};
    miner->SetActive(false);
    deadMiner->SetActive(true);
    hellPlant->SetActive(true);
}

}  // namespace lumivar
