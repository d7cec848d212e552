/*
 * Walks the girl left and right and makes her jump. The direction buttons set flags that the
 * physics step turns into horizontal velocity, while a jump acts at once on the press. Walking and
 * sideways jumps write a scale of size 1 that carries the facing, and KeepDrawnScale then puts the
 * drawn size in its place. A new contact arms the next jump, which must also wait out a pause
 * after the last one.
 */
#include "creatures/girl_controller.h"

#include "player/facing.h"
#include "player/random_clip.h"
#include "shell/checkpoint_record.h"

namespace lumivar {

void GirlController::Describe(TypeInfo<GirlController>& t) {
    t.Field("movingRight", &GirlController::movingRight);
    t.Field("movingLeft", &GirlController::movingLeft);
    t.Field("canJump", &GirlController::canJump);
    t.Field("isJumping", &GirlController::isJumping);
    t.Field("jumpDelay", &GirlController::jumpDelay);
    t.Field("jumpSpeed", &GirlController::jumpSpeed);
    t.Custom("footstepSounds", &GirlController::footstepSounds, ParseAudioClipList);
    t.Field("jumpSound", &GirlController::jumpSound);
    t.Operation("PressedMoveLeft", &GirlController::PressedMoveLeft);
    t.Operation("PressedMoveRight", &GirlController::PressedMoveRight);
    t.Operation("ReleasedMoveButton", &GirlController::ReleasedMoveButton);
    t.Operation("PressedJump", &GirlController::PressedJump);
    t.Operation("DesktopJump", &GirlController::DesktopJump);
    t.Operation("PlayRandomFootstepSound", &GirlController::PlayRandomFootstepSound);
    t.Operation("PlayJumpSound", &GirlController::PlayJumpSound);
    t.Operation("JumpLeft", &GirlController::JumpLeft);
    t.Operation("JumpRight", &GirlController::JumpRight);
    t.Operation("JumpUpwards", &GirlController::JumpUpwards);
    t.Operation("MovePlayerLeft", &GirlController::MovePlayerLeft);
    t.Operation("MovePlayerRight", &GirlController::MovePlayerRight);
}

void GirlController::OnCreate() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
    if (AnimationController* animator = GetComponent<AnimationController>())
        playerAnimator = animator->SelfRef<AnimationController>();
    if (AudioSource* source = GetComponent<AudioSource>()) audioSource = source->SelfRef<AudioSource>();
}

void GirlController::OnFirstFrame() {
    // canJump is not reset with the others: a contact may have begun before the first frame, and
    // clearing it would leave her unable to jump until she touched something anew.
    isJumping = false;
    movingRight = false;
    movingLeft = false;
    // Starting this controller is enough to record the checkpoint; there is no trigger to enter.
    RecordReachedCheckpoint(GetGame(), kLevel4Checkpoint);
}

void GirlController::OnPhysicsStep() {
    if (movingLeft) {
        MovePlayerLeft();
    } else if (movingRight) {
        MovePlayerRight();
    }
    KeepDrawnScale();
}

// A button can start a sideways jump between two physics steps and leave her at size 1, so the
// step's own correction is not enough.
void GirlController::OnLateFrame() { KeepDrawnScale(); }

// The walk and the jumps face her at full size; whenever a control is held
// the drawn size wins at the end of the step and of the frame.
void GirlController::KeepDrawnScale() {
    // With no direction held nothing is written, so she keeps the size and facing she last had.
    if (movingLeft) {
        GetTransform().SetLocalScale(Vec3(-kDrawnScale, kDrawnScale, kDrawnScale));
    } else if (movingRight) {
        GetTransform().SetLocalScale(Vec3(kDrawnScale, kDrawnScale, kDrawnScale));
    }
}

// The last press wins: pressing left while right is held turns her round, and releasing either
// button stops the walk, because ReleasedMoveButton clears both flags.
void GirlController::PressedMoveLeft() {
    movingRight = false;
    movingLeft = true;
}

void GirlController::PressedMoveRight() {
    movingRight = true;
    movingLeft = false;
}

void GirlController::ReleasedMoveButton() {
    movingRight = false;
    movingLeft = false;
    playerAnimator->SetFloat("Speed", 0.0f);
}

// The held direction picks the jump. Each jump checks JumpAllowed itself, so a refused press does
// nothing and is not remembered for later.
void GirlController::PressedJump() {
    if (movingLeft) {
        JumpLeft();
    } else if (movingRight) {
        JumpRight();
    } else {
        JumpUpwards();
    }
}

void GirlController::DesktopJump() { PressedJump(); }

void GirlController::PlayRandomFootstepSound() {
    PlayRandomClip(*audioSource, footstepSounds, GetGame().GetRandom());
}

void GirlController::PlayJumpSound() { jumpSound->Play(); }

bool GirlController::JumpAllowed() const {
    // jumpDelay holds a moment in game time, not a duration. Landing early sets canJump but does
    // not shorten the pause.
    return canJump && GetGame().GetTime().GameTime() > static_cast<double>(jumpDelay);
}

void GirlController::JumpLeft() { JumpSideways(kFacingLeft); }

void GirlController::JumpRight() { JumpSideways(kFacingRight); }

void GirlController::JumpSideways(float facing) {
    if (!JumpAllowed()) return;
    // Cleared before the impulse, so a second press is refused even if she has not yet left the
    // ground.
    canJump = false;

    rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));
    playerAnimator->SetTrigger("JumpSide");
    // PressedJump comes here only with a direction held, so KeepDrawnScale goes on to restore the
    // drawn size.
    GetTransform().SetLocalScale(Vec3(facing, 1.0f, 1.0f));

    jumpDelay = static_cast<float>(GetGame().GetTime().GameTime()) + kJumpPause;
    // JumpUpwards does not set this flag; it marks sideways jumps and falls with the next contact
    // that lasts.
    isJumping = true;
    jumpSound->Play();
}

void GirlController::JumpUpwards() {
    if (!JumpAllowed()) return;
    canJump = false;

    playerAnimator->SetTrigger("JumpUpwards");
    rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));

    jumpDelay = static_cast<float>(GetGame().GetTime().GameTime()) + kJumpPause;
    jumpSound->Play();
}

void GirlController::MovePlayerLeft() { Walk(kFacingLeft); }

void GirlController::MovePlayerRight() { Walk(kFacingRight); }

void GirlController::Walk(float direction) {
    const Vec2 velocity = rb2d->Velocity();
    // The vertical speed is carried over, so walking does not cancel a jump or a fall.
    rb2d->SetVelocity(Vec2(direction * kWalkSpeed, velocity.y));
    // The animation gets 1 or 0, walking or not, rather than her real speed; ReleasedMoveButton
    // sets it back to 0.
    playerAnimator->SetFloat("Speed", 1.0f);
    GetTransform().SetLocalScale(Vec3(direction, 1.0f, 1.0f));
}

// There is no tag check: whatever she touches arms the next jump, and the pause in JumpAllowed
// still applies.
void GirlController::OnContactBegin(const Collision&) { canJump = true; }

void GirlController::OnContactContinue(const Collision&) { isJumping = false; }

}  // namespace lumivar
