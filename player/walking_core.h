#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/collision.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"
#include "player/facing.h"

namespace lumivar {

// Which local scale axis turns a character round: the human and the girl
// flip x; the fox's rig is turned a quarter about y, so it flips z.
enum class FacingAxis { X, Z };

// What tells one walking character from another. Each owner of a
// WalkingCore declares its own as `static constexpr WalkRules kWalkRules`.
struct WalkRules {
    float walkSpeed;
    FacingAxis facing;
    float jumpSpeed;               // the default upward jump impulse
    const char* sideJumpTrigger;   // the animator trigger of a sideways jump
    const char* upJumpTrigger;     // the animator trigger of a jump straight up
    bool jumpsOnlyWhenEnabled;     // a disabled controller starts no jump
    bool wallsStopTheWalk;         // "Wall" contacts cancel the walk and the jump
};

// The walk and the jump that the characters the player steers share: while
// a movement control is held every physics step sets the horizontal speed
// and faces that way (left wins over right); a jump goes the held way or
// straight up, only after a contact began, and at most once a second of
// game time.
//
// The wall rule, where the rules ask for it: a wall cancels the walk in every
// physics step that it touches the character, except the first step of a
// fresh press. Contacts are found before a step moves the bodies, so the
// wall walked away from is still reported once after the step that took the
// character off it.
//
// `Self` is the behaviour that owns the core (it derives from both); its
// hooks call the core's steps, so each controller keeps its own order.
// Self's public `void JumpStarted()` runs after every jump that starts.
template <typename Self>
class WalkingCore {
public:
    static constexpr float kJumpPause = 1.0f;  // seconds of game time between two jumps

    Ref<RigidBody> rb2d;                // the character's dynamic body, fetched on creation
    Ref<AnimationController> animator;  // the character's, fetched on creation
    bool movingRight = false;           // the right control is held
    bool movingLeft = false;            // the left control is held (wins over right)
    bool canJump = false;               // set when a contact begins; cleared by a jump (and by walls)
    bool isJumping = false;             // a sideways jump is under way, until a contact continues
    float jumpDelay = 0.0f;             // a jump may start only when game time is strictly greater
    float jumpSpeed = Self::kWalkRules.jumpSpeed;  // the upward jump impulse

    bool IsJumping() const { return isJumping; }

    void PressedMoveLeft() {
        movingRight = false;
        movingLeft = true;
        pressedSinceWalk_ = true;
        heldForTap_ = false;
    }

    void PressedMoveRight() {
        movingRight = true;
        movingLeft = false;
        pressedSinceWalk_ = true;
        heldForTap_ = false;
    }

    // A press released before any physics step walked it (both within one
    // slow frame) is held through the next step, so a short tap walks the
    // same at every frame rate.
    void ReleasedMoveButton() {
        if (pressedSinceWalk_ && (movingLeft || movingRight) && AsSelf().Enabled()) {
            heldForTap_ = true;
            return;
        }
        StopWalking();
    }

    void MovePlayerLeft() { Walk(kFacingLeft); }
    void MovePlayerRight() { Walk(kFacingRight); }
    void JumpLeft() { JumpSideways(kFacingLeft); }
    void JumpRight() { JumpSideways(kFacingRight); }

    void JumpUpwards() {
        if (!JumpAllowed()) return;
        canJump = false;

        animator->SetTrigger(Self::kWalkRules.upJumpTrigger);
        rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));

        jumpDelay = static_cast<float>(GameTime()) + kJumpPause;
        AsSelf().JumpStarted();
    }

protected:
    // The fields every controller shows a scene, in the order they list them.
    static void DescribeWalkFlags(TypeInfo<Self>& t) {
        t.Field("movingRight", &Self::movingRight);
        t.Field("movingLeft", &Self::movingLeft);
        t.Field("canJump", &Self::canJump);
        t.Field("isJumping", &Self::isJumping);
    }

    // The operations by which the scene's controls steer every character.
    static void DescribeWalkOperations(TypeInfo<Self>& t) {
        t.Operation("PressedMoveLeft", &Self::PressedMoveLeft);
        t.Operation("PressedMoveRight", &Self::PressedMoveRight);
        t.Operation("JumpLeft", &Self::JumpLeft);
        t.Operation("JumpRight", &Self::JumpRight);
        t.Operation("JumpUpwards", &Self::JumpUpwards);
        t.Operation("MovePlayerLeft", &Self::MovePlayerLeft);
        t.Operation("MovePlayerRight", &Self::MovePlayerRight);
    }

    // Fetched on creation, not before the first frame: contacts and presses
    // reach the controller while it is still disabled, and they use both.
    void FetchBodyAndAnimator() {
        if (RigidBody* body = AsSelf().template GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
        if (AnimationController* found = AsSelf().template GetComponent<AnimationController>())
            animator = found->SelfRef<AnimationController>();
    }

    void ClearControls() {
        isJumping = false;
        movingRight = false;
        movingLeft = false;
        heldForTap_ = false;
    }

    // Ends each physics step: a tap held for this step is released now.
    void ReleaseHeldTap() {
        if (!heldForTap_) return;
        heldForTap_ = false;
        StopWalking();
    }

    // The physics step's walk, the held way.
    void WalkHeldWay() {
        firstWalkStep_ = pressedSinceWalk_ && (movingLeft || movingRight);
        if (firstWalkStep_) pressedSinceWalk_ = false;
        if (movingLeft) {
            MovePlayerLeft();
        } else if (movingRight) {
            MovePlayerRight();
        }
    }

    void JumpHeldWay() {
        if (movingLeft) {
            JumpLeft();
        } else if (movingRight) {
            JumpRight();
        } else {
            JumpUpwards();
        }
    }

    void Face(float direction) {
        if constexpr (Self::kWalkRules.facing == FacingAxis::X) {
            AsSelf().GetTransform().SetLocalScale(Vec3(direction, 1.0f, 1.0f));
        } else {
            AsSelf().GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, direction));
        }
    }

    void ContactBegan(const Collision& other) {
        if (Walls() && other.CompareTag("Wall")) {
            TouchingWall();
        } else {
            canJump = true;
        }
    }

    void ContactContinued(const Collision& other) {
        isJumping = false;
        if (!Walls() || !other.CompareTag("Wall")) return;
        if (firstWalkStep_) {
            canJump = false;  // the walk goes on; it ends if the wall still touches after the next step
        } else {
            TouchingWall();
        }
    }

    void ContactEnded(const Collision& other) {
        if (Walls() && other.CompareTag("Wall")) canJump = true;
    }

private:
    static constexpr bool Walls() { return Self::kWalkRules.wallsStopTheWalk; }

    Self& AsSelf() { return static_cast<Self&>(*this); }
    const Self& AsSelf() const { return static_cast<const Self&>(*this); }
    double GameTime() const { return AsSelf().GetGame().GetTime().GameTime(); }

    // A set piece that takes control away disables the controller; where the
    // rules say so, the walking flags still follow the controls then, so a
    // held key walks on once control is back, but no jump starts.
    bool JumpAllowed() const {
        if (Self::kWalkRules.jumpsOnlyWhenEnabled && !AsSelf().Enabled()) return false;
        return canJump && GameTime() > static_cast<double>(jumpDelay);
    }

    void JumpSideways(float facing) {
        if (!JumpAllowed()) return;
        canJump = false;

        rb2d->AddImpulse(Vec2(0.0f, jumpSpeed));
        animator->SetTrigger(Self::kWalkRules.sideJumpTrigger);
        Face(facing);

        jumpDelay = static_cast<float>(GameTime()) + kJumpPause;
        isJumping = true;
        AsSelf().JumpStarted();
    }

    void Walk(float direction) {
        const Vec2 velocity = rb2d->Velocity();
        rb2d->SetVelocity(Vec2(direction * Self::kWalkRules.walkSpeed, velocity.y));
        animator->SetFloat("Speed", 1.0f);
        Face(direction);
    }

    void StopWalking() {
        movingRight = false;
        movingLeft = false;
        animator->SetFloat("Speed", 0.0f);
    }

    void TouchingWall() {
        heldForTap_ = false;
        StopWalking();
        canJump = false;
    }

    bool pressedSinceWalk_ = false;  // a movement control was pressed after the last walking step
    bool firstWalkStep_ = false;     // this physics step is the first walk of a fresh press
    bool heldForTap_ = false;        // a released press is held until this physics step ends
};

}  // namespace lumivar
