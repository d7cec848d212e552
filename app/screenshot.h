#pragma once

#include <string>

#include <SDL.h>

namespace lumivar {

class Game;

// Writes the surface as an 8-bit RGBA PNG. The file appears complete or not
// at all: it is written beside the target and renamed over it.
bool WritePng(SDL_Surface& surface, const std::string& path, std::string& error);

// Draws the game's current frame, as the window would show it, on an
// offscreen surface of that size and writes it as a PNG. Needs no display:
// the headless runner calls it at the screenshot time. `debugDraw` adds the
// debug overlay (trigger outlines, lit-zone boxes, collider edges).
bool RenderOffscreen(Game& game, int width, int height, const std::string& pngPath, std::string& error,
                     bool debugDraw = false);

}  // namespace lumivar
