/*
 * Carries circles and polygons from a collider's local space into body space and collects them as
 * pieces. Reset sets the map and empties the list, so it comes before the Add calls for a new
 * collider; those then append until Pieces() is read. The other vectors are working buffers reused
 * between polygons.
 */
#include "platform/physics/shape_builder.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/math.h"

namespace lumivar {

namespace {

// Corners closer than this are one corner to Box2D.
constexpr float kWeld = b2_linearSlop;
// Box2D asserts that a polygon's area exceeds its epsilon; keep well clear.
constexpr float kMinArea = 1e-5f;


bool FitsBox2D(const ConvexPiece& piece) {
    float area2 = 0.0f;
    for (int i = 0; i < piece.count; ++i) {
        area2 += Cross2D(piece.points[i], piece.points[(i + 1) % piece.count]);
        // Compares all pairs, not just neighbours, since Box2D welds any two close corners.
        for (int j = i + 1; j < piece.count; ++j)
            if (glm::distance(piece.points[i], piece.points[j]) < kWeld) return false;
    }
    // The area is signed, so a clockwise piece is dropped as well.
    return 0.5f * area2 > kMinArea;
}

}  // namespace

ShapeBuilder::ShapeBuilder() : decomposer_(kWeld) {}

void ShapeBuilder::Reset(const Affine2& toBody) {
    toBody_ = toBody;
    pieces_.clear();
}

void ShapeBuilder::AddCircle(const Vec2& localCenter, float localRadius) {
    // A circle cannot become an ellipse, so uneven scaling takes the larger axis: scales 2 and 3
    // turn radius 1 into 3.
    const float radius = localRadius * toBody_.MaxAxisScale();
    const Vec2 center = toBody_.Apply(localCenter);
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius >= 0.5f * kWeld) || !std::isfinite(radius) || !IsFinite(center)) return;
    ShapePiece piece;
    piece.circle = true;
    piece.center = center;
    piece.radius = radius;
    pieces_.push_back(piece);
}

void ShapeBuilder::AddPolygon(const Vec2* localPoints, size_t count) {
    transformed_.clear();
    // Mapping comes before cutting, so the size limits apply in body units.
    for (size_t i = 0; i < count; ++i) transformed_.push_back(toBody_.Apply(localPoints[i]));
    convex_.clear();
    decomposer_.Decompose(transformed_.data(), transformed_.size(), convex_);
    for (const ConvexPiece& convex : convex_) {
        if (!FitsBox2D(convex)) continue;
        ShapePiece piece;
        piece.count = convex.count;
        for (int i = 0; i < convex.count; ++i) piece.points[i] = convex.points[i];
        pieces_.push_back(piece);
    }
}

}  // namespace lumivar
