#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Spins its object about its own forward axis: 100 degrees a second at
// speed 1.
class Speen : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;  // at speed 1

    float speed = 1.0f;  // scene-set; multiplies the turn

    static void Describe(TypeInfo<Speen>& t);

    void OnFrame() override;
};

}  // namespace lumivar
