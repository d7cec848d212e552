#include "creatures/girl_controller.h"

#include "player/random_clip.h"
#include "shell/checkpoint_record.h"

namespace lumivar {

void GirlController::Describe(TypeInfo<GirlController>& t) {
    DescribeWalkFlags(t);
    t.Field("jumpDelay", &GirlController::jumpDelay);
    t.Field("jumpSpeed", &GirlController::jumpSpeed);
    t.Custom("footstepSounds", &GirlController::footstepSounds, ParseAudioClipList);
    t.Field("jumpSound", &GirlController::jumpSound);
    DescribeWalkOperations(t);
    t.Operation("ReleasedMoveButton", &GirlController::ReleasedMoveButton);
    t.Operation("PressedJump", &GirlController::PressedJump);
    t.Operation("DesktopJump", &GirlController::DesktopJump);
    t.Operation("PlayRandomFootstepSound", &GirlController::PlayRandomFootstepSound);
    t.Operation("PlayJumpSound", &GirlController::PlayJumpSound);
}

void GirlController::OnCreate() {
    FetchBodyAndAnimator();
    if (AudioSource* source = GetComponent<AudioSource>()) audioSource = source->SelfRef<AudioSource>();
}

void GirlController::OnFirstFrame() {
    ClearControls();
    RecordReachedCheckpoint(GetGame(), kLevel4Checkpoint);
}

void GirlController::OnPhysicsStep() {
    WalkHeldWay();
    KeepDrawnScale();
    ReleaseHeldTap();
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

void GirlController::PressedJump() { JumpHeldWay(); }

void GirlController::DesktopJump() { JumpHeldWay(); }

void GirlController::PlayRandomFootstepSound() {
    PlayRandomClip(*audioSource, footstepSounds, GetGame().GetRandom());
}

void GirlController::PlayJumpSound() { jumpSound->Play(); }

void GirlController::OnContactBegin(const Collision& other) { ContactBegan(other); }

void GirlController::OnContactContinue(const Collision& other) { ContactContinued(other); }

}  // namespace lumivar
