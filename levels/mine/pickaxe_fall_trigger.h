#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// Where the mine generator lands: Puzzle 7's animation starts, the
// generator's interaction icon appears and the fall sounds play.
class PickaxeFallTrigger : public Behaviour {
public:
    static constexpr float kLaterFallSeconds = 0.7f;

    Ref<AnimationController> puzzle7Animator;   // scene-set; disabled until the generator falls
    Ref<SceneObject> generatorInteractionIcon;  // scene-set; hidden until then
    Ref<AudioSource> fall1;                     // scene-set; 0.7 s after the landing
    Ref<AudioSource> fall2;                     // scene-set; 0.7 s after the landing
    Ref<AudioSource> fall3;                     // scene-set; at the landing

    static void Describe(TypeInfo<PickaxeFallTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;

    Sequence PlayFallSounds();
};

}  // namespace lumivar
