#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The deer of the first puzzle: bolts the first time the character enters
// its trigger, by firing "Deer" on the puzzle's animation.
class DeerBehaviour : public Behaviour {
public:
    Ref<AnimationController> puzzle1Animator;  // scene-set; the first puzzle's
    Ref<AudioSource> deerRunningSound;         // scene-set
    bool deerRunning = false;                  // it has bolted

    static void Describe(TypeInfo<DeerBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
