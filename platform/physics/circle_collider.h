#pragma once

#include "platform/physics/collider.h"

namespace lumivar {

// A circle of `radius` around the offset. Under a non-uniform scale it keeps
// its roundness and takes the larger of the two scales.
class CircleCollider : public Collider {
public:
    static void Describe(TypeInfo<CircleCollider>& t);

    float Radius() const { return radius_; }
    // Above zero; other values are refused with a line in the debug log.
    void SetRadius(float radius);

protected:
    void BuildShape(ShapeBuilder& builder) const override;
    void Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const override;
    bool ShapeFieldsChanged() const override { return radius_ != appliedRadius_; }
    void RememberShapeFields() override { appliedRadius_ = radius_; }
    void CheckFields(const std::string& where, std::vector<std::string>& errors) const override;

private:
    float radius_ = 0.5f;  // scene-set: above zero
    float appliedRadius_ = 0.5f;
};

}  // namespace lumivar
