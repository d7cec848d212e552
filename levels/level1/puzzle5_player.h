#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// On the character: the events of his "BreakLock" animation cut the chain
// lock, open the exit gate and throw the pliers aside; lock and pliers are
// removed one second after the throw. His stand-up animation gives control
// back.
class Puzzle5Player : public Behaviour {
public:
    static constexpr float kRemoveSeconds = 1.0f;

    Ref<SceneObject> chainlock;                // scene-set; a body, not dynamic until cut, and an audio source
    Ref<SceneObject> pliars;                   // scene-set; the carried pliers: a body, a disabled collider, a source
    Ref<AnimationController> exitGateAnimator; // scene-set; disabled until the lock is cut
    Ref<AudioSource> gateAudio;                // scene-set
    AudioClip pliersThrowSound;                // scene-set

    static void Describe(TypeInfo<Puzzle5Player>& t);

    // Events of "BreakLock".
    void PlayerPliersSound();
    void BreakLock();
    void ThrowPliers();
    // An event of the stand-up animation: enables the own PlayerController.
    void Puzzle6StandUp();

    Sequence DestroyObjects();
};

}  // namespace lumivar
