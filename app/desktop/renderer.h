#pragma once

#include <span>
#include <string>

#include <SDL.h>

#include "app/desktop/glow.h"
#include "app/desktop/shapes.h"
#include "app/desktop/text.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/vignette.h"
#include "app/desktop/world_painter.h"

namespace lumivar {

class Game;

// The background where nothing is drawn.
inline const Color kGreyboxBackground{0.11f, 0.12f, 0.14f, 1.0f};

// Draws one frame of the game onto an SDL renderer: the world through the
// main camera, then the interface canvases. Works on a window's renderer and
// on a software renderer over an offscreen surface alike. Reads the models
// only; the caller keeps the camera's viewport and the UI's screen size at
// the target's size (FitViewToTarget).
class GreyboxRenderer {
public:
    // `surface`, if given, is the RGBA32 surface `renderer` draws on; shapes
    // are then written into it directly.
    GreyboxRenderer(SDL_Renderer* renderer, DebugLog& log,
                    std::span<const std::string> fontCandidates = DefaultFontCandidates(),
                    SDL_Surface* surface = nullptr);
    GreyboxRenderer(const GreyboxRenderer&) = delete;
    GreyboxRenderer& operator=(const GreyboxRenderer&) = delete;

    void Draw(const Game& game);

    SDL_Renderer* Renderer() const { return renderer_; }
    const TextPainter& Text() const { return text_; }
    const GlowPainter& Glow() const { return glow_; }

private:
    SDL_Renderer* renderer_;
    ShapePainter shapes_;
    TextPainter text_;
    GlowPainter glow_;
    VignettePainter vignette_;
    WorldPainter world_;
    UiPainter ui_;
};

// Tells the models the size of the surface drawn on: the main camera's
// viewport (which taps project through) and the UI system's screen.
void FitViewToTarget(Game& game, int width, int height);

}  // namespace lumivar
