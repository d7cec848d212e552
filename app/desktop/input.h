#pragma once

#include <optional>

#include <SDL.h>

#include "app/desktop/surface_rows.h"
#include "platform/core/types.h"
#include "platform/input/key.h"

namespace lumivar {

class InputSystem;

// The game's name for an SDL key, or nothing for keys the game does not read.
std::optional<Key> KeyFromSdl(SDL_Keycode key);

// Feeds the window's keyboard, mouse and touch events to the input model.
// Window and finger points become screen points (SurfaceFromScreen's
// inverse). The first finger down is the pointer until it lifts (the
// model has one pointer); further fingers are ignored meanwhile. SDL's
// emulated mouse-from-touch events are ignored, so a touch counts once.
class DesktopInputFeeder {
public:
    explicit DesktopInputFeeder(InputSystem& input) : input_(input) {}

    // `screenSize` is the drawing surface in pixels, which mouse coordinates
    // share (the window is not high-DPI).
    void Handle(const SDL_Event& event, Vec2 screenSize);

private:
    static Vec2 FromWindow(float x, float y, Vec2 screenSize) { return ScreenFromSurface({x, y}, screenSize.y); }
    // Fingers come in shares of the window, 0 to 1.
    static Vec2 FromFinger(float x, float y, Vec2 screenSize) {
        return ScreenFromSurface({x * screenSize.x, y * screenSize.y}, screenSize.y);
    }

    InputSystem& input_;
    std::optional<SDL_FingerID> finger_;  // the touch that is the pointer
};

}  // namespace lumivar
