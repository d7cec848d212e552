#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Pliers flying off, pushed right and spinning every physics step until
// they first touch the rain-soaked ground ("Rainy"), where they splash.
// Anything else they touch leaves them flying; while their body is
// kinematic (as the scene or an animation holds them) they do nothing.
class PliersBehaviours : public Behaviour {
public:
    static constexpr float kPush = 0.3f;          // impulse to the right per step
    static constexpr float kSpinDegrees = 10.0f;  // per step, about their own z

    Ref<SceneObject> waterSplash;  // scene-set; template of the splash
    AudioClip waterSplashSound;    // scene-set; played on the own audio source

    static void Describe(TypeInfo<PliersBehaviours>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Collision& other) override;

    bool Flying() const { return flying_; }

private:
    Ref<RigidBody> rb2d_;  // the own body, taken before the first frame
    bool flying_ = true;   // until the first touch of "Rainy"
};

}  // namespace lumivar
