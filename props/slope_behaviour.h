#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class PlayerController;

// A slide: while the character is in its trigger he goes straight down at
// a fixed speed (his velocity set whole every frame, so neither gravity nor
// the slope's shape changes it), with his own animation, dust and a wider
// camera; leaving it by any route launches him to the right. Starting the
// slide switches a set of rolling stones into the simulation.
class SlopeBehaviour : public Behaviour {
public:
    static constexpr float kSlideSpeed = 35.0f;   // units per second, straight down
    static constexpr float kLaunchSpeed = 30.0f;  // units per second, to the right, on leaving

    std::vector<Ref<SceneObject>> rollingStones;  // scene-set; each with a rigid body, simulated from the start on
    Ref<SceneObject> player;                      // scene-set; the human character
    Ref<SceneObject> slideParticle;               // scene-set; dust while sliding, hidden before the first frame
    Ref<PlayerController> playerController;       // from player before the first frame; off while sliding
    Ref<RigidBody> playerRB2D;                    // from player before the first frame
    Ref<AnimationController> playerAnimator;      // from player before the first frame; "SlopeStart", "SlopeFinish"
    bool slide = false;                           // the character is sliding

    static void Describe(TypeInfo<SlopeBehaviour>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    void StartSliding();
    void FinishSliding();
};

}  // namespace lumivar
