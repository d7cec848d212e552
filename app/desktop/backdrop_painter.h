#pragma once

#include <vector>

#include "app/desktop/level_look.h"
#include "platform/core/types.h"

namespace lumivar {

class ShapePainter;

// The backdrop behind the play layer: the sky's gradient, then a far and a
// mid layer of silhouettes that slide slower than the world (parallax), as
// the place has them: hills and tree lines in the forest, roofs in the
// village, beams in the mine, mountains and pines in the blizzard, spires
// in hell, soft hills at dawn. The shapes come from the place and the
// layer's own x, so they are the same every time the camera passes.
class BackdropPainter {
public:
    explicit BackdropPainter(ShapePainter& shapes) : shapes_(shapes) {}

    // `cameraX`, `cameraY` in world units; `pixelsPerUnit` at the play plane.
    void Draw(const LevelLook& look, int width, int height, float cameraX, float cameraY, float pixelsPerUnit);

private:
    void Sky(const LevelLook& look, int width, int height);
    // One layer: a ridge across the screen, filled below (or above for a ceiling).
    void Layer(Scenery place, bool far, const Color& colour, int width, int height, float cameraX, float cameraY,
               float pixelsPerUnit);

    ShapePainter& shapes_;
    std::vector<Vec2> ridge_;
};

}  // namespace lumivar
