/*
 * Lets the character pick up the pliers. Either input calls Pliers(), which changes the inventory
 * first and then removes the pliers and their interactable, with no checkpoint recorded.
 */
#include "player/interaction_sprite_pliers_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpritePliersBehaviour::Describe(TypeInfo<InteractionSpritePliersBehaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpritePliersBehaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpritePliersBehaviour::interactionIconManager);
    t.Field("puzzleItem", &InteractionSpritePliersBehaviour::puzzleItem);
    t.Operation("Pliers", &InteractionSpritePliersBehaviour::Pliers);
}

void InteractionSpritePliersBehaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) Pliers();
}

void InteractionSpritePliersBehaviour::OnTap() { Pliers(); }

void InteractionSpritePliersBehaviour::Pliers() {
    playerInteractionManager->PickUpPliers();
    // Tolerates an item that is already gone, whereas playerInteractionManager must be set.
    DestroyPuzzleItem(GetGame(), puzzleItem);
    DestroyInteractable(*this);
}

}  // namespace lumivar
