#include "player/player_controller.h"

namespace lumivar {

void PlayerController::Describe(TypeInfo<PlayerController>& t) {
    DescribeWalkFlags(t);
    t.Field("jumpDelay", &PlayerController::jumpDelay);
    DescribeWalkOperations(t);
    t.Operation("ReleasedMoveButton", &PlayerController::ReleasedMoveButton);
    t.Operation("PressedJump", &PlayerController::PressedJump);
    t.Operation("DesktopJump", &PlayerController::DesktopJump);
}

void PlayerController::OnCreate() { FetchBodyAndAnimator(); }

void PlayerController::OnFirstFrame() { ClearControls(); }

void PlayerController::OnPhysicsStep() {
    WalkHeldWay();
    ReleaseHeldTap();
}

void PlayerController::PressedJump() { JumpHeldWay(); }

void PlayerController::DesktopJump() { JumpHeldWay(); }

void PlayerController::OnContactBegin(const Collision& other) { ContactBegan(other); }

void PlayerController::OnContactContinue(const Collision& other) { ContactContinued(other); }

void PlayerController::OnContactEnd(const Collision& other) { ContactEnded(other); }

}  // namespace lumivar
