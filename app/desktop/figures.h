#pragma once

#include <cstdint>
#include <string_view>

namespace lumivar {

class FigureSketch;
class SpriteRenderer;

// What a sprite is drawn as. The greybox sprites are boxes and ellipses;
// each is drawn as the thing it stands for, in the sprite's box.
enum class Figure : uint8_t {
    Plain,  // the sprite's own shape
    // Parts of a rig, posed by the animation: the human character, his ragdoll, the villagers.
    Head, Torso, Limb, Foot, GirlHead, Dress,
    // Whole figures in one sprite.
    Person, SmallGirl, Girl, Miner, DeadMiner, Deer, Doe, Boar, Fox, Bird, Bat, BatFlock, HellCreature,
    HellPlant, Demon, Boss, Devil,
    // Props.
    Torch, Flame, Branch, Tree, DeadTree, Cross, Church, House, Shutter, Gate, Lock, Rake, Wagon, Wheel,
    Crystal, Lift, Generator, Plank, Log, Stone, Rock, Sword, Pickaxe, Pliers, Bush, Berry, Lava, Grass,
    Post, Hatch, Arrow, Bow, Trap,
    // Light itself, drawn in its own colour and glowing: the Lumivar light, the butterflies.
    Light, Butterfly,
    // The ground, walls and ledges: the darkest shapes, their edges catching the light.
    Ground,
    // Machinery with a sprite (death zones): shown by the debug overlay only.
    Hidden,
    // Translucent shapes (rays, hints, shock waves, fog) and interaction marks: drawn as they are.
    Effect,
};

// The sprite's figure: its `figure` field when set (a scene's override),
// else from its object's name, its parent's and its tag.
Figure FigureOf(const SpriteRenderer& sprite);
// A figure by its name in the content ("boar", "gate", ...); Plain for none.
Figure FigureNamed(std::string_view name);

// Draws `figure` into the sketch's box.
void DrawFigure(Figure figure, FigureSketch& sketch);

// True for figures that give light and are drawn bright over the darkness.
bool GivesLight(Figure figure);

}  // namespace lumivar
