#pragma once

#include <cstdint>
#include <optional>

#include <SDL.h>

#include "app/desktop/gamepad.h"
#include "app/desktop/surface_rows.h"
#include "platform/core/types.h"
#include "platform/input/input_system.h"
#include "platform/input/key.h"

namespace lumivar {

// The game's name for an SDL key, or nothing for keys the game does not read.
std::optional<Key> KeyFromSdl(SDL_Keycode key);

// Feeds the window's keyboard, mouse, touch and game controller events to
// the input model (the controllers through GamepadFeeder).
// Window and finger points become screen points (SurfaceFromScreen's
// inverse). Every finger is a pointer of its own, so one can hold a control
// while another taps; the mouse is kMousePointer. SDL's emulated
// mouse-from-touch events are ignored, so a touch counts once.
class DesktopInputFeeder {
public:
    explicit DesktopInputFeeder(InputSystem& input) : input_(input), gamepads_(input) {}

    // `screenSize` is the drawing surface in pixels, which mouse coordinates
    // share (the window is not high-DPI).
    void Handle(const SDL_Event& event, Vec2 screenSize);

private:
    static Vec2 FromWindow(float x, float y, Vec2 screenSize) { return ScreenFromSurface({x, y}, screenSize.y); }
    // Fingers come in shares of the window, 0 to 1.
    static Vec2 FromFinger(float x, float y, Vec2 screenSize) {
        return ScreenFromSurface({x * screenSize.x, y * screenSize.y}, screenSize.y);
    }

    // Fingers get the non-negative ids; the negative ones name the mouse and
    // the gamepads.
    static PointerId FingerPointer(SDL_FingerID finger) { return static_cast<PointerId>(finger & INT64_MAX); }

    InputSystem& input_;
    GamepadFeeder gamepads_;
};

}  // namespace lumivar
