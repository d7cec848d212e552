#include "player/sword_controller.h"

#include "platform/input/input_system.h"

namespace lumivar {

void SwordController::Describe(TypeInfo<SwordController>& t) {
    t.Field("playerAnimator", &SwordController::playerAnimator);
    t.Field("canHit", &SwordController::canHit);
    t.Field("swingSound", &SwordController::swingSound);
    t.Operation("Attack", &SwordController::Attack);
}

// Showing the sword again restarts the wait, but canHit is already true after the first one, so
// swinging is not held back again.
void SwordController::OnEnable() { StartSequence("DelayHitDetection", DelayHitDetection()); }

void SwordController::OnFirstFrame() {
    if (AudioSource* source = GetComponent<AudioSource>()) swingSound = source->SelfRef<AudioSource>();
}

void SwordController::OnFrame() {
    if (!canHit) return;
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    if (input == nullptr) return;
    // One swing a frame, whichever of the two went down.
    if (input->GetPointerButtonDown() || input->GetActionDown(Action::Swing)) Attack();
}

// Does not test canHit; that gate is in OnFrame, so a call by name swings at once.
void SwordController::Attack() {
    playerAnimator->SetTrigger("Attack");
    swingSound->Play();
}

Sequence SwordController::DelayHitDetection() {
    co_await WaitSeconds{kHitDelay};
    canHit = true;
}

}  // namespace lumivar
