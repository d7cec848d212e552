/*
 * Exposes the shared colour to reflection as the field "color".
 */
#include "platform/render/material.h"

namespace lumivar {

void Material::Describe(TypeInfo<Material>& t) { t.Field("color", &Material::color); }

}  // namespace lumivar
