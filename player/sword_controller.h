#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The sword in the character's hand: every press of the pointer button or
// of Return swings it ("Attack" on the character, the swing's sound). The
// swing's animation events switch the hit collider (SwordTrigger). Half a
// second after the sword is first shown it may swing, for the rest of the
// scene; there is no cool-down, the animator decides what a new press does
// to a running swing.
class SwordController : public Behaviour {
public:
    static constexpr float kHitDelay = 0.5f;  // seconds after showing before the first swing

    Ref<AnimationController> playerAnimator;  // scene-set; the character's, "Attack"
    bool canHit = false;                      // swinging is allowed; never cleared
    Ref<AudioSource> swingSound;              // the own object's, fetched before the first frame

    static void Describe(TypeInfo<SwordController>& t);

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void Attack();
    Sequence DelayHitDetection();
};

}  // namespace lumivar
