/*
 * Plays a one-time camera cue: the player's first entry starts a clip on the main camera, slows
 * its follow and moves its offset, and a sequence restores the speed two seconds later while the
 * new offset stays.
 */
#include "camera_light/puzzle1_normalise_fov.h"

#include "camera_light/camera_follow.h"
#include "platform/animation/animation_player.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void Puzzle1NormaliseFOV::Describe(TypeInfo<Puzzle1NormaliseFOV>& t) {
    t.Field("hasHappened", &Puzzle1NormaliseFOV::hasHappened);
}

void Puzzle1NormaliseFOV::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || hasHappened) return;

    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle1DecreaseFOV");
    const Ref<CameraFollow> follow = FindTagged<CameraFollow>(GetGame(), "MainCamera");
    follow->smoothTime = 1.0f;
    follow->cameraOffset = Vec3(0.0f, 5.0f, -33.0f);
    StartSequence("NormaliseCameraFollowSpeed", NormaliseCameraFollowSpeed());
    hasHappened = true;
}

Sequence Puzzle1NormaliseFOV::NormaliseCameraFollowSpeed() {
    co_await WaitSeconds{2.0};
    // Looks the follow up by tag again, so no reference is held across the wait.
    FindTagged<CameraFollow>(GetGame(), "MainCamera")->smoothTime = 0.3f;
}

}  // namespace lumivar
