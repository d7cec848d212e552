#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The death of the convoy's demon, called by an event of the convoy clip:
// the demon dies, the fox's tail and the character's leg drop, the demon's
// sword falls, and the convoy is recorded as checkpoint 18.
//
// The Level 3 loader replays the convoy clip for the respawn points after
// the convoy; the record is made only on the way there ("Level 3 Checkpoint"
// 2 or lower, or absent), so a reload never moves "Continue" back.
class Puzzle3DemonConvoyBehaviour : public Behaviour {
public:
    static constexpr int kConvoyCheckpoint = 18;
    static constexpr int kLastKeyBeforeSword = 2;  // "Level 3 Checkpoint" of the convoy itself

    Ref<AnimationController> demonAnimator;   // scene-set; the convoy demon's, "Die"
    Ref<AnimationController> foxAnimator;     // scene-set; the convoy fox's, "Drop Tail"
    Ref<AnimationController> playerAnimator;  // scene-set; the character's, "Drop Leg"
    Ref<AnimationPlayer> demonSwordAnimation; // scene-set; the sword's fall
    Ref<SceneObject> demonSword;              // scene-set; the sword the demon carried
    Ref<SceneObject> demonBlood;              // scene-set; inactive until the death
    Ref<AudioSource> demonDeath;              // scene-set

    static void Describe(TypeInfo<Puzzle3DemonConvoyBehaviour>& t);

    void DemonKilled();
};

}  // namespace lumivar
