#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/core/types.h"

namespace lumivar {

class DebugLog;
class Game;

// The colours of a level overview; the legend names each one.
namespace map_colours {
inline const Color kBackground{0.07f, 0.08f, 0.10f, 1.0f};
inline const Color kGridMinor{0.13f, 0.14f, 0.17f, 1.0f};
inline const Color kGridMajor{0.22f, 0.23f, 0.27f, 1.0f};
inline const Color kGridLabel{0.55f, 0.57f, 0.62f, 1.0f};
inline const Color kStatic{0.56f, 0.56f, 0.60f, 1.0f};
inline const Color kKinematic{0.92f, 0.56f, 0.16f, 1.0f};
inline const Color kDynamic{0.30f, 0.56f, 0.96f, 1.0f};
inline const Color kTrigger{0.36f, 0.86f, 0.46f, 1.0f};
inline const Color kLitZone{1.00f, 0.88f, 0.36f, 1.0f};
inline const Color kLitShade{1.00f, 0.88f, 0.36f, 0.28f};
inline const Color kCheckpoint{0.92f, 0.32f, 0.84f, 1.0f};
inline const Color kWaypoint{0.30f, 0.90f, 0.96f, 1.0f};
inline const Color kRespawn{0.96f, 0.34f, 0.30f, 1.0f};
inline const Color kCharacter{1.00f, 1.00f, 1.00f, 1.0f};
inline const Color kJoint{0.86f, 0.74f, 0.52f, 1.0f};
inline const Color kText{0.92f, 0.93f, 0.95f, 1.0f};
inline const Color kVisited{0.20f, 0.75f, 0.85f, 0.30f};
inline const Color kViolation{1.00f, 0.20f, 0.25f, 1.0f};
}  // namespace map_colours

// What an exploration of the scene adds to its picture (`lumivar map
// --explore DIR`): the cells a player visited, shaded, and each broken rule
// where it broke, marked and named.
struct MapOverlay {
    struct Mark {
        Vec2 at{0.0f};
        std::string label;
    };
    float cellSize = 1.0f;
    std::vector<Vec2> visitedCells;  // each cell's lower left corner
    std::vector<Mark> violations;
};

// Where the world lies in a picture: a front view, x right and y up.
struct MapFrame {
    Vec2 worldMin{0.0f};  // the world point at the picture's bottom left corner
    float scale = 1.0f;   // pixels per world unit
    int height = 0;       // the picture's, in pixels

    Vec2 PixelOf(const Vec2& world) const {
        return {(world.x - worldMin.x) * scale, static_cast<float>(height) - (world.y - worldMin.y) * scale};
    }
};

// A picture of the whole scene from the front, for the people who build and
// review levels: the camera shows a few units around the character, this
// shows everything at once. Drawn from the models as they stand, so a run
// played to some moment first shows that moment.
//
// What it shows, over a grid in world units: colliders filled by body kind
// (static, kinematic, dynamic), triggers as outlines labelled "name [tag]",
// lit zones (triggers tagged "LightButterfly" or "Light") shaded, checkpoint
// objects with their number, the light's waypoints, respawn points, the
// character, hinge joints and line renderers (ropes) as lines, and a legend.
// Only objects active in the hierarchy are drawn, so templates (kept
// inactive) and what a set piece has not switched on yet are left out.
class MapPicture {
public:
    // The scene fitted to `width` pixels (at least 1), its height following
    // the scene's shape; nullptr with `error` when no surface can be had.
    static std::unique_ptr<MapPicture> Draw(const Game& game, int width, DebugLog& log, std::string& error,
                                            const MapOverlay* overlay = nullptr);
    MapPicture(const MapPicture&) = delete;
    MapPicture& operator=(const MapPicture&) = delete;
    ~MapPicture();

    bool WritePng(const std::string& path, std::string& error) const;

    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel (x right, y down) a world point falls on.
    Vec2 PixelOf(const Vec2& world) const;
    SDL_Color PixelAt(int x, int y) const;

private:
    MapPicture(SDL_Surface* surface, const MapFrame& frame) : surface_(surface), frame_(frame) {}

    SDL_Surface* surface_;
    MapFrame frame_;
};

// The most pixels a side of the picture may have.
inline constexpr int kMapMaxSide = 16000;

}  // namespace lumivar
