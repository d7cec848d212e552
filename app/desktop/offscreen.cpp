#include "app/desktop/offscreen.h"

#include "app/screenshot.h"
#include "platform/core/game.h"

namespace lumivar {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, DebugLog& log, std::string& error,
                                                         std::span<const std::string> fontCandidates) {
    if (width < 1 || height < 1) {
        error = "offscreen frame: size " + std::to_string(width) + " x " + std::to_string(height) +
                " is not at least 1 x 1";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("offscreen frame: cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("offscreen frame: cannot draw on a surface: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget(surface, renderer));
    target->greybox_ = std::make_unique<GreyboxRenderer>(renderer, *surface, log, fontCandidates);
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    greybox_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenTarget::Draw(Game& game) {
    // The view is fitted before drawing, so cameras and interface use this surface's size in the
    // same frame.
    FitViewToTarget(game, surface_->w, surface_->h);
    greybox_->Draw(game);
    SDL_RenderFlush(renderer_);
}

bool OffscreenTarget::WritePng(const std::string& path, std::string& error) {
    SDL_RenderFlush(renderer_);
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    return lumivar::WritePng(*surface_, path, error);
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return SDL_Color{0, 0, 0, 0};
    // Rows are stepped by pitch, since a surface row may be longer than its width times 4. Points
    // outside the surface have already returned transparent black.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const Uint8* pixel = row + static_cast<size_t>(x) * 4;  // RGBA32: bytes in R, G, B, A order
    return SDL_Color{pixel[0], pixel[1], pixel[2], pixel[3]};
}

}  // namespace lumivar
