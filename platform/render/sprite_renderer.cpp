#include "platform/render/sprite_renderer.h"

namespace lumivar {

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size);
    t.Enum("shape", &SpriteRenderer::shape, {"Rectangle", "Ellipse"});
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("material", &SpriteRenderer::material);
    t.Choice("figure", &SpriteRenderer::figure, SpriteFigureNames());
}

std::vector<std::string> SpriteFigureNames() {
    // Rig parts, whole figures, props, light, then what the window treats apart.
    return {"plain", "head", "torso", "limb", "foot", "girlHead", "dress",
            "person", "smallGirl", "girl", "miner", "deadMiner", "deer", "doe", "boar", "fox", "bird", "bat",
            "batFlock", "hellCreature", "hellPlant", "demon", "boss", "devil",
            "torch", "flame", "branch", "tree", "deadTree", "cross", "church", "house", "shutter", "gate", "lock",
            "rake", "wagon", "wheel", "crystal", "lift", "generator", "plank", "log", "stone", "rock", "sword",
            "pickaxe", "pliers", "bush", "berry", "lava", "grass", "post", "hatch", "arrow", "bow", "trap",
            "light", "butterfly", "effect", "hidden", "ground"};
}

Color SpriteRenderer::DisplayedColor() const {
    const Material* shared = material.Get();
    return shared != nullptr ? shared->color * color : color;
}

}  // namespace lumivar
