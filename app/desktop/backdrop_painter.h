#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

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
    // Draws onto `surface` (RGBA32) directly; the mine's beams through `shapes`.
    BackdropPainter(ShapePainter& shapes, SDL_Surface& surface) : shapes_(shapes), surface_(surface) {}

    // Covers the whole surface. `cameraX`, `cameraY` in world units; `pixelsPerUnit` at the play plane.
    void Draw(const LevelLook& look, int width, int height, float cameraX, float cameraY, float pixelsPerUnit);

    // The near layer over the play layer: tufts of grass at the bottom edge
    // in the forest, the garden, the village and the meadow; nothing in the
    // mine, hell or the blizzard. `seconds` sways them; none reaches above
    // the surface row `lowestFree` (the player's feet), so they never hide his path.
    void Foreground(const LevelLook& look, int width, int height, float cameraX, float pixelsPerUnit, float seconds,
                    float lowestFree);

private:
    // The sky's colour of each row, packed.
    void SkyRows(const LevelLook& look, int height);
    // One layer's ridge across the screen, in surface points, left to right.
    void Ridge(Scenery place, bool far, int width, int height, float cameraX, float cameraY, float pixelsPerUnit,
               std::vector<Vec2>& ridge) const;
    // Where the ridge crosses each pixel column: the first row at or below it.
    static void ColumnRows(const std::vector<Vec2>& ridge, int width, int height, std::vector<int32_t>& rows);
    // The mid layer's colour of each row, packed.
    void MidRows(const LevelLook& look, int height);
    // The three layers, each pixel once, by the columns' rows (lowRows_, highRows_).
    void PaintRows(int width, int height, uint32_t far, bool farAbove);
    void Beams(const Color& colour, int width, int height, float cameraX, float pixelsPerUnit);

    ShapePainter& shapes_;
    SDL_Surface& surface_;
    std::vector<Vec2> far_, mid_;         // the layers' ridges
    std::vector<int32_t> lowRows_, highRows_;  // by column: where the far layer and the mid layer begin
    std::vector<uint32_t> skyRows_, midRows_;  // by row
    Vec2 tuft_[3];                        // one blade of grass
};

}  // namespace lumivar
