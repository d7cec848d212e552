#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class GameEndTrigger;

// The devil at the end of Level 3: when the last moment begins it walks
// left at a constant speed until it touches the lava, stops there (a
// kinematic devil keeps no velocity), the camera moves in, the lava plays
// its clip, and five seconds later the final quote is shown.
class HellDevil : public Behaviour {
public:
    static constexpr float kWalkSpeed = 5.0f;
    static constexpr float kQuoteDelay = 5.0f;  // seconds from the stop to the quote

    Ref<AnimationPlayer> cameraAnimation;     // scene-set; the main camera's, "Hell Move In"
    Ref<GameEndTrigger> gameEndTrigger;       // scene-set; shows the quote
    bool move = false;                        // the devil is walking
    Ref<RigidBody> rb2d;                      // the own object's, fetched before the first frame
    Ref<AnimationController> demonAnimator;   // the own object's, fetched before the first frame; "Walk"

    static void Describe(TypeInfo<HellDevil>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    void MoveDemon();
    Sequence FinalTitleDelay();
};

}  // namespace lumivar
