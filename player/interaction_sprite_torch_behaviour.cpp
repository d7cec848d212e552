/*
 * Plays a timed reach before the torch is taken. Either input starts a sequence that sets the hand
 * reaching, waits, sends the hand back and only then updates the inventory and removes the
 * objects.
 */
#include "player/interaction_sprite_torch_behaviour.h"

#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteTorchBehaviour::Describe(TypeInfo<InteractionSpriteTorchBehaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteTorchBehaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteTorchBehaviour::interactionIconManager);
    t.Field("puzzleItem", &InteractionSpriteTorchBehaviour::puzzleItem);
    t.Field("reachingHand", &InteractionSpriteTorchBehaviour::reachingHand);
    t.Field("reachForObjectBehaviour", &InteractionSpriteTorchBehaviour::reachForObjectBehaviour);
    // The scene's "ReachForObject" is bound to the starter, since the sequence itself has to go
    // through StartSequence.
    t.Operation("ReachForObject", &InteractionSpriteTorchBehaviour::StartReachForObject);
}

void InteractionSpriteTorchBehaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) StartReachForObject();
}

void InteractionSpriteTorchBehaviour::OnTap() { StartReachForObject(); }

void InteractionSpriteTorchBehaviour::StartReachForObject() { StartSequence("ReachForObject", ReachForObject()); }

Sequence InteractionSpriteTorchBehaviour::ReachForObject() {
    ReachForObjectBehaviour& reach = *reachForObjectBehaviour;
    // The hand's direction at the start serves as both the current and the return value, so both
    // must be written before startReaching is set.
    const Vec3 handDirection = reachingHand->GetTransform().Right();
    reach.currentPos = handDirection;
    reach.returnPos = handDirection;
    reach.startReaching = true;
    co_await WaitSeconds{kReachSeconds};

    reachForObjectBehaviour->startReaching = false;
    // Reaching is switched off first so that it does not overlap with the return.
    reachForObjectBehaviour->StartReturnHandToOriginalPos();
    playerInteractionManager->PickUpTorch();
    DestroyPuzzleItem(GetGame(), puzzleItem);
    DestroyInteractable(*this);
}

}  // namespace lumivar
