#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/desktop/backdrop_painter.h"
#include "app/desktop/effects_painter.h"
#include "app/desktop/figure_sketch.h"
#include "app/desktop/figures.h"
#include "app/desktop/glow.h"
#include "app/desktop/level_look.h"
#include "app/desktop/light_map.h"
#include "app/desktop/shapes.h"
#include "platform/core/types.h"

namespace lumivar {

class Camera;
class Collider;
class Component;
class Game;
class LineRenderer;
class ParticleSystem;
class PointLight2D;
class SpriteRenderer;

// The background of a scene of no place (built in code), and of no camera.
inline const Color kGreyboxBackground{0.11f, 0.12f, 0.14f, 1.0f};

// Draws the world as the main camera sees it. In the game's places: the
// backdrop, then figures and props as dark silhouettes with a rim of light
// (FigureOf says what each sprite is), the ground as the darkest shapes,
// then the light (LightMap: the lights and the lit zones, the rest falling
// toward black; the vignette), glows over it, then weather and particle
// effects. A scene of no place (built in code) is drawn as its models are:
// sprites in their colours, solid colliders grey, lights as glows. Every
// point goes through Camera::WorldToScreen, the projection taps use too.
// Only reads the models; the work lists are kept between frames.
class WorldPainter {
public:
    WorldPainter(ShapePainter& shapes, const GlowPainter& glow, SDL_Surface& surface)
        : shapes_(shapes), glow_(glow), surface_(surface), backdrop_(shapes, surface), effects_(shapes, glow) {}

    // Draws onto the surface; the camera's viewport is the surface's size.
    void Draw(const Game& game, const Camera& camera);
    // The collider outlines, triggers, lit zones and lights' reach over the frame.
    void DrawDebugOverlay(const Game& game, const Camera& camera);

    const LevelLook& Look() const { return look_; }

private:
    enum class Kind : uint8_t { Sprite, Line, Collider };
    struct Item {
        int sortingOrder;
        float depth;        // farther first within one sorting order
        uint32_t sequence;  // creation order, so equal items never flicker
        Kind kind;
        const Component* component;
    };

    void Collect(const Game& game, const Camera& camera);
    void DrawSprite(const Camera& camera, const SpriteRenderer& sprite);
    void DrawLine(const Camera& camera, const LineRenderer& line);
    void DrawCollider(const Camera& camera, const Collider& collider);
    void DrawParticles(const Camera& camera, const ParticleSystem& particles);
    void LightTheFrame(const Camera& camera);
    // The surface row of the player's feet (the bottom edge without a player in view).
    float PlayersFeet(const Game& game, const Camera& camera);
    // The polygon in points_ as ground: the darkest fill, its edge catching the light.
    void FillGround();

    // Projects world points into points_; false if any is at or behind the camera.
    bool ProjectAll(const Camera& camera);
    // Screen pixels covered by `length` world units at `world` (across the view).
    float PixelLength(const Camera& camera, const Vec3& world, float length) const;
    Vec2 SurfacePoint(const Camera& camera, const Vec3& world, bool& visible) const;
    bool Styled() const { return look_.place != Scenery::Plain; }

    ShapePainter& shapes_;
    const GlowPainter& glow_;
    SDL_Surface& surface_;
    BackdropPainter backdrop_;
    EffectsPainter effects_;
    LightMap lightMap_;
    SceneryFinder places_;
    LevelLook look_;
    FigureSketch::Style style_{};
    float time_ = 0.0f;
    bool drawLights_ = true, drawParticles_ = true;
    bool raining_ = false, snowing_ = false;

    std::vector<Item> items_;
    std::vector<const PointLight2D*> lights_;
    std::vector<const Collider*> litZones_;
    std::vector<const ParticleSystem*> effectsToDraw_;
    FigureSketch::Scratch sketch_;  // the figures' work lists and what they give off this frame
    std::vector<std::vector<Vec2>> outlines_;  // a collider's loops on the world plane
    std::vector<Vec3> world_;   // a shape's outline in world space
    std::vector<Vec2> points_;  // the same projected
    std::vector<float> widths_;
    Vec2 edge_[2];
    float vignetteIntensity_ = 0.0f;  // the strongest live volume's, this frame
};

}  // namespace lumivar
