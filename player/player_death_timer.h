#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

class DeathManager;
class PlayerDetectLavaBehaviour;

// Level 2's darkness: three seconds outside every "Light" zone kill, unless
// the carried branch burns. Counts only while enabled.
class PlayerDeathTimer : public Behaviour {
public:
    static constexpr float kSecondsInTheDark = 3.0f;

    Ref<PlayerDetectLavaBehaviour> lavaBehaviour;  // scene-set; tells whether the branch burns
    Ref<DeathManager> deathManager;                // scene-set
    Ref<AnimationController> Level2UIAnimator;     // scene-set; Level 2's interface, enabled at the death
    float deathCounter = kSecondsInTheDark;        // seconds left outside the light
    bool startTimer = false;                       // the counter runs

    static void Describe(TypeInfo<PlayerDeathTimer>& t);

    void OnPhysicsStep() override;
    void OnTriggerStay(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;
};

}  // namespace lumivar
