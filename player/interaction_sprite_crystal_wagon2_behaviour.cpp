#include "player/interaction_sprite_crystal_wagon2_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteCrystalWagon2Behaviour::Describe(TypeInfo<InteractionSpriteCrystalWagon2Behaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteCrystalWagon2Behaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteCrystalWagon2Behaviour::interactionIconManager);
    t.Field("interactionIcon", &InteractionSpriteCrystalWagon2Behaviour::interactionIcon);
    t.Operation("Wagon2", &InteractionSpriteCrystalWagon2Behaviour::Wagon2);
}

void InteractionSpriteCrystalWagon2Behaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) Wagon2();
}

void InteractionSpriteCrystalWagon2Behaviour::OnTap() { Wagon2(); }

void InteractionSpriteCrystalWagon2Behaviour::Wagon2() {
    if (!playerInteractionManager->CanTakeAWagon()) return;
    playerInteractionManager->CarrySecondCrystalWagon();
    RecordLevel2Checkpoint(GetGame(), kCheckpoint);
    interactionIcon->SetActive(false);
}

}  // namespace lumivar
