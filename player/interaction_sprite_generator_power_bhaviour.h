#pragma once

#include "platform/core/game.h"
#include "player/interaction_icon_manager.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

class Puzzle7Behaviour;

// The generator socket: the puzzle switches the generator on and the inventory shows it installed.
// A tap on the icon or Return in range does it.
class InteractionSpriteGeneratorPowerBhaviour : public Behaviour {
public:
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory
    Ref<InteractionIconManager> interactionIconManager;      // scene-set; the range of this interactable
    Ref<Puzzle7Behaviour> puzzle7;                           // scene-set; started as the generator goes in

    static void Describe(TypeInfo<InteractionSpriteGeneratorPowerBhaviour>& t);

    void OnFrame() override;  // Return in range
    void OnTap() override;

    void SwitchOnGenerator();
};

}  // namespace lumivar
