#pragma once

#include <array>
#include <cstdint>

#include <SDL.h>

#include "platform/core/types.h"

namespace lumivar {

// Soft glows added onto an RGBA32 surface: the bright halo of a light, a
// flame, a crystal. Full colour (its strength in alpha) at the centre, a
// smooth (1 - t^2)^2 falloff to nothing at the rim, looked up per pixel in
// one table by the squared distance, so a glow of any size is drawn without
// a texture of its own: memory stays the same whatever the zoom. Light adds:
// a glow brightens what is under it and never darkens it.
class GlowPainter {
public:
    GlowPainter();

    // Onto `surface` (RGBA32); other formats are left alone.
    void Draw(SDL_Surface& surface, const Vec2& centre, float radius, const Color& colour) const;

private:
    static constexpr int kSteps = 1024;
    std::array<uint16_t, kSteps + 1> falloff_{};  // by squared distance share, 65535 at the centre
};

}  // namespace lumivar
