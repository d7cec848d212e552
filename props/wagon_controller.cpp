/*
 * Runs a wagon ride from the first key press to the fall. OnFrame waits for input and starts
 * PlayerStandUp, which ends by setting canMove. From then on the button handlers only set the
 * direction flags, and OnPhysicsStep turns those into velocity, smoke and sound.
 * PlayerFallFromWagon finally moves the player out, points camera and butterfly at him and records
 * progress.
 */
#include "props/wagon_controller.h"

#include "camera_light/butterfly_follow_player.h"
#include "camera_light/camera_follow.h"
#include "platform/input/input_system.h"
#include "platform/system/system_module.h"
#include "player/player_death_timer.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"

namespace lumivar {

void WagonController::Describe(TypeInfo<WagonController>& t) {
    t.Field("detectStartInput", &WagonController::detectStartInput);
    t.Field("canMove", &WagonController::canMove);
    t.Field("chapterTextAnimator", &WagonController::chapterTextAnimator);
    t.Field("playerAnimator", &WagonController::playerAnimator);
    t.Field("rockAnimation", &WagonController::rockAnimation);
    t.Field("movingRight", &WagonController::movingRight);
    t.Field("movingLeft", &WagonController::movingLeft);
    t.Field("player", &WagonController::player);
    t.Field("playerDestination", &WagonController::playerDestination);
    t.Field("cameraFollow", &WagonController::cameraFollow);
    t.Field("playerRB", &WagonController::playerRB);
    t.Field("butterflyFollowPlayer", &WagonController::butterflyFollowPlayer);
    t.Field("playerDeathTimer", &WagonController::playerDeathTimer);
    t.Field("wagonSmoke", &WagonController::wagonSmoke);
    t.Field("fall1", &WagonController::fall1);
    t.Field("fall2", &WagonController::fall2);
    t.Field("fall3", &WagonController::fall3);
    t.Field("wagonDragSound", &WagonController::wagonDragSound);
    t.Operation("PressedMoveLeft", &WagonController::PressedMoveLeft);
    t.Operation("PressedMoveRight", &WagonController::PressedMoveRight);
    t.Operation("ReleasedMoveButton", &WagonController::ReleasedMoveButton);
    t.Operation("PressedJump", &WagonController::PressedJump);
    t.Operation("DesktopJump", &WagonController::DesktopJump);
    t.Operation("StopMovement", &WagonController::StopMovement);
    t.Operation("PlayerFallFromWagon", &WagonController::PlayerFallFromWagon);
    t.Operation("PlayWagonFall1Sound", &WagonController::PlayWagonFall1Sound);
    t.Operation("PlayBrickSound", &WagonController::PlayBrickSound);
    t.Operation("PlayWagonFall2Sound", &WagonController::PlayWagonFall2Sound);
}

void WagonController::OnFirstFrame() {
    if (RigidBody* own = GetComponent<RigidBody>()) rb2d = own->SelfRef<RigidBody>();
    // Both flags are also registered fields, so a value stored in the scene is dropped here and
    // the wagon starts with no direction held.
    movingRight = false;
    movingLeft = false;
    wagonSmoke->Stop();
}

void WagonController::OnFrame() {
    if (!detectStartInput) return;
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    if (input == nullptr || !input->AnyKey()) return;

    // Cleared before the sequence starts, so a key held over several frames starts it only once.
    detectStartInput = false;
    chapterTextAnimator->SetTrigger("Hide Text");
    StartSequence("PlayerStandUp", PlayerStandUp());
}

Sequence WagonController::PlayerStandUp() {
    co_await WaitSeconds{1.0};
    playerAnimator->SetTrigger("Stand Up");
    co_await WaitSeconds{1.0};
    // The wagon's own animator is switched on here, two seconds after the start input and one
    // second after the "Stand Up" trigger.
    if (AnimationController* own = GetComponent<AnimationController>()) own->SetEnabled(true);
    rockAnimation->Play();
    canMove = true;
    rb2d->SetBodyType(BodyType::Dynamic);
}

// Does nothing until canMove is set, so direction buttons pressed during the stand-up are
// remembered but move nothing yet. Left is tested first and would win if both flags were set.
void WagonController::OnPhysicsStep() {
    if (!canMove) return;
    if (movingLeft) {
        Roll(-1.0f);
    } else if (movingRight) {
        Roll(1.0f);
    } else {
        StopMovement();
    }
}

void WagonController::Roll(float direction) {
    // Only x is set, to 2 or -2; keeping y lets the wagon follow gravity on uneven ground.
    rb2d->SetVelocity(Vec2(direction * kRideSpeed, rb2d->Velocity().y));
    wagonSmoke->Play();
    // Roll runs in each physics step while a direction is held, so the check keeps the sound from
    // restarting every time.
    if (!wagonDragSound->IsPlaying()) wagonDragSound->Play();
}

void WagonController::PressedMoveLeft() {
    // Clearing the other flag keeps at most one direction active, so the latest press wins without
    // a release in between.
    movingRight = false;
    movingLeft = true;
}

void WagonController::PressedMoveRight() {
    movingRight = true;
    movingLeft = false;
}

// Stops the effects at once but leaves the velocity alone; the next OnPhysicsStep sees both flags
// down and calls StopMovement.
void WagonController::ReleasedMoveButton() {
    movingRight = false;
    movingLeft = false;
    wagonSmoke->Stop();
    wagonDragSound->Stop();
}

void WagonController::StopMovement() {
    // Clears y as well as x. OnPhysicsStep calls this in each step with canMove set and no
    // direction held, so vertical speed is reset along with the roll.
    rb2d->SetVelocity(Vec2(0.0f));
    wagonDragSound->Stop();
}

void WagonController::PlayerFallFromWagon() {
    Transform& character = player->GetTransform();
    // The player is placed at the landing point before his body turns dynamic, so physics takes
    // over from there and not from his seat in the wagon.
    character.SetPosition(playerDestination->GetTransform().Position());

    cameraFollow->player = player;
    cameraFollow->target = player;
    playerRB->SetBodyType(BodyType::Dynamic);

    butterflyFollowPlayer->target = player;
    butterflyFollowPlayer->offset = Vec3(-2.0f, 8.0f, 0.0f);
    butterflyFollowPlayer->smoothTime = 0.5f;

    cameraFollow->cameraOffset = Vec3(0.0f, 4.0f, -33.0f);
    playerDeathTimer->SetEnabled(true);

    // With checkpoint 11 this raises the unlocked count to at least 13 and sets the continue value
    // to 12. The level's own key is not covered by that call and is written separately below.
    RecordReachedCheckpoint(GetGame(), kThrownOutCheckpoint);
    System(GetGame()).Preferences().SetInt(save_keys::kLevel2Checkpoint, kThrownOutLevelKey);

    playerAnimator->SetTrigger("Fall");
}

void WagonController::PlayWagonFall1Sound() { fall1->Play(); }

void WagonController::PlayBrickSound() { fall2->Play(); }

void WagonController::PlayWagonFall2Sound() { fall3->Play(); }

}  // namespace lumivar
