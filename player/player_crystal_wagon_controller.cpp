/*
 * Turns held movement controls into a fixed-speed drag of the character and the wagon parented to
 * him. Presses set movingLeft or movingRight, OnPhysicsStep passes the flag through MovePlayerLeft
 * or MovePlayerRight to Push, and the drag sound then follows the body's speed. canMove gates both
 * presses and steps. TakeHold parents whatever crystalWagon refers to, so that field must be
 * changed before AttachSecondWagon is called.
 */
#include "player/player_crystal_wagon_controller.h"

#include "player/player_controller.h"

namespace lumivar {

void PlayerCrystalWagonController::Describe(TypeInfo<PlayerCrystalWagonController>& t) {
    t.Field("crystalWagon", &PlayerCrystalWagonController::crystalWagon);
    t.Field("rb2d", &PlayerCrystalWagonController::rb2d);
    t.Field("playerAnimator", &PlayerCrystalWagonController::playerAnimator);
    t.Field("playerCrystalWagonController", &PlayerCrystalWagonController::playerCrystalWagonController);
    t.Field("playerController", &PlayerCrystalWagonController::playerController);
    t.Field("movingRight", &PlayerCrystalWagonController::movingRight);
    t.Field("movingLeft", &PlayerCrystalWagonController::movingLeft);
    t.Field("canMove", &PlayerCrystalWagonController::canMove);
    t.Field("wagonDragSound", &PlayerCrystalWagonController::wagonDragSound);
    t.Operation("PressedMoveLeft", &PlayerCrystalWagonController::PressedMoveLeft);
    t.Operation("PressedMoveRight", &PlayerCrystalWagonController::PressedMoveRight);
    t.Operation("ReleasedMoveButton", &PlayerCrystalWagonController::ReleasedMoveButton);
    t.Operation("MovePlayerLeft", &PlayerCrystalWagonController::MovePlayerLeft);
    t.Operation("MovePlayerRight", &PlayerCrystalWagonController::MovePlayerRight);
    t.Operation("AttachSecondWagon", &PlayerCrystalWagonController::AttachSecondWagon);
    t.Operation("EnablePlayerController", &PlayerCrystalWagonController::EnablePlayerController);
}

void PlayerCrystalWagonController::TakeHold() {
    GetTransform().SetLocalScale(Vec3(1.0f));
    crystalWagon->GetTransform().SetParent(&GetTransform(), true);
}

void PlayerCrystalWagonController::OnFirstFrame() {
    TakeHold();
    movingRight = false;
    movingLeft = false;
}

void PlayerCrystalWagonController::AttachSecondWagon() { TakeHold(); }

void PlayerCrystalWagonController::OnPhysicsStep() {
    // While canMove is false the step touches neither velocity nor sound, so whatever ends a drag
    // has to stop the sound itself, as ReleasedMoveButton, EnablePlayerController and OnDisable
    // do.
    if (!canMove) return;
    if (movingLeft) {
        MovePlayerLeft();
    } else if (movingRight) {
        MovePlayerRight();
    }

    // The sound follows the body's horizontal velocity, not the flags, so sliding without a held
    // control still counts as dragging.
    if (rb2d->Velocity().x != 0.0f) {
        if (!wagonDragSound->IsPlaying()) wagonDragSound->Play();
    } else {
        wagonDragSound->Stop();
    }
}

void PlayerCrystalWagonController::OnDisable() { wagonDragSound->Stop(); }

void PlayerCrystalWagonController::Push(float direction) {
    // Only x is replaced: a direction of -1 gives -5, while y keeps its value so that falling goes
    // on undisturbed.
    rb2d->SetVelocity(Vec2(direction * kPushSpeed, rb2d->Velocity().y));
    playerAnimator->SetFloat("Speed", 1.0f);
    // He faces the wagon both ways: pushing it right, pulling it left.
    GetTransform().SetLocalScale(Vec3(1.0f));
}

void PlayerCrystalWagonController::MovePlayerLeft() { Push(-1.0f); }

void PlayerCrystalWagonController::MovePlayerRight() { Push(1.0f); }

void PlayerCrystalWagonController::PressedMoveLeft() {
    // A press is ignored while canMove is false, but a release is accepted at any time, so a flag
    // cannot stay set because the hold ended first.
    if (!canMove) return;
    movingRight = false;
    movingLeft = true;
}

void PlayerCrystalWagonController::PressedMoveRight() {
    if (!canMove) return;
    movingRight = true;
    movingLeft = false;
}

// Letting go of either control clears both flags.
void PlayerCrystalWagonController::ReleasedMoveButton() {
    movingRight = false;
    movingLeft = false;
    playerAnimator->SetFloat("Speed", 0.0f);
    wagonDragSound->Stop();
}

void PlayerCrystalWagonController::EnablePlayerController() {
    wagonDragSound->Stop();
    playerController->SetEnabled(true);
    playerCrystalWagonController->SetEnabled(false);
}

}  // namespace lumivar
