#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The Level 3 triggers that make a hell creature rise out of the ground when
// the fox (tag "Fox") runs into them, once each: the creature's animator,
// disabled in the scene, is enabled for four seconds, which plays the rise,
// and then disabled again, leaving the creature as the rise left it. The
// first trigger also arms the second; the second also releases the demon.
// The three share their fields and the rise, not a base class.

class HellCreatureTrigger : public Behaviour {
public:
    Ref<AnimationController> hellCreatureAnimator;  // scene-set; disabled until the rise
    Ref<AudioSource> risingSound;                   // scene-set
    bool triggered = false;                         // the creature has risen

    static void Describe(TypeInfo<HellCreatureTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

class FirstHellCreatureTrigger : public Behaviour {
public:
    Ref<AnimationController> hellCreatureAnimator;  // scene-set; disabled until the rise
    Ref<AudioSource> risingSound;                   // scene-set
    bool triggered = false;                         // the creature has risen
    Ref<SceneObject> secondCreatureTrigger;         // scene-set; inactive until this one fires

    static void Describe(TypeInfo<FirstHellCreatureTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

class SecondHellCreatureTrigger : public Behaviour {
public:
    Ref<AnimationController> hellCreatureAnimator;  // scene-set; disabled until the rise
    Ref<AudioSource> risingSound;                   // scene-set
    bool triggered = false;                         // the creature has risen
    Ref<SceneObject> demon;                         // scene-set; carries the DemonController, inactive until now

    static void Describe(TypeInfo<SecondHellCreatureTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
