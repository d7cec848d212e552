/*
 * Registers a light's intensity, colour and radius for reflection; no lighting is computed here.
 */
#include "platform/render/point_light_2d.h"

namespace lumivar {

void PointLight2D::Describe(TypeInfo<PointLight2D>& t) {
    t.Field("intensity", &PointLight2D::intensity);
    t.Field("color", &PointLight2D::color);
    t.Field("radius", &PointLight2D::radius);
}

}  // namespace lumivar
