#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class PlayerController;

// The character's movement while he holds a crystal wagon, in place of
// PlayerController: the wagon rides as his child, he moves slower and keeps
// facing right (pushing to the right, pulling to the left), and the drag
// sound plays while he moves. The scene binds the same on-screen controls to
// both controllers; only the enabled one moves him.
//
// Taking hold faces him right before the wagon is parented, so a wagon taken
// while he faced left keeps its place instead of jumping to his other side
// at the first push.
class PlayerCrystalWagonController : public Behaviour {
public:
    static constexpr float kPushSpeed = 5.0f;

    Ref<SceneObject> crystalWagon;                                // the wagon moved; the second one once it is taken
    Ref<RigidBody> rb2d;                                          // the character's body
    Ref<AnimationController> playerAnimator;                      // the character's; "Speed"
    Ref<PlayerCrystalWagonController> playerCrystalWagonController;  // this behaviour, disabled at the hand-back
    Ref<PlayerController> playerController;                       // the normal controller, enabled at the hand-back
    bool movingRight = false;                                     // the right control is held
    bool movingLeft = false;                                      // the left control is held (wins)
    bool canMove = true;                                          // set on taking hold, cleared on release
    Ref<AudioSource> wagonDragSound;                              // the wagon rolling

    static void Describe(TypeInfo<PlayerCrystalWagonController>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    void PressedMoveLeft();
    void PressedMoveRight();
    void ReleasedMoveButton();
    void MovePlayerLeft();
    void MovePlayerRight();
    void AttachSecondWagon();
    // Animation event of the release: normal control again.
    void EnablePlayerController();

private:
    void Push(float direction);
    void TakeHold();
};

}  // namespace lumivar
