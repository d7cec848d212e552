#include "platform/render/sprite_renderer.h"

namespace lumivar {

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size);
    t.Enum("shape", &SpriteRenderer::shape, {"Rectangle", "Ellipse"});
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("material", &SpriteRenderer::material);
    t.Field("figure", &SpriteRenderer::figure);
}

Color SpriteRenderer::DisplayedColor() const {
    const Material* shared = material.Get();
    return shared != nullptr ? shared->color * color : color;
}

}  // namespace lumivar
