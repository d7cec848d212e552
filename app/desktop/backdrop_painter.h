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
    // The sky's gradient over the rows above `bottom`.
    void Sky(const LevelLook& look, int width, int height, int bottom);
    // One layer's ridge across the screen, in surface points, left to right.
    void Ridge(Scenery place, bool far, int width, int height, float cameraX, float cameraY, float pixelsPerUnit,
               std::vector<Vec2>& ridge) const;
    // Fills between the ridge and the row `edge` (below it, or above for a ceiling).
    void Fill(std::vector<Vec2>& ridge, const Color& colour, float edge, int width);
    void Beams(const Color& colour, int width, int height, float cameraX, float pixelsPerUnit);
    static float LowestPoint(const std::vector<Vec2>& ridge);

    ShapePainter& shapes_;
    std::vector<Vec2> far_, mid_;
};

}  // namespace lumivar
