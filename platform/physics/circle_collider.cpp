/*
 * Keeps a circle's radius, gives it to the physics shape as a true circle and draws it as a
 * 24-sided loop. SetRadius refuses what CheckFields reports as a load error.
 */
#include "platform/physics/circle_collider.h"

#include <cmath>

#include "platform/physics/shape_builder.h"

namespace lumivar {

namespace {
constexpr int kOutlineSegments = 24;
}

void CircleCollider::Describe(TypeInfo<CircleCollider>& t) { t.Field("radius", &CircleCollider::radius_); }

void CircleCollider::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        LogRefusal("radius must be above zero");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::BuildShape(ShapeBuilder& builder) const { builder.AddCircle(Offset(), radius_); }

void CircleCollider::Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const {
    // Round under any scale, as the physics shape is.
    const Vec2 center = map.Apply(Offset());
    // Scales of 2 and 1 turn a radius of 0.5 into 1.
    const float radius = radius_ * map.MaxAxisScale();
    out.resize(1);
    out[0].clear();
    for (int i = 0; i < kOutlineSegments; ++i) {
        // Step 6 of 24 is a quarter turn, about 1.5708. The last step is 23, so the first point is
        // not repeated at the end.
        const float a = 6.2831853f * static_cast<float>(i) / kOutlineSegments;
        out[0].push_back(center + radius * Vec2(std::cos(a), std::sin(a)));
    }
}

void CircleCollider::CheckFields(const std::string& where, std::vector<std::string>& errors) const {
    Collider::CheckFields(where, errors);
    if (!(radius_ > 0.0f) || !std::isfinite(radius_)) errors.push_back(where + "field 'radius': must be above zero");
}

}  // namespace lumivar
