#pragma once

#include "platform/core/game.h"

namespace lumivar {

// A Level 1 light butterfly hovering over its place with a sine bob. The bob
// reads the physics clock, so butterflies with the same settings bob in step
// and all of them stand still while the time scale is 0.
class LightButterflyLevitation : public Behaviour {
public:
    float amplitude = 0.5f;  // units up and down
    float frequency = 1.0f;  // half-periods per second: a period of 2 s at 1
    Vec3 posOffset{0.0f};    // the rest position, taken before the first frame
    Vec3 tempPos{0.0f};      // the position computed this frame

    static void Describe(TypeInfo<LightButterflyLevitation>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace lumivar
