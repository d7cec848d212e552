#pragma once

#include "platform/core/game.h"

namespace lumivar {

class DeathManager;

// A trigger zone that kills the character when he enters it.
class EnvironmentDeathTrigger : public Behaviour {
public:
    Ref<DeathManager> deathManager;  // scene-set

    static void Describe(TypeInfo<EnvironmentDeathTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
