#pragma once

#include <memory>
#include <span>
#include <string>

#include <SDL.h>

#include "app/desktop/renderer.h"
#include "platform/core/engine_module.h"

namespace lumivar {

class Game;

// An RGBA surface with SDL's software renderer over it: every frame is drawn
// on one, the window's too (it shows the surface), and with no display at
// all for screenshots of headless runs, tests and benchmarks.
class OffscreenTarget {
public:
    // nullptr with `error` if the surface cannot be made.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height, DebugLog& log, std::string& error,
                                                   std::span<const std::string> fontCandidates = DefaultFontCandidates());
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    // Fits the models' view to this surface and draws the game's current frame.
    void Draw(Game& game);
    bool WritePng(const std::string& path, std::string& error);

    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The colour drawn at a pixel (x right, y down), components 0..255.
    SDL_Color PixelAt(int x, int y) const;
    const GreyboxRenderer& Renderer() const { return *greybox_; }
    GreyboxRenderer& Renderer() { return *greybox_; }
    SDL_Surface& Surface() { return *surface_; }

private:
    OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<GreyboxRenderer> greybox_;
};

// Draws every frame offscreen in phase 7, as the window does: lets the frame
// loop be measured with the renderer attached but no display.
class OffscreenPresenter : public EngineModule {
public:
    explicit OffscreenPresenter(std::unique_ptr<OffscreenTarget> target) : target_(std::move(target)) {}

    void Present(Game& game) override { target_->Draw(game); }
    OffscreenTarget& Target() { return *target_; }

private:
    std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace lumivar
