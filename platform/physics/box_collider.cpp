/*
 * Keeps a rectangle's size and derives its four corners, which feed both the physics polygon and
 * the drawn outline, so the two agree. SetSize refuses a bad size and keeps the old one, and
 * CheckFields reports the same faults as load errors.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/shape_builder.h"

namespace lumivar {

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) { t.Field("size", &BoxCollider::size_); }

void BoxCollider::SetSize(const Vec2& size) {
    // The negated test also refuses a NaN side, since every comparison with NaN is false; IsFinite
    // then catches infinity.
    if (!(size.x > 0.0f && size.y > 0.0f) || !IsFinite(size)) {
        LogRefusal("size must be above zero on both sides");
        return;
    }
    size_ = size;
    ShapeChanged();
}

// Counter-clockwise with y up: size (2, 1) at offset (3, 0) gives (2, -0.5), (4, -0.5), (4, 0.5),
// (2, 0.5).
void BoxCollider::Corners(Vec2 (&corners)[4]) const {
    const Vec2 half = 0.5f * size_;
    const Vec2 c = Offset();
    corners[0] = c + Vec2(-half.x, -half.y);
    corners[1] = c + Vec2(half.x, -half.y);
    corners[2] = c + Vec2(half.x, half.y);
    corners[3] = c + Vec2(-half.x, half.y);
}

void BoxCollider::BuildShape(ShapeBuilder& builder) const {
    Vec2 corners[4];
    Corners(corners);
    builder.AddPolygon(corners, 4);
}

void BoxCollider::Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const {
    Vec2 corners[4];
    Corners(corners);
    out.resize(1);
    out[0].clear();
    for (const Vec2& corner : corners) out[0].push_back(map.Apply(corner));
}

void BoxCollider::CheckFields(const std::string& where, std::vector<std::string>& errors) const {
    Collider::CheckFields(where, errors);
    if (!(size_.x > 0.0f && size_.y > 0.0f) || !IsFinite(size_))
        errors.push_back(where + "field 'size': both sides must be above zero");
}

}  // namespace lumivar
