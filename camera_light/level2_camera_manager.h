#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

class ButterflyFollowPlayer;
class WagonController;

// Level 2's opening cinematic: its own animation player's default clip plays
// from the first frame, and the clip's events wake the scene up one by one,
// ending by letting the wagon wait for the player's first input. The level's
// loader disables it when a respawn skips the ride.
class Level2CameraManager : public Behaviour {
public:
    Ref<AnimationController> butterflyAnimator;       // the butterfly's; "Fly Out"
    Ref<AnimationController> playerAnimator;          // the character's, enabled when he gets up
    Ref<AnimationController> chapterTextAnimator;     // the chapter title's, enabled to show it
    Ref<SceneObject> playerEyes;                      // shown when he opens his eyes
    Ref<WagonController> wagonController;             // told to wait for the start input
    Ref<ButterflyFollowPlayer> butterflyFollowPlayer;  // enabled with the input

    static void Describe(TypeInfo<Level2CameraManager>& t);

    void OnFirstFrame() override;

    // Events of the opening clip, in its order.
    void ButterflyFlyOurOfWagon();
    void EnablePlayerEyes();
    void PlayerGetUp();
    void EnableChapterText();
    void EnablePlayerInput();
};

}  // namespace lumivar
