/*
 * Puts the carried generator to use. A tap or Return in range runs SwitchOnGenerator(), which
 * starts the puzzle, updates the inventory and removes the interactable, so the socket is used
 * once.
 */
#include "player/interaction_sprite_generator_power_bhaviour.h"

#include "levels/mine/puzzle7_behaviour.h"
#include "player/interaction_input.h"

namespace lumivar {

void InteractionSpriteGeneratorPowerBhaviour::Describe(TypeInfo<InteractionSpriteGeneratorPowerBhaviour>& t) {
    t.Field("playerInteractionManager", &InteractionSpriteGeneratorPowerBhaviour::playerInteractionManager);
    t.Field("interactionIconManager", &InteractionSpriteGeneratorPowerBhaviour::interactionIconManager);
    t.Field("puzzle7", &InteractionSpriteGeneratorPowerBhaviour::puzzle7);
    t.Operation("SwitchOnGenerator", &InteractionSpriteGeneratorPowerBhaviour::SwitchOnGenerator);
}

void InteractionSpriteGeneratorPowerBhaviour::OnFrame() {
    if (ReturnPressedInRange(GetGame(), *interactionIconManager)) SwitchOnGenerator();
}

void InteractionSpriteGeneratorPowerBhaviour::OnTap() { SwitchOnGenerator(); }

void InteractionSpriteGeneratorPowerBhaviour::SwitchOnGenerator() {
    // Both references are used without a test, so the scene must set puzzle7 as well as the
    // inventory before this can run.
    puzzle7->EnableGenerator();
    playerInteractionManager->InstallGenerator();
    DestroyInteractable(*this);
}

}  // namespace lumivar
