#pragma once

#include "platform/core/game.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"
#include "player/reach_for_object_behaviour.h"

namespace lumivar {

// The torch: the character's hand reaches for it for half a second, then
// the torch is carried (the darkness counter no longer starts) and the
// torch in the world and its interactable are gone. A tap on the icon or
// Return in range starts the reach.
class InteractionSpriteTorchBehaviour : public Behaviour {
public:
    static constexpr double kReachSeconds = 0.5;

    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory
    Ref<InteractionIconManager> interactionIconManager;      // scene-set; the range of this interactable
    Ref<SceneObject> puzzleItem;                             // scene-set; the torch lying in the world
    Ref<SceneObject> reachingHand;                           // scene-set; the hand that reaches
    Ref<ReachForObjectBehaviour> reachForObjectBehaviour;    // scene-set; the reach on that hand

    static void Describe(TypeInfo<InteractionSpriteTorchBehaviour>& t);

    void OnFrame() override;  // Return in range
    void OnTap() override;

    void StartReachForObject();  // starts "ReachForObject"
    Sequence ReachForObject();
};

}  // namespace lumivar
