#include "player/interaction_sprite_generator_power_bhaviour.h"

#include "player/interaction_input.h"
#include "shell/named_operation.h"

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
    CallNamedOperation(*puzzle7, "EnableGenerator");
    playerInteractionManager->InstallGenerator();
    DestroyInteractable(*this);
}

}  // namespace lumivar
