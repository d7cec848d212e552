#include "creatures/fox_controller.h"

#include <string>

#include "platform/input/input_system.h"

namespace lumivar {

void FoxController::Describe(TypeInfo<FoxController>& t) {
    DescribeWalkFlags(t);
    t.Field("pressedMobileJump", &FoxController::pressedMobileJump);
    t.Field("canClimbWalls", &FoxController::canClimbWalls);
    t.Field("jumpDelay", &FoxController::jumpDelay);
    t.Field("jumpSpeed", &FoxController::jumpSpeed);
    t.Field("foxKicked", &FoxController::foxKicked);
    t.Custom("footstepSounds", &FoxController::footstepSounds, ParseAudioClipList);
    t.Field("foxJumpSound", &FoxController::foxJumpSound);
    t.Field("climbWallSound", &FoxController::climbWallSound);
    DescribeWalkOperations(t);
    t.Operation("ReleasedFoxMoveButton", &FoxController::ReleasedFoxMoveButton);
    t.Operation("PressedJump", &FoxController::PressedJump);
    t.Operation("PlayRandomFootstepSound", &FoxController::PlayRandomFootstepSound);
    t.Operation("PlayJumpSound", &FoxController::PlayJumpSound);
    t.Operation("DesktopJump", &FoxController::DesktopJump);
    t.Operation("ClimbWall", &FoxController::ClimbWall);
}

void FoxController::OnCreate() {
    FetchBodyAndAnimator();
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

    WalkHeldWay();

    if (foxKicked) rb2d->SetVelocity(Vec2(15.0f, 15.0f));
    ReleaseHeldTap();
}

void FoxController::PressedJump() {
    // At a climbable wall the on-screen jump latches a climb that lasts to the wall's end.
    if (canClimbWalls) {
        pressedMobileJump = true;
        return;
    }
    JumpHeldWay();
}

void FoxController::DesktopJump() {
    if (canClimbWalls) {
        ClimbWall();
        return;
    }
    JumpHeldWay();
}

void FoxController::PlayRandomFootstepSound() {
    const size_t index = static_cast<size_t>(GetGame().GetRandom().Range(0, kFootstepCount));
    // The draw is bounded by kFootstepCount, not by the list's size, so a list shorter than that
    // throws here instead of being read past its end.
    if (index >= footstepSounds.size()) throw MissingReference("footstep sound " + std::to_string(index) + " is missing");
    audioSource->Stop();
    audioSource->SetClip(footstepSounds[index]);
    audioSource->Play();
}

void FoxController::PlayJumpSound() { foxJumpSound->Play(); }

void FoxController::ClimbWall() {
    // No jump gate: the climb runs every step the request is held or latched.
    animator->SetBool("ClimbWall", true);
    const Vec2 velocity = rb2d->Velocity();
    rb2d->SetVelocity(Vec2(velocity.x, kClimbSpeed));
    if (!climbWallSound->IsPlaying()) climbWallSound->Play();
}

void FoxController::OnContactBegin(const Collision& other) {
    ContactBegan(other);
    if (other.CompareTag("Ground")) animator->SetTrigger("StopJump");
}

void FoxController::OnContactContinue(const Collision& other) { ContactContinued(other); }

void FoxController::OnTriggerStay(const Collision& other) {
    // Renewed for as long as the fox stays inside, so where two walls overlap, leaving one closes
    // climbing only until the other reports again.
    if (other.CompareTag("FoxWall")) canClimbWalls = true;
}

void FoxController::OnTriggerLeave(const Collision& other) {
    if (!other.CompareTag("FoxWall")) return;
    canClimbWalls = false;
    animator->SetBool("ClimbWall", false);
    pressedMobileJump = false;
    climbWallSound->Stop();
}

}  // namespace lumivar
