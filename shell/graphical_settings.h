#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Fixes the display options the game always runs with, on creation: a
// target of 300 frames a second, vertical sync off, anti-aliasing off, and
// a screen that never sleeps.
class GraphicalSettings : public Behaviour {
public:
    static constexpr int kTargetFrameRate = 300;

    static void Describe(TypeInfo<GraphicalSettings>& t);

    void OnCreate() override;
};

}  // namespace lumivar
