/*
 * Lets the character pick up the generator. A tap or Return in range runs Generator(), which
 * informs the inventory before it clears the item and the interactable away; no checkpoint is
 * recorded.
 */
#include "player/interaction_sprite_generator_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteGeneratorBehaviour::Describe(TypeInfo<InteractionSpriteGeneratorBehaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteGeneratorBehaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteGeneratorBehaviour::interactionIconManager);
    t.Field("puzzleItem", &InteractionSpriteGeneratorBehaviour::puzzleItem);
    t.Operation("Generator", &InteractionSpriteGeneratorBehaviour::Generator);
}

void InteractionSpriteGeneratorBehaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) Generator();
}

void InteractionSpriteGeneratorBehaviour::OnTap() { Generator(); }

void InteractionSpriteGeneratorBehaviour::Generator() {
    playerInteractionManager->PickUpGenerator();
    // The item is a reference of its own, so destroying the interactable does not stand in for
    // this call.
    DestroyPuzzleItem(GetGame(), puzzleItem);
    DestroyInteractable(*this);
}

}  // namespace lumivar
