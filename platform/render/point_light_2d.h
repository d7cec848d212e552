#pragma once

#include "platform/core/component.h"
#include "platform/core/types.h"

namespace lumivar {

// A 2D point light of the lighting package: it lights, and casts shadows
// from the ShadowCaster2Ds, within `radius` of its object.
class PointLight2D : public Behaviour {
public:
    PointLight2D() = default;
    PointLight2D(const PointLight2D& other) = default;

    static void Describe(TypeInfo<PointLight2D>& t);

    float intensity = 1.0f;                // 0 is dark; behaviours and clips fade it
    Color color{1.0f, 1.0f, 1.0f, 1.0f};   // kept exactly as written
    float radius = 1.0f;                   // outer radius in world units
};

}  // namespace lumivar
