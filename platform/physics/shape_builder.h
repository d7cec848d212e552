#pragma once

#include <cstddef>
#include <vector>

#include "platform/physics/convex_decomposition.h"
#include "platform/physics/frame2d.h"

namespace lumivar {

// One Box2D shape of a collider, in the space of the body it hangs on.
struct ShapePiece {
    bool circle = false;
    Vec2 center{0.0f, 0.0f};  // circle
    float radius = 0.0f;      // circle
    int count = 0;            // polygon: 3 to kMaxConvexVertices corners, counter-clockwise
    Vec2 points[kMaxConvexVertices];
};

// Collects a collider's shapes: the collider describes them in its own local
// space, the builder carries them into body space and cuts polygons into the
// convex pieces Box2D takes. Pieces too small for Box2D to hold (it asserts
// on them) are dropped, so a collider scaled to nothing simply has no shape.
class ShapeBuilder {
public:
    ShapeBuilder();

    void Reset(const Affine2& toBody);
    const Affine2& ToBody() const { return toBody_; }

    void AddCircle(const Vec2& localCenter, float localRadius);
    // A simple polygon in local space, either winding.
    void AddPolygon(const Vec2* localPoints, size_t count);

    const std::vector<ShapePiece>& Pieces() const { return pieces_; }

private:
    Affine2 toBody_;
    std::vector<ShapePiece> pieces_;
    std::vector<Vec2> transformed_;
    std::vector<ConvexPiece> convex_;
    ConvexDecomposer decomposer_;
};

}  // namespace lumivar
