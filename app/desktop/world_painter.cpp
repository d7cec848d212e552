/*
 * Draws the game's live objects as simple shapes, from back to front, for one camera. Draw first
 * has Collect sort the visible components into a list of items, a list of lights and one vignette
 * strength, and then paints them in that order. Most shapes take the same path: their outline goes
 * into world_, ProjectAll turns it into points_, and the shape painter draws those. These buffers
 * are shared and refilled for each shape, so a shape must be painted before the next one is built.
 */
#include "app/desktop/world_painter.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/surface_rows.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/post_processing_volume.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/system_module.h"

namespace lumivar {

namespace {

constexpr int kEllipseSegments = 32;
constexpr int kPuffCount = 6;
constexpr float kPuffCycleSeconds = 1.25f;
constexpr float kLightStrength = 0.6f;  // a light of intensity 1 lays this much of its colour over the world
const Color kColliderFill{0.46f, 0.47f, 0.50f, 1.0f};
const Color kColliderEdge{0.20f, 0.21f, 0.23f, 1.0f};
const Color kTriggerEdge{0.35f, 0.75f, 0.95f, 0.55f};
const Color kSpriteColliderEdge{0.10f, 0.10f, 0.12f, 0.45f};

Vec3 Apply(const glm::mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

// Where the camera shows a projected point on the surface it draws on.
Vec2 OnSurface(const Camera& camera, const Vec3& screen) {
    return SurfaceFromScreen(Vec2(screen.x, screen.y), static_cast<float>(camera.ViewportHeight()));
}

}  // namespace

// The outline is dropped whole rather than clipped: one corner at or behind the camera hides the
// shape. After false, points_ holds only part of it and must not be drawn.
bool WorldPainter::ProjectAll(const Camera& camera) {
    points_.clear();
    for (const Vec3& p : world_) {
        const Vec3 screen = camera.WorldToScreen(p);
        if (screen.z <= 0.0f) return false;
        points_.push_back(OnSurface(camera, screen));
    }
    return true;
}

// Projects both ends of a segment laid along the camera's right axis, so the length is not
// foreshortened by the view and shrinks with distance under perspective. Gives 0 when either end
// is at or behind the camera.
float WorldPainter::PixelLength(const Camera& camera, const Vec3& world, float length) const {
    const Vec3 a = camera.WorldToScreen(world);
    const Vec3 b = camera.WorldToScreen(world + camera.GetTransform().Right() * length);
    if (a.z <= 0.0f || b.z <= 0.0f) return 0.0f;
    return std::hypot(b.x - a.x, b.y - a.y);
}

void WorldPainter::Collect(const Game& game, const Camera& camera) {
    // The quality level drops the effects that cost the most to draw: Low
    // draws neither light glows nor particle puffs, Medium no puffs.
    const SystemModule* system = game.FindModule<SystemModule>();
    // A game with no system module has no quality setting and is drawn at the highest level.
    const int quality = system != nullptr ? system->GetDisplay().QualityLevel() : Display::kQualityLevelCount - 1;
    const bool drawLights = quality >= 1;
    const bool drawParticles = quality >= 2;

    items_.clear();
    lights_.clear();
    vignetteIntensity_ = 0.0f;
    // Depth is the distance along z from the camera: with the camera at -10, an object at 0 has
    // depth 10 and one at 5 has depth 15, so the second is painted first.
    const float eyeZ = camera.GetTransform().Position().z;
    uint32_t sequence = 0;
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        const float depth = object->GetTransform().Position().z - eyeZ;
        // Remembers where this object's items begin, so the pass after its components can change
        // its colliders without touching those of other objects.
        const size_t firstItem = items_.size();
        const SpriteRenderer* objectSprite = nullptr;
        for (const auto& component : object->Components()) {
            if (!component->IsLive()) continue;
            const Component* c = component.get();
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                objectSprite = sprite;
                items_.push_back({sprite->sortingOrder, depth, sequence++, Kind::Sprite, c});
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
                items_.push_back({line->sortingOrder, depth, sequence++, Kind::Line, c});
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
                if (drawParticles && particles->IsPlaying())
                    items_.push_back({0, depth, sequence++, Kind::Particles, c});
            } else if (const auto* light = dynamic_cast<const PointLight2D*>(c)) {
                // Lights skip the sorted list, so neither their object's depth nor a sorting order
                // affects them.
                if (drawLights) lights_.push_back(light);
            } else if (const auto* volume = dynamic_cast<const PostProcessingVolume*>(c)) {
                // Several volumes do not add up: strengths of 0.2 and 0.5 give 0.5.
                vignetteIntensity_ = std::max(vignetteIntensity_, volume->VignetteIntensity());
            } else if (dynamic_cast<const Collider*>(c) != nullptr) {
                items_.push_back({0, depth, sequence++, Kind::Collider, c});
            }
        }
        // A collider of a sprite's object is outlined just above the sprite;
        // one of its own is a grey shape at order 0.
        if (objectSprite != nullptr)
            for (size_t i = firstItem; i < items_.size(); ++i)
                if (items_[i].kind == Kind::Collider) items_[i].sortingOrder = objectSprite->sortingOrder;
    }
    // std::sort may reorder equal elements, so the sequence number settles ties and keeps the
    // picture the same from frame to frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

void WorldPainter::Draw(const Game& game, const Camera& camera) {
    Collect(game, camera);
    // The casts need no check, because Collect set each kind from the dynamic_cast that had just
    // matched.
    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Sprite: DrawSprite(camera, static_cast<const SpriteRenderer&>(*item.component)); break;
            case Kind::Line: DrawLine(camera, static_cast<const LineRenderer&>(*item.component)); break;
            case Kind::Collider: DrawCollider(camera, static_cast<const Collider&>(*item.component)); break;
            case Kind::Particles: DrawParticles(camera, static_cast<const ParticleSystem&>(*item.component)); break;
        }
    }

    // Painted after all items, so glows lie over even the highest sorting order; the vignette then
    // darkens the glows too.
    for (const PointLight2D* light : lights_) DrawLight(camera, *light);

    DrawVignette(camera);
}

void WorldPainter::DrawSprite(const Camera& camera, const SpriteRenderer& sprite) {
    const glm::mat4 toWorld = sprite.GetTransform().LocalToWorld();
    const Vec2 half = sprite.size * 0.5f;
    world_.clear();
    // Both shapes are built around the object's origin in local space and then transformed, so
    // rotation and uneven scale show. An ellipse gets a point every 11.25 degrees.
    if (sprite.shape == SpriteShape::Ellipse) {
        for (int i = 0; i < kEllipseSegments; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kEllipseSegments;
            world_.push_back(Apply(toWorld, Vec3(half.x * std::cos(angle), half.y * std::sin(angle), 0.0f)));
        }
    } else {
        // The corners go round in order; swapping two neighbours would make the outline cross
        // itself.
        world_.push_back(Apply(toWorld, Vec3(-half.x, -half.y, 0.0f)));
        world_.push_back(Apply(toWorld, Vec3(half.x, -half.y, 0.0f)));
        world_.push_back(Apply(toWorld, Vec3(half.x, half.y, 0.0f)));
        world_.push_back(Apply(toWorld, Vec3(-half.x, half.y, 0.0f)));
    }
    if (ProjectAll(camera)) shapes_.FillPolygon(points_, sprite.DisplayedColor());
}

void WorldPainter::DrawLine(const Camera& camera, const LineRenderer& line) {
    const int count = line.PositionCount();
    // One point makes no line, and the division by count - 1 below needs at least two.
    if (count < 2) return;
    world_.clear();
    widths_.clear();
    for (int i = 0; i < count; ++i) {
        world_.push_back(line.WorldPosition(i));
        // Width runs evenly by point number, not by distance: three points from 0.2 to 0.6 get
        // 0.2, 0.4 and 0.6 world units, each turned into pixels at its own place. widths_ stays in
        // step with points_.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        widths_.push_back(PixelLength(camera, world_.back(), line.startWidth + (line.endWidth - line.startWidth) * t));
    }
    if (ProjectAll(camera)) shapes_.Polyline(points_, widths_, line.DisplayedColor(), line.loop);
}

void WorldPainter::DrawCollider(const Camera& camera, const Collider& collider) {
    collider.WorldOutlines(outlines_);
    // Outlines are flat, so they are placed at the object's own z to be projected.
    const float z = collider.GetTransform().Position().z;
    const bool hasSprite = collider.Object().GetComponent<SpriteRenderer>() != nullptr;
    for (const std::vector<Vec2>& outline : outlines_) {
        world_.clear();
        for (const Vec2& p : outline) world_.emplace_back(p.x, p.y, z);
        // Skips only this loop; the collider's other outlines are still drawn.
        if (world_.size() < 3 || !ProjectAll(camera)) continue;
        if (collider.IsTrigger()) {
            shapes_.OutlinePolygon(points_, kTriggerEdge, 1.5f);
        } else if (hasSprite) {
            shapes_.OutlinePolygon(points_, kSpriteColliderEdge, 1.0f);
        } else {
            // Fill first, or it would cover the inner half of the edge.
            shapes_.FillPolygon(points_, kColliderFill);
            shapes_.OutlinePolygon(points_, kColliderEdge, 1.5f);
        }
    }
}

void WorldPainter::DrawParticles(const Camera& camera, const ParticleSystem& particles) {
    // A few soft puffs that rise, grow and fade on a loop, driven by the
    // system's own elapsed time so a paused game freezes them.
    const Transform& transform = particles.GetTransform();
    const Vec3 origin = transform.Position();
    const Vec3 scale = glm::abs(transform.LossyScale());
    // The floor keeps puffs visible on an object scaled down to nothing.
    const float size = std::max(0.05f, (scale.x + scale.y) * 0.5f);
    const Color colour = particles.DisplayedColor();
    const float elapsed = particles.Elapsed();
    for (int i = 0; i < kPuffCount; ++i) {
        // Each puff runs a sixth of a cycle ahead of the one before. At 0.625 s puff 0 is at phase
        // 0.5: risen by 0.55 of the size, 0.35 of it in radius, at 0.4 of the colour's alpha. Puff
        // 3 reaches 1.0 there, which wraps to 0.
        const float phase = std::fmod(elapsed / kPuffCycleSeconds + static_cast<float>(i) / kPuffCount, 1.0f);
        const Vec3 offset(std::sin(static_cast<float>(i) * 2.4f) * 0.35f * phase, 1.1f * phase, 0.0f);
        const Vec3 centre = origin + offset * size;
        const Vec3 screen = camera.WorldToScreen(centre);
        if (screen.z <= 0.0f) continue;
        const float radius = PixelLength(camera, centre, (0.2f + 0.3f * phase) * size);
        Color puff = colour;
        // Alpha reaches zero as the phase nears 1, so the jump back to the origin does not show.
        puff.a = std::clamp(colour.a, 0.0f, 1.0f) * (1.0f - phase) * 0.8f;
        shapes_.SoftDisc(OnSurface(camera, screen), radius, puff);
    }
}

void WorldPainter::DrawLight(const Camera& camera, const PointLight2D& light) {
    const Vec3 centre = light.GetTransform().Position();
    const Vec3 screen = camera.WorldToScreen(centre);
    if (screen.z <= 0.0f) return;
    Color glow = light.color;
    // Intensity above 1 adds nothing. With an opaque colour, 0.5 gives an alpha of 0.3.
    glow.a = std::clamp(light.intensity, 0.0f, 1.0f) * std::clamp(light.color.a, 0.0f, 1.0f) * kLightStrength;
    glow_.Draw(OnSurface(camera, screen), PixelLength(camera, centre, light.radius), glow);
}

void WorldPainter::DrawVignette(const Camera& camera) {
    // A strength of 0, when no live volume asks for more, is passed on as it is; only the camera's
    // own switch skips the call.
    if (camera.postProcessing) vignette_.Draw(camera.ViewportWidth(), camera.ViewportHeight(), vignetteIntensity_);
}

}  // namespace lumivar
