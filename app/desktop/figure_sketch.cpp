#include "app/desktop/figure_sketch.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/surface_rows.h"
#include "platform/render/camera.h"

namespace lumivar {

namespace {

constexpr int kEllipseSegments = 24;
constexpr float kTau = 6.2831853f;
// How far past its box, in box units, a figure's shapes and its light may
// reach: drawings reach about three, a flame's light about eight.
constexpr float kFarthestReach = 9.0f;

}  // namespace

FigureSketch::FigureSketch(ShapePainter& shapes, const Camera& camera, const glm::mat4& toWorld, const Vec2& size,
                           const Style& style, Scratch& scratch)
    : shapes_(shapes), camera_(camera), toWorld_(toWorld), size_(size), style_(style), scratch_(scratch) {
    const Vec2 centre = Surface(Vec2(0.0f));
    const Vec2 right = Surface(Vec2(1.0f, 0.0f));
    const Vec2 up = Surface(Vec2(0.0f, 1.0f));
    centre_ = centre;
    pixelsAcross_ = std::hypot(right.x - centre.x, right.y - centre.y);
    pixelsUp_ = std::hypot(up.x - centre.x, up.y - centre.y);
    if (style_.rimPixels > 0.0f) {
        const Vec2 toward = style_.rimToward - centre;
        const float length = std::hypot(toward.x, toward.y);
        rimOffset_ = length > 1e-3f ? toward / length * style_.rimPixels : Vec2(0.0f, -style_.rimPixels);
    }
}

Vec2 FigureSketch::Surface(const Vec2& box) const {
    const Vec3 world(toWorld_ * Vec4(box.x * size_.x, box.y * size_.y, 0.0f, 1.0f));
    const Vec3 screen = camera_.WorldToScreen(world);
    if (screen.z <= 0.0f) return Vec2(NAN);
    return SurfaceFromScreen(Vec2(screen.x, screen.y), static_cast<float>(camera_.ViewportHeight()));
}

void FigureSketch::SetFeetAt(const Vec3& world) {
    const Vec4 local = glm::inverse(toWorld_) * Vec4(world, 1.0f);
    if (size_.y != 0.0f && std::isfinite(local.y)) feet_ = local.y / size_.y;
}

bool FigureSketch::OutOfView(int width, int height) const {
    // Not a number (behind the camera) is never out of view here: Project leaves such shapes out.
    const float reach = kFarthestReach * std::max(pixelsAcross_, pixelsUp_);
    return centre_.x + reach < 0.0f || centre_.y + reach < 0.0f || centre_.x - reach > static_cast<float>(width) ||
           centre_.y - reach > static_cast<float>(height);
}

bool FigureSketch::Project(std::span<const Vec2> box) {
    scratch_.points.clear();
    for (const Vec2& p : box) {
        const Vec2 at = Surface(p);
        if (!std::isfinite(at.x)) return false;
        scratch_.points.push_back(at);
    }
    return scratch_.points.size() >= 3;
}

void FigureSketch::FillBody() {
    if (style_.rimPixels > 0.0f && style_.rim.a > 0.0f) {
        // The rim mixed into the fill beforehand: an opaque figure stays an opaque fill, the cheapest kind.
        Color rim = style_.fill + (style_.rim - style_.fill) * std::clamp(style_.rim.a, 0.0f, 1.0f);
        rim.a = style_.fill.a;
        for (Vec2& p : scratch_.points) p += rimOffset_;
        shapes_.FillPolygon(scratch_.points, rim);
        for (Vec2& p : scratch_.points) p -= rimOffset_;
    }
    shapes_.FillPolygon(scratch_.points, style_.fill);
}

void FigureSketch::Shape(std::span<const Vec2> box) {
    if (Project(box)) FillBody();
}

void FigureSketch::Ellipse(const Vec2& centre, const Vec2& radii) {
    scratch_.box.clear();
    for (int i = 0; i < kEllipseSegments; ++i) {
        const float angle = kTau * static_cast<float>(i) / kEllipseSegments;
        scratch_.box.emplace_back(centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle));
    }
    Shape(scratch_.box);
}

void FigureSketch::Bar(const Vec2& from, const Vec2& to, float width) {
    // In box units scaled to the box's aspect, so a bar's round ends stay round.
    const Vec2 aspect(size_.x, size_.y);
    const Vec2 a = from * aspect, b = to * aspect;
    const Vec2 along = b - a;
    const float length = std::hypot(along.x, along.y);
    const float half = width * size_.x * 0.5f;
    const Vec2 dir = length > 1e-6f ? along / length : Vec2(0.0f, 1.0f);
    const Vec2 normal(-dir.y, dir.x);
    scratch_.box.clear();
    constexpr int kCap = 5;
    for (int i = 0; i <= kCap; ++i) {  // the end cap at `to`, then the one at `from`
        const float angle = -kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / kCap;
        const Vec2 p = b + (dir * std::cos(angle) + normal * std::sin(angle)) * half;
        scratch_.box.push_back(p / aspect);
    }
    for (int i = 0; i <= kCap; ++i) {
        const float angle = kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / kCap;
        const Vec2 p = a + (dir * std::cos(angle) + normal * std::sin(angle)) * half;
        scratch_.box.push_back(p / aspect);
    }
    Shape(scratch_.box);
}

void FigureSketch::Accent(std::initializer_list<Vec2> box, const Color& colour) {
    if (Project(std::span<const Vec2>(box.begin(), box.size()))) shapes_.FillPolygon(scratch_.points, colour);
}

void FigureSketch::AccentOutline(const Color& colour) {
    if (Project(scratch_.outline)) shapes_.FillPolygon(scratch_.points, colour);
}

void FigureSketch::AccentEllipse(const Vec2& centre, const Vec2& radii, const Color& colour) {
    scratch_.box.clear();
    for (int i = 0; i < kEllipseSegments; ++i) {
        const float angle = kTau * static_cast<float>(i) / kEllipseSegments;
        scratch_.box.emplace_back(centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle));
    }
    if (Project(scratch_.box)) shapes_.FillPolygon(scratch_.points, colour);
}

void FigureSketch::Glow(const Vec2& centre, float radius, const Color& colour, bool lights) {
    const Vec2 at = Surface(centre);
    const float pixels = radius * pixelsAcross_;
    if (std::isfinite(at.x) && pixels >= 1.0f) scratch_.emitters.push_back(Emitter{at, pixels, colour, lights});
}

}  // namespace lumivar
