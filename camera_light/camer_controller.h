#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Moves its object along its own x axis with the arrow keys, within bounds;
// Space writes the starting x to the debug log (a tool for placing shots).
class CamerController : public Behaviour {
public:
    float speed = 0.0f;       // scene-set; units per second of scaled time
    float clampLeft = 0.0f;   // scene-set; no move left at or below this x
    float clampRight = 0.0f;  // scene-set; no move right at or above this x
    float cameraX = 0.0f;     // its x before the first frame

    static void Describe(TypeInfo<CamerController>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace lumivar
