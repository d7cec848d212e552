#include "creatures/fox_controller.h"

#include <string>

#include "platform/input/input_system.h"

namespace lumivar {

namespace {
constexpr float kRight = 1.0f;
constexpr float kLeft = -1.0f;
}  // namespace

void FoxController::Describe(TypeInfo<FoxController>& t) {
    t.Field("movingRight", &FoxController::movingRight);
    t.Field("movingLeft", &FoxController::movingLeft);
    t.Field("canJump", &FoxController::canJump);
    t.Field("isJumping", &FoxController::isJumping);
    t.Field("pressedMobileJump", &FoxController::pressedMobileJump);
    t.Field("canClimbWalls", &FoxController::canClimbWalls);
    t.Field("jumpDelay", &FoxController::jumpDelay);
    t.Field("jumpSpeed", &FoxController::jumpSpeed);
    t.Field("foxKicked", &FoxController::foxKicked);
    t.Custom("footstepSounds", &FoxController::footstepSounds, ParseAudioClipList);
    t.Field("foxJumpSound", &FoxController::foxJumpSound);
    t.Field("climbWallSound", &FoxController::climbWallSound);
    t.Operation("PressedMoveLeft", &FoxController::PressedMoveLeft);
    t.Operation("PressedMoveRight", &FoxController::PressedMoveRight);
    t.Operation("ReleasedFoxMoveButton", &FoxController::ReleasedFoxMoveButton);
    t.Operation("PressedJump", &FoxController::PressedJump);
    t.Operation("PlayRandomFootstepSound", &FoxController::PlayRandomFootstepSound);
    t.Operation("PlayJumpSound", &FoxController::PlayJumpSound);
    t.Operation("DesktopJump", &FoxController::DesktopJump);
    t.Operation("MovePlayerLeft", &FoxController::MovePlayerLeft);
    t.Operation("MovePlayerRight", &FoxController::MovePlayerRight);
    t.Operation("ClimbWall", &FoxController::ClimbWall);
    t.Operation("JumpLeft", &FoxController::JumpLeft);
    t.Operation("JumpRight", &FoxController::JumpRight);
    t.Operation("JumpUpwards", &FoxController::JumpUpwards);
}

void FoxController::OnCreate() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
    if (AnimationController* animator = GetComponent<AnimationController>())
        foxAnimator = animator->SelfRef<AnimationController>();
    if (AudioSource* source = GetComponent<AudioSource>()) audioSource = source->SelfRef<AudioSource>();
}

bool FoxController::JumpHeld() const {
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    return input != nullptr && input->GetAction(Action::Jump);
}

void FoxController::OnPhysicsStep() {
    // The jump held on over a wall's top is still the climb's key, not a
    // jump: a jump there would add to the climb's speed and throw the fox
    // high over the stretch. It jumps once the key is pressed anew.
    const bool held = JumpHeld();
    if (!held) jumpHeldFromClimb_ = false;
    if (held && canClimbWalls) jumpHeldFromClimb_ = true;
    const bool jumps = held && (canClimbWalls || !jumpHeldFromClimb_);
    if (jumps || pressedMobileJump) DesktopJump();

    if (movingLeft) {
        MovePlayerLeft();
    } else if (movingRight) {
        MovePlayerRight();
    }

    if (foxKicked) rb2d->SetVelocity(Vec2(15.0f, 15.0f));
}

void FoxController::PressedMoveLeft() {
    movingRight = false;
    movingLeft = true;
}

void FoxController::PressedMoveRight() {
    movingRight = true;
    movingLeft = false;
}

void FoxController::ReleasedFoxMoveButton() {
    movingRight = false;
    movingLeft = false;
    foxAnimator->SetFloat("Speed", 0.0f);
}

void FoxController::PressedJump() {
    // At a climbable wall the on-screen jump latches a climb that lasts to the wall's end.
    if (canClimbWalls) {
        pressedMobileJump = true;
        return;
    }
    ChooseJump();
}

void FoxController::DesktopJump() {
    if (canClimbWalls) {
        ClimbWall();
        return;
    }
    ChooseJump();
}

void FoxController::ChooseJump() {
    if (movingLeft) {
        JumpLeft();
    } else if (movingRight) {
        JumpRight();
    } else {
        JumpUpwards();
    }
}

void FoxController::PlayRandomFootstepSound() {
    const size_t index = static_cast<size_t>(GetGame().GetRandom().Range(0, kFootstepCount));
    if (index >= footstepSounds.size()) throw MissingReference("footstep sound " + std::to_string(index) + " is missing");
    audioSource->Stop();
    audioSource->SetClip(footstepSounds[index]);
    audioSource->Play();
}

void FoxController::PlayJumpSound() { foxJumpSound->Play(); }

void FoxController::MovePlayerLeft() { Run(kLeft); }

void FoxController::MovePlayerRight() { Run(kRight); }

void FoxController::Run(float direction) {
    const Vec2 velocity = rb2d->Velocity();
    rb2d->SetVelocity(Vec2(direction * kRunSpeed, velocity.y));
    foxAnimator->SetFloat("Speed", 1.0f);
    Face(direction);
}

void FoxController::Face(float direction) { GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, direction)); }

void FoxController::ClimbWall() {
    // No jump gate: the climb runs every step the request is held or latched.
    foxAnimator->SetBool("ClimbWall", true);
    const Vec2 velocity = rb2d->Velocity();
    rb2d->SetVelocity(Vec2(velocity.x, kClimbSpeed));
    if (!climbWallSound->IsPlaying()) climbWallSound->Play();
}

bool FoxController::JumpAllowed() const {
    return canJump && GetGame().GetTime().GameTime() > static_cast<double>(jumpDelay);
}

void FoxController::JumpLeft() { JumpSideways(kLeft); }

void FoxController::JumpRight() { JumpSideways(kRight); }

void FoxController::JumpSideways(float facing) {
    if (!JumpAllowed()) return;
    canJump = false;

    rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));
    foxAnimator->SetTrigger("Jump");
    Face(facing);

    jumpDelay = static_cast<float>(GetGame().GetTime().GameTime()) + kJumpPause;
    isJumping = true;
    foxJumpSound->Play();
}

void FoxController::JumpUpwards() {
    if (!JumpAllowed()) return;
    canJump = false;

    foxAnimator->SetTrigger("Jump");
    rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));

    jumpDelay = static_cast<float>(GetGame().GetTime().GameTime()) + kJumpPause;
    foxJumpSound->Play();
}

void FoxController::OnContactBegin(const Collision& other) {
    canJump = true;
    if (other.CompareTag("Ground")) foxAnimator->SetTrigger("StopJump");
}

void FoxController::OnContactContinue(const Collision&) { isJumping = false; }

void FoxController::OnTriggerStay(const Collision& other) {
    if (other.CompareTag("FoxWall")) canClimbWalls = true;
}

void FoxController::OnTriggerLeave(const Collision& other) {
    if (!other.CompareTag("FoxWall")) return;
    canClimbWalls = false;
    foxAnimator->SetBool("ClimbWall", false);
    pressedMobileJump = false;
    climbWallSound->Stop();
}

}  // namespace lumivar
