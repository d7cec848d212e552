#pragma once

#include "camera_light/camera_follow.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/core/game.h"
#include "player/player_controller.h"

namespace lumivar {

// Brings the human character back after the demon strikes the fox: puts him
// into the demon convoy at `relocatePoint` (he rides it as its child), turns
// the blizzard on with the screen overlay, points the camera back at him and,
// two seconds later, starts the convoy and swaps the fox's controls for his.
//
// While carried his body is kinematic, so the convoy moves him and gravity
// does not fight it; once something detaches him from `relocatePoint` (his
// animation's event after the drop) the body is dynamic again, at rest.
class Puzzle3SwordBehaviour : public Behaviour {
public:
    static constexpr double kConvoyStartDelay = 2.0;

    Ref<SceneObject> player;                   // scene-set; the human character, inactive while the fox is played
    Ref<SceneObject> blizzardSnow;             // scene-set
    Ref<SceneObject> blizzardFog;              // scene-set; deactivated before the first frame
    Ref<SceneObject> blizzardCameraFog;        // scene-set
    Ref<SceneObject> foxCanvas;                // scene-set; the fox's on-screen controls
    Ref<SceneObject> playerCanvas;             // scene-set; the character's on-screen controls
    Ref<PlayerController> playerController;    // scene-set
    Ref<SceneObject> relocatePoint;            // scene-set; the place in the convoy that carries him
    Ref<AnimationPlayer> UIPanelAnimation;     // scene-set; the screen overlay's
    Ref<AnimationPlayer> demonConvoy;          // scene-set; the convoy's
    Ref<AnimationController> playerAnimator;   // scene-set; the character's
    Ref<CameraFollow> cameraFollow;            // scene-set

    static void Describe(TypeInfo<Puzzle3SwordBehaviour>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    // Called by the demon at the end of its strike, in this order.
    void RelocatePlayer();
    void DisableUIPanel();
    void AttachCameraToPlayer();

    void SetUpPlayerForScene();

private:
    Sequence StartDemonConvoy();
    RigidBody* PlayerBody() const;

    bool carrying_ = false;  // his body is kinematic while the convoy holds him
};

}  // namespace lumivar
