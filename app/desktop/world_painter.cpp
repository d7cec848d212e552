#include "app/desktop/world_painter.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/debug_colours.h"
#include "app/desktop/surface_rows.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/post_processing_volume.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/system_module.h"

namespace lumivar {

namespace {

constexpr float kPlainLightStrength = 0.6f;  // a plain scene's light of intensity 1 lays this much of its colour
constexpr float kLightReach = 1.0f;          // a light's pool, as a share of its radius
constexpr float kHaloShare = 0.3f;           // its bright halo, as a share of its radius
constexpr float kLitZoneStrength = 0.4f;
constexpr float kLitZoneSoftUnits = 1.5f;    // how far past its box a lit zone's light fades out
constexpr float kRimUnits = 0.03f;           // the rim of light on silhouettes
constexpr float kRimStrength = 0.5f;
constexpr float kOwnColourShare = 0.14f;     // how much of a sprite's own colour its silhouette keeps
const Color kPlainColliderFill{0.46f, 0.47f, 0.50f, 1.0f};
const Color kPlainColliderEdge{0.20f, 0.21f, 0.23f, 1.0f};
const Color kHellRim{1.0f, 0.25f, 0.1f, 0.9f};


// Where the camera shows a projected point on the surface it draws on.
Vec2 OnSurface(const Camera& camera, const Vec3& screen) {
    return SurfaceFromScreen(Vec2(screen.x, screen.y), static_cast<float>(camera.ViewportHeight()));
}

Color MixColour(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

bool IsLitZone(const Collider& collider) {
    const std::string& tag = collider.Object().Tag();
    return collider.IsTrigger() && (tag == "LightButterfly" || tag == "Light");
}

bool RimmedRed(Figure figure) {
    return figure == Figure::HellCreature || figure == Figure::HellPlant || figure == Figure::Demon ||
           figure == Figure::Devil || figure == Figure::Boss;
}

// The lowest point of the solid colliders on `body` and its children: where a rig's feet are.
bool LowestSolidPoint(const SceneObject& body, std::vector<std::vector<Vec2>>& outlines, float& lowest) {
    bool found = false;
    auto visit = [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider == nullptr || collider->IsTrigger() || !collider->IsLive()) continue;
            collider->WorldOutlines(outlines);
            for (const std::vector<Vec2>& outline : outlines)
                for (const Vec2& p : outline)
                    if (!found || p.y < lowest) lowest = p.y, found = true;
        }
    };
    visit(body);
    const Transform& transform = body.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) visit(transform.Child(i).Object());
    return found;
}

// A collider that moves with a dynamic body belongs to a figure drawn by its sprites.
bool OnAMovingBody(const Collider& collider) {
    const RigidBody* body = collider.Object().GetComponentInParent<RigidBody>();
    return body != nullptr && body->IsDynamic();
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

Vec2 WorldPainter::SurfacePoint(const Camera& camera, const Vec3& world, bool& visible) const {
    const Vec3 screen = camera.WorldToScreen(world);
    visible = screen.z > 0.0f;
    return OnSurface(camera, screen);
}

void WorldPainter::Collect(const Game& game, const Camera& camera) {
    // The quality level drops the effects that cost the most to draw: Low
    // draws neither light glows nor particles, Medium no particles.
    const SystemModule* system = game.FindModule<SystemModule>();
    const int quality = system != nullptr ? system->GetDisplay().QualityLevel() : Display::kQualityLevelCount - 1;
    drawLights_ = quality >= 1;
    drawParticles_ = quality >= 2;

    items_.clear();
    lights_.clear();
    litZones_.clear();
    effectsToDraw_.clear();
    raining_ = snowing_ = false;
    vignetteIntensity_ = 0.0f;
    const float eyeZ = camera.GetTransform().Position().z;
    uint32_t sequence = 0;
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        const float depth = object->GetTransform().Position().z - eyeZ;
        for (const auto& component : object->Components()) {
            if (!component->IsLive()) continue;
            const Component* c = component.get();
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                items_.push_back({sprite->sortingOrder, depth, sequence++, Kind::Sprite, c});
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
                items_.push_back({line->sortingOrder, depth, sequence++, Kind::Line, c});
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
                if (!particles->IsPlaying()) continue;
                const Effect effect = EffectNamed(object->Name());
                raining_ = raining_ || effect == Effect::Rain;
                snowing_ = snowing_ || effect == Effect::Snow;
                if (drawParticles_ && effect != Effect::Rain && effect != Effect::Snow) effectsToDraw_.push_back(particles);
            } else if (const auto* light = dynamic_cast<const PointLight2D*>(c)) {
                lights_.push_back(light);
            } else if (const auto* volume = dynamic_cast<const PostProcessingVolume*>(c)) {
                vignetteIntensity_ = std::max(vignetteIntensity_, volume->VignetteIntensity());
            } else if (const auto* collider = dynamic_cast<const Collider*>(c)) {
                if (IsLitZone(*collider)) litZones_.push_back(collider);
                if (!collider->IsTrigger() && object->GetComponent<SpriteRenderer>() == nullptr &&
                    !OnAMovingBody(*collider))
                    items_.push_back({0, depth, sequence++, Kind::Collider, c});
            }
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

void WorldPainter::Draw(const Game& game, const Camera& camera) {
    Collect(game, camera);
    const Vec3 eye = camera.GetTransform().Position();
    look_ = places_.LookAt(game, eye.x);
    time_ = static_cast<float>(game.GetTime().GameTime());
    const int width = camera.ViewportWidth(), height = camera.ViewportHeight();
    const float pixelsPerUnit = PixelLength(camera, Vec3(eye.x, eye.y, 0.0f), 1.0f);

    if (Styled()) backdrop_.Draw(look_, width, height, eye.x, eye.y, pixelsPerUnit);
    else shapes_.Clear(kGreyboxBackground);

    // The rim of light falls from the strongest light in view, the Lumivar light most often.
    Vec2 keyLight(static_cast<float>(width) * 0.5f, 0.0f);
    float strongest = 0.0f;
    for (const PointLight2D* light : lights_) {
        bool visible = false;
        const Vec2 at = SurfacePoint(camera, light->GetTransform().Position(), visible);
        const float weight = light->intensity * light->radius;
        if (visible && weight > strongest) {
            strongest = weight;
            keyLight = at;
        }
    }
    Color rim = look_.rim;
    rim.a = kRimStrength;
    style_ = FigureSketch::Style{look_.silhouette, rim, Styled() ? std::max(1.0f, kRimUnits * pixelsPerUnit) : 0.0f,
                                 keyLight, time_};
    sketch_.emitters.clear();

    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Sprite: DrawSprite(camera, static_cast<const SpriteRenderer&>(*item.component)); break;
            case Kind::Line: DrawLine(camera, static_cast<const LineRenderer&>(*item.component)); break;
            case Kind::Collider: DrawCollider(camera, static_cast<const Collider&>(*item.component)); break;
        }
    }

    if (Styled()) backdrop_.Foreground(look_, width, height, eye.x, pixelsPerUnit, time_, PlayersFeet(game, camera));
    LightTheFrame(camera);

    for (const ParticleSystem* particles : effectsToDraw_) DrawParticles(camera, *particles);
    if (Styled() && drawParticles_) {
        Weather weather = look_.weather;
        if (weather == Weather::Rain && !raining_) weather = Weather::None;
        if (snowing_ && weather == Weather::None) weather = Weather::Snow;
        effects_.Weather(surface_, weather, time_, eye.x, eye.y, pixelsPerUnit, 1.0f);
    }
}

float WorldPainter::PlayersFeet(const Game& game, const Camera& camera) {
    const float bottom = static_cast<float>(camera.ViewportHeight());
    const SceneObject* player = game.FindWithTag("Player");
    float lowest = 0.0f;
    if (player == nullptr || !LowestSolidPoint(*player, outlines_, lowest)) return bottom;
    bool visible = false;
    const Vec3 at = player->GetTransform().Position();
    const Vec2 feet = SurfacePoint(camera, Vec3(at.x, lowest, at.z), visible);
    return visible && std::isfinite(feet.y) ? std::min(feet.y, bottom) : bottom;
}

void WorldPainter::LightTheFrame(const Camera& camera) {
    const int width = camera.ViewportWidth(), height = camera.ViewportHeight();
    const float vignette = camera.postProcessing ? vignetteIntensity_ : 0.0f;
    if (Styled() || vignette > 0.0f) {
        lightMap_.Begin(width, height, Styled() ? look_.ambient : Color(1.0f), Styled());
        if (Styled()) {
            for (const PointLight2D* light : lights_) {
                bool visible = false;
                const Vec3 centre = light->GetTransform().Position();
                const Vec2 at = SurfacePoint(camera, centre, visible);
                if (!visible) continue;
                Color colour = light->color;
                colour.a = std::clamp(light->intensity, 0.0f, 1.5f) * std::clamp(light->color.a, 0.0f, 1.0f);
                lightMap_.AddRound(at, PixelLength(camera, centre, light->radius * kLightReach), colour);
            }
            for (const Collider* zone : litZones_) {
                zone->WorldOutlines(outlines_);
                const float z = zone->GetTransform().Position().z;
                for (const std::vector<Vec2>& outline : outlines_) {
                    world_.clear();
                    for (const Vec2& p : outline) world_.emplace_back(p.x, p.y, z);
                    if (world_.size() < 3 || !ProjectAll(camera)) continue;
                    Vec2 low = points_[0], high = points_[0];
                    for (const Vec2& p : points_) {
                        low = glm::min(low, p);
                        high = glm::max(high, p);
                    }
                    Color colour = look_.litZone;
                    colour.a = kLitZoneStrength;
                    // Soft in proportion to the zone, so a wide one reads as a pool of light, not a box.
                    const float soft = std::max(PixelLength(camera, zone->GetTransform().Position(), kLitZoneSoftUnits),
                                                0.45f * std::min(high.x - low.x, high.y - low.y));
                    lightMap_.AddBox(SDL_FRect{low.x, low.y, high.x - low.x, high.y - low.y}, soft, colour);
                }
            }
            for (const Emitter& emitter : sketch_.emitters) {
                if (!emitter.lights) continue;
                Color colour = emitter.colour;
                colour.a *= 0.8f;
                lightMap_.AddRound(emitter.centre, emitter.radius * 2.5f, colour);
            }
        }
        lightMap_.AddVignette(vignette);
        lightMap_.Apply(surface_);
    }
    if (!drawLights_) return;

    // Glows over the darkness: each light's halo and what the figures give off.
    for (const PointLight2D* light : lights_) {
        bool visible = false;
        const Vec3 centre = light->GetTransform().Position();
        const Vec2 at = SurfacePoint(camera, centre, visible);
        if (!visible) continue;
        Color glow = light->color;
        const float strength = std::clamp(light->intensity, 0.0f, 1.0f) * std::clamp(light->color.a, 0.0f, 1.0f);
        glow.a = strength * (Styled() ? 0.45f : kPlainLightStrength);
        const float radius = PixelLength(camera, centre, light->radius * (Styled() ? kHaloShare : 1.0f));
        glow_.Draw(surface_, at, radius, glow);
    }
    for (const Emitter& emitter : sketch_.emitters) glow_.Draw(surface_, emitter.centre, emitter.radius, emitter.colour);
}

void WorldPainter::DrawSprite(const Camera& camera, const SpriteRenderer& sprite) {
    const Color own = sprite.DisplayedColor();
    if (!(own.a > 0.0f)) return;
    const Figure figure = Styled() ? FigureOf(sprite) : Figure::Plain;
    if (figure == Figure::Hidden) return;
    FigureSketch::Style style = style_;
    if (!Styled() || figure == Figure::Effect || GivesLight(figure)) {
        // Drawn in its own colour: light, effects, and every sprite of a scene of no place.
        style.fill = own;
        style.rimPixels = 0.0f;
    } else {
        style.fill = MixColour(look_.silhouette, own, kOwnColourShare);
        style.fill.a = std::clamp(own.a, 0.0f, 1.0f);
        if (RimmedRed(figure)) style.rim = kHellRim;
        style.rim.a *= style.fill.a;
    }
    FigureSketch sketch(shapes_, camera, sprite.GetTransform().LocalToWorld(), sprite.size, style, sketch_);
    if (sketch.OutOfView(camera.ViewportWidth(), camera.ViewportHeight())) return;
    if (figure == Figure::Dress) {
        const Transform* body = sprite.GetTransform().Parent();
        float lowest = 0.0f;
        if (body != nullptr && LowestSolidPoint(body->Object(), outlines_, lowest))
            sketch.SetFeetAt(Vec3(sprite.GetTransform().Position().x, lowest, sprite.GetTransform().Position().z));
    }
    if (figure == Figure::Ground) {
        points_.clear();
        for (const Vec2 corner : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)})
            points_.push_back(sketch.Surface(corner));
        if (!std::isfinite(points_[0].x) || !std::isfinite(points_[2].x)) return;
        FillGround();
        return;
    }
    if (figure == Figure::Effect && sprite.shape == SpriteShape::Ellipse) {
        // A round effect (a shock wave, a flash) as a soft glow over the darkness, not a flat disc.
        sketch.Glow(Vec2(0.0f), 0.5f, own, false);
        return;
    }
    if (figure == Figure::Plain || figure == Figure::Effect || figure == Figure::Light) {
        if (sprite.shape == SpriteShape::Ellipse) sketch.Ellipse(Vec2(0.0f), Vec2(0.5f));
        else DrawFigure(Figure::Plain, sketch);
        if (figure == Figure::Light)
            sketch.Glow(Vec2(0.0f), 2.2f, Color(own.r, own.g, own.b, 0.5f * std::clamp(own.a, 0.0f, 1.0f)));
        return;
    }
    DrawFigure(figure, sketch);
}

void WorldPainter::DrawLine(const Camera& camera, const LineRenderer& line) {
    const int count = line.PositionCount();
    if (count < 2) return;
    world_.clear();
    widths_.clear();
    for (int i = 0; i < count; ++i) {
        world_.push_back(line.WorldPosition(i));
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        widths_.push_back(PixelLength(camera, world_.back(), line.startWidth + (line.endWidth - line.startWidth) * t));
    }
    Color colour = line.DisplayedColor();
    if (Styled()) {
        const float alpha = colour.a;
        colour = MixColour(look_.silhouette, colour, 0.3f);
        colour.a = alpha;
    }
    if (ProjectAll(camera)) shapes_.Polyline(points_, widths_, colour, line.loop);
}

void WorldPainter::DrawCollider(const Camera& camera, const Collider& collider) {
    collider.WorldOutlines(outlines_);
    const float z = collider.GetTransform().Position().z;
    for (const std::vector<Vec2>& outline : outlines_) {
        world_.clear();
        for (const Vec2& p : outline) world_.emplace_back(p.x, p.y, z);
        if (world_.size() < 3 || !ProjectAll(camera)) continue;
        if (!Styled()) {
            shapes_.FillPolygon(points_, kPlainColliderFill);
            shapes_.OutlinePolygon(points_, kPlainColliderEdge, 1.5f);
            continue;
        }
        // The ground: the darkest shape, its top edge catching the light.
        FillGround();
    }
}

void WorldPainter::FillGround() {
    const Color ground = look_.silhouette * Color(0.8f, 0.8f, 0.8f, 1.0f);
    shapes_.FillPolygon(points_, ground);
    // The rim along the edges that face up, the ones the light falls on.
    Vec2 centre(0.0f);
    for (const Vec2& p : points_) centre += p;
    centre /= static_cast<float>(points_.size());
    const Color rim = MixColour(ground, Color(Vec3(look_.rim), 1.0f), 0.45f);
    const float widths[1] = {style_.rimPixels * 1.5f};
    for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
        const Vec2 along = points_[i] - points_[j];
        Vec2 outward(along.y, -along.x);
        if (glm::dot(outward, (points_[i] + points_[j]) * 0.5f - centre) < 0.0f) outward = -outward;
        if (outward.y >= -0.5f * std::hypot(outward.x, outward.y)) continue;
        edge_[0] = points_[j];
        edge_[1] = points_[i];
        shapes_.Polyline(edge_, widths, rim);
    }
}

void WorldPainter::DrawParticles(const Camera& camera, const ParticleSystem& particles) {
    const Transform& transform = particles.GetTransform();
    const Vec3 origin = transform.Position();
    bool visible = false;
    const Vec2 at = SurfacePoint(camera, origin, visible);
    if (!visible) return;
    const Vec3 scale = glm::abs(transform.LossyScale());
    const float size = PixelLength(camera, origin, std::max(0.05f, (scale.x + scale.y) * 0.5f) * 0.6f);
    effects_.Particles(surface_, Styled() ? EffectNamed(particles.Object().Name()) : Effect::Dust, at, size,
                       particles.DisplayedColor(), particles.Elapsed());
}

void WorldPainter::DrawDebugOverlay(const Game& game, const Camera& camera) {
    const float thickness = std::max(2.0f, static_cast<float>(camera.ViewportHeight()) / 360.0f);
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider == nullptr || !collider->IsLive()) continue;
            collider->WorldOutlines(outlines_);
            const float z = collider->GetTransform().Position().z;
            const Color& colour = IsLitZone(*collider) ? kDebugLitZone
                                  : collider->IsTrigger() ? kDebugTrigger
                                                          : kDebugCollider;
            for (const std::vector<Vec2>& outline : outlines_) {
                world_.clear();
                for (const Vec2& p : outline) world_.emplace_back(p.x, p.y, z);
                if (world_.size() >= 3 && ProjectAll(camera)) shapes_.OutlinePolygon(points_, colour, thickness);
            }
        }
    }
}

}  // namespace lumivar
