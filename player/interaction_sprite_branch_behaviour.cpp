/*
 * Lets the character take the branch. Return in range and a tap both lead to Branch(), which
 * updates the inventory, records the checkpoint and removes the branch from the world.
 */
#include "player/interaction_sprite_branch_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteBranchBehaviour::Describe(TypeInfo<InteractionSpriteBranchBehaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteBranchBehaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteBranchBehaviour::interactionIconManager);
    t.Field("puzzleItem", &InteractionSpriteBranchBehaviour::puzzleItem);
    t.Operation("Branch", &InteractionSpriteBranchBehaviour::Branch);
}

void InteractionSpriteBranchBehaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) Branch();
}

void InteractionSpriteBranchBehaviour::OnTap() { Branch(); }

void InteractionSpriteBranchBehaviour::Branch() {
    playerInteractionManager->PickUpBranch();
    RecordLevel2Checkpoint(GetGame(), kCheckpoint);
    // The interactable is not destroyed here, so Branch() can run again when puzzleItem is already
    // gone.
    DestroyPuzzleItem(GetGame(), puzzleItem);
}

}  // namespace lumivar
