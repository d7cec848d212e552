#include "player/player_controller.h"

#include "player/facing.h"

namespace lumivar {

void PlayerController::Describe(TypeInfo<PlayerController>& t) {
    t.Field("movingRight", &PlayerController::movingRight);
    t.Field("movingLeft", &PlayerController::movingLeft);
    t.Field("canJump", &PlayerController::canJump);
    t.Field("isJumping", &PlayerController::isJumping);
    t.Field("jumpDelay", &PlayerController::jumpDelay);
    t.Operation("PressedMoveLeft", &PlayerController::PressedMoveLeft);
    t.Operation("PressedMoveRight", &PlayerController::PressedMoveRight);
    t.Operation("ReleasedMoveButton", &PlayerController::ReleasedMoveButton);
    t.Operation("PressedJump", &PlayerController::PressedJump);
    t.Operation("DesktopJump", &PlayerController::DesktopJump);
    t.Operation("JumpLeft", &PlayerController::JumpLeft);
    t.Operation("JumpRight", &PlayerController::JumpRight);
    t.Operation("JumpUpwards", &PlayerController::JumpUpwards);
    t.Operation("MovePlayerLeft", &PlayerController::MovePlayerLeft);
    t.Operation("MovePlayerRight", &PlayerController::MovePlayerRight);
}

// The own components are fetched on creation, not before the first frame:
// contacts and button presses reach the controller while it is still
// disabled, and they use both.
void PlayerController::OnCreate() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
    if (AnimationController* animator = GetComponent<AnimationController>())
        playerAnimator = animator->SelfRef<AnimationController>();
}

void PlayerController::OnFirstFrame() {
    isJumping = false;
    movingRight = false;
    movingLeft = false;
}

void PlayerController::OnPhysicsStep() {
    firstWalkStep_ = pressedSinceWalk_ && (movingLeft || movingRight);
    if (firstWalkStep_) pressedSinceWalk_ = false;
    if (movingLeft) {
        MovePlayerLeft();
    } else if (movingRight) {
        MovePlayerRight();
    }
}

void PlayerController::PressedMoveLeft() {
    movingRight = false;
    movingLeft = true;
    pressedSinceWalk_ = true;
}

void PlayerController::PressedMoveRight() {
    movingRight = true;
    movingLeft = false;
    pressedSinceWalk_ = true;
}

void PlayerController::ReleasedMoveButton() {
    movingRight = false;
    movingLeft = false;
    playerAnimator->SetFloat("Speed", 0.0f);
}

void PlayerController::PressedJump() {
    if (movingLeft) {
        JumpLeft();
    } else if (movingRight) {
        JumpRight();
    } else {
        JumpUpwards();
    }
}

void PlayerController::DesktopJump() { PressedJump(); }

// A set piece that takes control away disables the controller; the walking
// flags still follow the controls then, so a held key walks on once control
// is back, but no jump starts: an impulse added to a throw or a cut sends the
// character where the set piece never meant him to be.
bool PlayerController::JumpAllowed() const {
    return Enabled() && canJump && GetGame().GetTime().GameTime() > static_cast<double>(jumpDelay);
}

void PlayerController::JumpLeft() { JumpSideways(kFacingLeft); }

void PlayerController::JumpRight() { JumpSideways(kFacingRight); }

void PlayerController::JumpSideways(float facing) {
    if (!JumpAllowed()) return;
    canJump = false;

    rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));

    playerAnimator->SetTrigger("JumpSide");
    GetTransform().SetLocalScale(Vec3(facing, 1.0f, 1.0f));

    jumpDelay = static_cast<float>(GetGame().GetTime().GameTime()) + kJumpPause;
    isJumping = true;
}

void PlayerController::JumpUpwards() {
    if (!JumpAllowed()) return;
    canJump = false;

    playerAnimator->SetTrigger("JumpUpwards");
    rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));

    jumpDelay = static_cast<float>(GetGame().GetTime().GameTime()) + kJumpPause;
}

void PlayerController::MovePlayerLeft() { Walk(kFacingLeft); }

void PlayerController::MovePlayerRight() { Walk(kFacingRight); }

void PlayerController::Walk(float direction) {
    const Vec2 velocity = rb2d->Velocity();
    rb2d->SetVelocity(Vec2(direction * kWalkSpeed, velocity.y));
    playerAnimator->SetFloat("Speed", 1.0f);
    GetTransform().SetLocalScale(Vec3(direction, 1.0f, 1.0f));
}

void PlayerController::TouchingWall() {
    ReleasedMoveButton();
    canJump = false;
}

void PlayerController::OnContactBegin(const Collision& other) {
    if (other.CompareTag("Wall")) {
        TouchingWall();
    } else {
        canJump = true;
    }
}

void PlayerController::OnContactContinue(const Collision& other) {
    isJumping = false;
    if (!other.CompareTag("Wall")) return;
    if (firstWalkStep_) {
        canJump = false;  // the walk goes on; it ends if the wall still touches him after the next step
    } else {
        TouchingWall();
    }
}

void PlayerController::OnContactEnd(const Collision& other) {
    if (other.CompareTag("Wall")) canJump = true;
}

}  // namespace lumivar
