/*
 * Lets the character pick up the berry. Return, polled in OnFrame, and a tap both end in Berry(),
 * which updates the inventory and then removes the item and the interactable.
 */
#include "player/interaction_sprite_berry_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteBerryBehaviour::Describe(TypeInfo<InteractionSpriteBerryBehaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteBerryBehaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteBerryBehaviour::interactionIconManager);
    t.Field("puzzleItem", &InteractionSpriteBerryBehaviour::puzzleItem);
    t.Operation("Berry", &InteractionSpriteBerryBehaviour::Berry);
}

void InteractionSpriteBerryBehaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) Berry();
}

void InteractionSpriteBerryBehaviour::OnTap() { Berry(); }

void InteractionSpriteBerryBehaviour::Berry() {
    playerInteractionManager->PickUpBerry();
    DestroyPuzzleItem(GetGame(), puzzleItem);
    // Last, because the parent it destroys is the one this sprite itself sits under.
    DestroyInteractable(*this);
}

}  // namespace lumivar
