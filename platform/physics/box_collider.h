#pragma once

#include "platform/physics/collider.h"

namespace lumivar {

// A rectangle of `size` centred on the offset, in the object's local space.
class BoxCollider : public Collider {
public:
    static void Describe(TypeInfo<BoxCollider>& t);

    const Vec2& Size() const { return size_; }
    // Both sides above zero; other sizes are refused with a line in the debug log.
    void SetSize(const Vec2& size);

protected:
    void BuildShape(ShapeBuilder& builder) const override;
    void Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const override;
    bool ShapeFieldsChanged() const override { return size_ != appliedSize_; }
    void RememberShapeFields() override { appliedSize_ = size_; }
    void CheckFields(const std::string& where, std::vector<std::string>& errors) const override;

private:
    void Corners(Vec2 (&corners)[4]) const;

    Vec2 size_{1.0f, 1.0f};  // scene-set: width and height, above zero
    Vec2 appliedSize_{1.0f, 1.0f};
};

}  // namespace lumivar
