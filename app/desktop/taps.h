#pragma once

#include "platform/core/types.h"

namespace lumivar {

class Game;

// A press that no interface widget took, at `screen` (pixels from the bottom
// left, y up, as the input model and the camera both count): projected
// through the main camera onto the world plane z = 0 and handed to the physics world's tap,
// which calls OnTap on the object of the topmost collider there. Returns
// whether a collider was hit.
bool TapWorldAt(Game& game, Vec2 screen);

}  // namespace lumivar
