#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Two self-removing effects, used together by the forest's splashes and
// bursts.

// Removes its object when an animation event calls SelfDestruct.
class DestroyObject : public Behaviour {
public:
    static void Describe(TypeInfo<DestroyObject>& t);

    void SelfDestruct();
};

// A one-off particle effect: its object is removed 1 s after it is created.
class DestroyParticleSystem : public Behaviour {
public:
    static constexpr float kLifetimeSeconds = 1.0f;

    static void Describe(TypeInfo<DestroyParticleSystem>& t);

    void OnCreate() override;
};

}  // namespace lumivar
