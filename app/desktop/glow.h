#pragma once

#include "app/desktop/texture_cache.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/core/types.h"

namespace lumivar {

class ShapePainter;

// Soft discs for lights: full colour at the centre fading to nothing at the
// rim. Each radius and colour is drawn once into a texture and copied from
// then on, which SDL's software renderer does many times faster than it
// draws the gradient; a light that fades makes a new texture per step of
// its colour, and textures unused for a while are released. Discs too large
// for a texture are drawn as geometry.
class GlowPainter {
public:
    GlowPainter(SDL_Renderer* renderer, ShapePainter& shapes) : renderer_(renderer), shapes_(shapes) {}
    GlowPainter(const GlowPainter&) = delete;
    GlowPainter& operator=(const GlowPainter&) = delete;
    ~GlowPainter();

    void Draw(const Vec2& centre, float radius, const Color& colour);
    // Call once a frame.
    void EndFrame();
    size_t CachedTextures() const { return cache_.Size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool made = false;  // a failed texture is not retried every frame
        uint64_t lastUsed = 0;
    };

    SDL_Texture* Make(int radius, SDL_Color colour);

    SDL_Renderer* renderer_;
    ShapePainter& shapes_;
    TextureCache<Entry> cache_{120, 30};  // by radius and colour; unused for 120 frames, swept every 30
    std::vector<uint32_t> pixels_;  // a texture's pixels while it is made
};

}  // namespace lumivar
