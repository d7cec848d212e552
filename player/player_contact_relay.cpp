/*
 * Passes contacts on to a disabled PlayerController on the same object. The controller is looked
 * up and its state read at each contact, so a switch takes effect from the next one.
 */
#include "player/player_contact_relay.h"

#include "player/player_controller.h"

namespace lumivar {

void PlayerContactRelay::Describe(TypeInfo<PlayerContactRelay>&) {}

PlayerController* PlayerContactRelay::DisabledController() const {
    PlayerController* controller = GetComponent<PlayerController>();
    // An enabled controller gives null here, otherwise it would handle the same contact twice.
    return controller != nullptr && !controller->Enabled() ? controller : nullptr;
}

void PlayerContactRelay::OnContactBegin(const Collision& other) {
    if (PlayerController* controller = DisabledController()) controller->OnContactBegin(other);
}

void PlayerContactRelay::OnContactContinue(const Collision& other) {
    if (PlayerController* controller = DisabledController()) controller->OnContactContinue(other);
}

void PlayerContactRelay::OnContactEnd(const Collision& other) {
    if (PlayerController* controller = DisabledController()) controller->OnContactEnd(other);
}

}  // namespace lumivar
