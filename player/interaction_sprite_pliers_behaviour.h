#pragma once

#include "platform/core/game.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

// The pliers: taken into the inventory, gone from the world.
// A tap on the icon or Return in range does it.
class InteractionSpritePliersBehaviour : public Behaviour {
public:
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory
    Ref<InteractionIconManager> interactionIconManager;      // scene-set; the range of this interactable
    Ref<SceneObject> puzzleItem;                             // scene-set; the item lying in the world

    static void Describe(TypeInfo<InteractionSpritePliersBehaviour>& t);

    void OnFrame() override;  // Return in range
    void OnTap() override;

    void Pliers();
};

}  // namespace lumivar
