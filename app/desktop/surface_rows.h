#pragma once

#include <SDL.h>

#include "platform/core/types.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

// The engine counts screen points from the bottom-left corner, y up: the
// camera's projection, the UI layout and the pointer alike, so a point
// passes between them unchanged. SDL counts the rows of windows, surfaces
// and its own events from the top. These are the only places where the two
// meet: the window's events on the way in, the painters on the way out.

// A point on an SDL surface (or in a window's mouse event) of `surfaceHeight` pixels.
inline Vec2 ScreenFromSurface(Vec2 surface, float surfaceHeight) { return {surface.x, surfaceHeight - surface.y}; }

// Where a screen point lies on the surface.
inline Vec2 SurfaceFromScreen(Vec2 screen, float surfaceHeight) { return {screen.x, surfaceHeight - screen.y}; }

// A screen rectangle as the SDL rectangle it covers.
inline SDL_FRect SurfaceFromScreen(const ScreenRect& rect, float surfaceHeight) {
    const Vec2 size = rect.Size();
    return SDL_FRect{rect.min.x, surfaceHeight - rect.max.y, size.x, size.y};
}

}  // namespace lumivar
