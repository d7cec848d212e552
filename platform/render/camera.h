#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/types.h"

namespace lumivar {

class Game;

// A perspective camera. It sits where its transform puts it (the main camera
// at z = -33) and looks along its own +z axis, world +z when unrotated, with
// world +y up on screen. Screen coordinates are pixels of the viewport,
// origin at the bottom left, y up: the convention of the UI layout and the
// pointer too, so a pointer's point projects with no conversion.
class Camera : public Behaviour {
public:
    static constexpr int kDefaultViewportWidth = 1280;
    static constexpr int kDefaultViewportHeight = 720;

    Camera() = default;
    Camera(const Camera& other) = default;

    static void Describe(TypeInfo<Camera>& t);

    // Scene-set; clips animate fieldOfView, so it is read fresh on every use.
    float fieldOfView = 60.0f;    // vertical, degrees; used clamped to [0.01, 179]
    bool postProcessing = false;  // draw the post-processing volumes' effects (vignette)

    // The size of the surface drawn on, in pixels; the window sets it.
    int ViewportWidth() const { return viewportWidth_; }
    int ViewportHeight() const { return viewportHeight_; }
    // False, and nothing changes, for a size below 1 x 1.
    bool SetViewportSize(int width, int height);
    float Aspect() const { return static_cast<float>(viewportWidth_) / static_cast<float>(viewportHeight_); }

    // x and y in screen pixels, z the distance in front of the camera along
    // its view axis. A point at or behind the camera has z <= 0; its x and y
    // are then the centre of the screen and mean nothing.
    Vec3 WorldToScreen(const Vec3& world) const;
    // The point of the world plane z = 0 seen at a screen position, or nothing
    // when the camera does not look toward that plane (it sits on or beyond
    // it, or looks away).
    std::optional<Vec3> ScreenToWorld(const Vec2& screen) const;

private:
    int viewportWidth_ = kDefaultViewportWidth;
    int viewportHeight_ = kDefaultViewportHeight;
};

// The camera that draws the game: the first live Camera on an active object
// tagged "MainCamera", or nullptr.
Camera* MainCamera(const Game& game);

}  // namespace lumivar
