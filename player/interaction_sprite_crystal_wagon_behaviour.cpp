#include "player/interaction_sprite_crystal_wagon_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteCrystalWagonBehaviour::Describe(TypeInfo<InteractionSpriteCrystalWagonBehaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteCrystalWagonBehaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteCrystalWagonBehaviour::interactionIconManager);
    t.Field("interactionIcon", &InteractionSpriteCrystalWagonBehaviour::interactionIcon);
    t.Operation("Wagon1", &InteractionSpriteCrystalWagonBehaviour::Wagon1);
}

void InteractionSpriteCrystalWagonBehaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) Wagon1();
}

void InteractionSpriteCrystalWagonBehaviour::OnTap() { Wagon1(); }

void InteractionSpriteCrystalWagonBehaviour::Wagon1() {
    if (!playerInteractionManager->CanTakeAWagon()) return;
    playerInteractionManager->CarryCrystalWagon();
    RecordLevel2Checkpoint(GetGame(), kCheckpoint);
    interactionIcon->SetActive(false);
}

}  // namespace lumivar
