/*
 * Offers two ways to take the sword, Return within range or a tap, and both end in SwordPick.
 */
#include "player/sword_pick_up.h"

#include "player/interaction_input.h"

namespace lumivar {

void SwordPickUp::Describe(TypeInfo<SwordPickUp>& t) {
    t.Field("playerInteractionManager", &SwordPickUp::playerInteractionManager);
    t.Field("interactionIconManager", &SwordPickUp::interactionIconManager);
    t.Field("puzzleItem", &SwordPickUp::puzzleItem);
    t.Operation("SwordPick", &SwordPickUp::SwordPick);
}

void SwordPickUp::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) SwordPick();
}

void SwordPickUp::OnTap() { SwordPick(); }

void SwordPickUp::SwordPick() {
    playerInteractionManager->PickUpSword();
    DestroyPuzzleItem(GetGame(), puzzleItem);
    // Comes last because it is handed this very component, whose fields the two calls before it
    // still use.
    DestroyInteractable(*this);
}

}  // namespace lumivar
