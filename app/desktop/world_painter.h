#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/glow.h"
#include "app/desktop/shapes.h"
#include "app/desktop/vignette.h"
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
class Transform;

// Draws the world as the main camera sees it, in greybox: colliders and
// sprites as filled shapes, lines as polylines, particle systems as puffs,
// lights as soft discs, the vignette as a darkened border. Every point goes
// through Camera::WorldToScreen, the projection taps use too, and onto the
// surface's rows by SurfaceFromScreen. Only reads the models; the work lists
// are kept between frames.
class WorldPainter {
public:
    WorldPainter(ShapePainter& shapes, GlowPainter& glow, VignettePainter& vignette)
        : shapes_(shapes), glow_(glow), vignette_(vignette) {}

    // Draws onto the current target; the camera's viewport is the target's size.
    void Draw(const Game& game, const Camera& camera);

private:
    enum class Kind : uint8_t { Sprite, Line, Collider, Particles };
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
    void DrawLight(const Camera& camera, const PointLight2D& light);
    void DrawVignette(const Camera& camera);

    // Projects world points into points_; false if any is at or behind the camera.
    bool ProjectAll(const Camera& camera);
    // Screen pixels covered by `length` world units at `world` (across the view).
    float PixelLength(const Camera& camera, const Vec3& world, float length) const;

    ShapePainter& shapes_;
    GlowPainter& glow_;
    VignettePainter& vignette_;
    std::vector<Item> items_;
    std::vector<const PointLight2D*> lights_;
    std::vector<std::vector<Vec2>> outlines_;  // a collider's loops on the world plane
    std::vector<Vec3> world_;   // a shape's outline in world space
    std::vector<Vec2> points_;  // the same projected
    std::vector<float> widths_;
    float vignetteIntensity_ = 0.0f;  // the strongest live volume's, this frame
};

}  // namespace lumivar
