#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/desktop/level_look.h"
#include "platform/core/types.h"

namespace lumivar {

class GlowPainter;
class ShapePainter;

// What a particle system is drawn as, from its object's name.
enum class Effect : uint8_t {
    Dust,   // landings, falls, dirt, splashes, smoke: grey puffs that spread and settle
    Fire,   // flames and their embers: sparks rising from a flicker
    Soul,   // the soul's passage and the fox's trail: bright motes drifting
    Burst,  // blood and bursts: red sparks thrown out
    Sparkle,  // the Lumivar light's own motes
    Rain,   // a rain emitter: the weather is drawn across the view while it plays
    Snow,   // blizzard fog and gusts: snow across the view
};
Effect EffectNamed(std::string_view objectName);

// Weather across the view and the particles of effects, drawn after the
// light (they carry their own): every particle's place is a function of its
// index and the effect's own time, so a paused game freezes them and nothing
// is kept between frames.
class EffectsPainter {
public:
    EffectsPainter(ShapePainter& shapes, const GlowPainter& glow) : shapes_(shapes), glow_(glow) {}

    // Rain, snow or embers over the whole view; `cameraX`, `cameraY` in world
    // units slide them with the world; `strength` 0..1 thins them out.
    void Weather(SDL_Surface& surface, Weather weather, float seconds, float cameraX, float cameraY,
                 float pixelsPerUnit, float strength);
    // One effect at a surface point; `size` pixels is its reach.
    void Particles(SDL_Surface& surface, Effect effect, const Vec2& at, float size, const Color& colour,
                   float elapsed);

private:
    ShapePainter& shapes_;
    const GlowPainter& glow_;
    std::vector<Vec2> line_;
};

}  // namespace lumivar
