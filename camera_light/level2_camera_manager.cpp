/*
 * Starts the opening clip and exposes the cues that the clip calls back by name. Each cue is a
 * small switch on another object: a trigger, an activation or an enabled behaviour. The order and
 * timing live in the clip, since no method here checks whether an earlier cue has run.
 */
#include "camera_light/level2_camera_manager.h"

#include "camera_light/butterfly_follow_player.h"
#include "platform/animation/animation_player.h"
#include "props/wagon_controller.h"

namespace lumivar {

void Level2CameraManager::Describe(TypeInfo<Level2CameraManager>& t) {
    t.Field("butterflyAnimator", &Level2CameraManager::butterflyAnimator);
    t.Field("playerAnimator", &Level2CameraManager::playerAnimator);
    t.Field("chapterTextAnimator", &Level2CameraManager::chapterTextAnimator);
    t.Field("playerEyes", &Level2CameraManager::playerEyes);
    t.Field("wagonController", &Level2CameraManager::wagonController);
    t.Field("butterflyFollowPlayer", &Level2CameraManager::butterflyFollowPlayer);
    // Clips find the method by this string, so its spelling has to match the event's, unusual as
    // it is.
    t.Operation("ButterflyFlyOurOfWagon", &Level2CameraManager::ButterflyFlyOurOfWagon);
    t.Operation("EnablePlayerEyes", &Level2CameraManager::EnablePlayerEyes);
    t.Operation("PlayerGetUp", &Level2CameraManager::PlayerGetUp);
    t.Operation("EnableChapterText", &Level2CameraManager::EnableChapterText);
    t.Operation("EnablePlayerInput", &Level2CameraManager::EnablePlayerInput);
}

void Level2CameraManager::OnFirstFrame() {
    // Without an animation player on this object nothing starts, and the cues wait for some other
    // caller.
    if (AnimationPlayer* opening = GetComponent<AnimationPlayer>()) opening->Play();
}

void Level2CameraManager::ButterflyFlyOurOfWagon() { butterflyAnimator->SetTrigger("Fly Out"); }

void Level2CameraManager::EnablePlayerEyes() { playerEyes->SetActive(true); }

void Level2CameraManager::PlayerGetUp() { playerAnimator->SetEnabled(true); }

void Level2CameraManager::EnableChapterText() { chapterTextAnimator->SetEnabled(true); }

// The wagon's wait for input and the butterfly's following begin in the same call, so neither is
// active without the other through this cue.
void Level2CameraManager::EnablePlayerInput() {
    wagonController->detectStartInput = true;
    butterflyFollowPlayer->SetEnabled(true);
}

}  // namespace lumivar
