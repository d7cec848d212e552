#pragma once

#include "platform/core/game.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

// The generator of Level 1's last puzzle: carried, gone from the world.
// A tap on the icon or Return in range does it.
class InteractionSpriteGeneratorBehaviour : public Behaviour {
public:
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory
    Ref<InteractionIconManager> interactionIconManager;      // scene-set; the range of this interactable
    Ref<SceneObject> puzzleItem;                             // scene-set; the item lying in the world

    static void Describe(TypeInfo<InteractionSpriteGeneratorBehaviour>& t);

    void OnFrame() override;  // Return in range
    void OnTap() override;

    void Generator();
};

}  // namespace lumivar
