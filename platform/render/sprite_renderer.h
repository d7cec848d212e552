#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/types.h"
#include "platform/render/material.h"

namespace lumivar {

enum class SpriteShape : int { Rectangle, Ellipse };

// A greybox sprite: a rectangle or an ellipse of `size` world units centred
// on its object, scaled by the object's transform, drawn in `sortingOrder`
// (higher in front).
class SpriteRenderer : public Behaviour {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    static void Describe(TypeInfo<SpriteRenderer>& t);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // kept exactly as written; behaviours fade it
    Vec2 size{1.0f, 1.0f};                 // width and height in world units before scaling
    SpriteShape shape = SpriteShape::Rectangle;
    int sortingOrder = 0;
    Ref<Material> material;  // optional; its colour tints this sprite
    // What the window draws it as, one of SpriteFigureNames() ("boar",
    // "gate", "plain", ...); empty: the window takes it from the object's
    // name, its parent's and its tag.
    std::string figure;

    // What is shown: the material's colour times the sprite's, channel by
    // channel, or the sprite's own colour without a (live) material.
    Color DisplayedColor() const;
};

// The names a sprite's `figure` may hold.
std::vector<std::string> SpriteFigureNames();

}  // namespace lumivar
