#pragma once

#include <span>
#include <string>

#include <SDL.h>

#include "app/desktop/glow.h"
#include "app/desktop/on_screen_controls.h"
#include "app/desktop/shapes.h"
#include "app/desktop/text.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/world_painter.h"

namespace lumivar {

class Game;

// Draws one frame of the game onto an RGBA32 surface through a software
// renderer over it: the world through the main camera, the debug overlay if
// asked for, then the interface canvases. The window shows such a surface,
// offscreen pictures write it. Reads the models only; the caller keeps the
// camera's viewport and the UI's screen size at the surface's size
// (FitViewToTarget).
class GreyboxRenderer {
public:
    // `surface` is what `renderer` draws on, in SDL_PIXELFORMAT_RGBA32.
    GreyboxRenderer(SDL_Renderer* renderer, SDL_Surface& surface, DebugLog& log,
                    std::span<const std::string> fontCandidates = DefaultFontCandidates());
    GreyboxRenderer(const GreyboxRenderer&) = delete;
    GreyboxRenderer& operator=(const GreyboxRenderer&) = delete;

    void Draw(const Game& game);

    // Trigger outlines, lit-zone boxes and collider edges over the play view.
    void SetDebugDraw(bool on) { debugDraw_ = on; }
    bool DebugDraw() const { return debugDraw_; }

    SDL_Renderer* Renderer() const { return renderer_; }
    const TextPainter& Text() const { return text_; }
    const WorldPainter& World() const { return world_; }
    OnScreenControls& Controls() { return controls_; }

private:
    SDL_Renderer* renderer_;
    ShapePainter shapes_;
    TextPainter text_;
    GlowPainter glow_;
    WorldPainter world_;
    OnScreenControls controls_;
    UiPainter ui_;
    bool debugDraw_ = false;
};

// Tells the models the size of the surface drawn on: the main camera's
// viewport (which taps project through) and the UI system's screen.
void FitViewToTarget(Game& game, int width, int height);

}  // namespace lumivar
