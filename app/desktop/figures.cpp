#include "app/desktop/figures.h"

#include <string>

#include "app/desktop/figure_drawings.h"
#include "app/desktop/figure_sketch.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace lumivar {

namespace {

struct Named {
    std::string_view name;
    Figure figure;
};

// The names a scene may give in a sprite's `figure` field.
constexpr Named kFigureNames[] = {
    {"plain", Figure::Plain}, {"head", Figure::Head}, {"torso", Figure::Torso}, {"limb", Figure::Limb},
    {"foot", Figure::Foot}, {"girlHead", Figure::GirlHead}, {"dress", Figure::Dress}, {"person", Figure::Person},
    {"smallGirl", Figure::SmallGirl}, {"girl", Figure::Girl}, {"miner", Figure::Miner},
    {"deadMiner", Figure::DeadMiner}, {"deer", Figure::Deer}, {"doe", Figure::Doe}, {"boar", Figure::Boar},
    {"fox", Figure::Fox}, {"bird", Figure::Bird}, {"bat", Figure::Bat}, {"batFlock", Figure::BatFlock},
    {"hellCreature", Figure::HellCreature}, {"hellPlant", Figure::HellPlant}, {"demon", Figure::Demon},
    {"boss", Figure::Boss}, {"devil", Figure::Devil}, {"torch", Figure::Torch}, {"flame", Figure::Flame},
    {"branch", Figure::Branch}, {"tree", Figure::Tree}, {"deadTree", Figure::DeadTree}, {"cross", Figure::Cross},
    {"church", Figure::Church}, {"house", Figure::House}, {"shutter", Figure::Shutter}, {"gate", Figure::Gate},
    {"lock", Figure::Lock}, {"rake", Figure::Rake}, {"wagon", Figure::Wagon}, {"wheel", Figure::Wheel},
    {"crystal", Figure::Crystal}, {"lift", Figure::Lift}, {"generator", Figure::Generator},
    {"plank", Figure::Plank}, {"log", Figure::Log}, {"stone", Figure::Stone}, {"rock", Figure::Rock},
    {"sword", Figure::Sword}, {"pickaxe", Figure::Pickaxe}, {"pliers", Figure::Pliers}, {"bush", Figure::Bush},
    {"berry", Figure::Berry}, {"lava", Figure::Lava}, {"grass", Figure::Grass}, {"post", Figure::Post},
    {"hatch", Figure::Hatch}, {"arrow", Figure::Arrow}, {"bow", Figure::Bow}, {"trap", Figure::Trap}, {"light", Figure::Light}, {"butterfly", Figure::Butterfly},
    {"effect", Figure::Effect}, {"hidden", Figure::Hidden}, {"ground", Figure::Ground},
};

// Whole names of objects that are drawn as one figure.
constexpr Named kByName[] = {
    {"Girl", Figure::Girl}, {"GardenGirl", Figure::Girl}, {"Peasant Woman", Figure::Girl},
    {"SmallGirl", Figure::SmallGirl}, {"Peasant", Figure::Person}, {"Hayseed", Figure::Person},
    {"Miner", Figure::Miner}, {"Dead Miner", Figure::DeadMiner}, {"BatsFlyingOff", Figure::BatFlock},
    {"Creature", Figure::HellCreature}, {"VillageHellCreature", Figure::HellCreature},
    {"Demon", Figure::Demon}, {"Convoy Demon", Figure::Demon}, {"Boss", Figure::Boss},
    {"Hell Devil", Figure::Devil}, {"Convoy Fox", Figure::Fox}, {"Torch", Figure::Torch},
    {"TorchInTheWorld", Figure::Torch}, {"Flame", Figure::Flame}, {"Fire", Figure::Flame},
    {"FirstFire", Figure::Flame}, {"FallenTree", Figure::Tree}, {"TreeTorn", Figure::Tree},
    {"Dead Tree", Figure::DeadTree}, {"Cross", Figure::Cross}, {"CrossBeam", Figure::Cross},
    {"Church", Figure::Church}, {"House", Figure::House}, {"Shutter", Figure::Shutter}, {"Leaf", Figure::Gate},
    {"ChainLock", Figure::Lock}, {"Handle", Figure::Rake}, {"Wagon", Figure::Wagon}, {"MineWagon", Figure::Wagon},
    {"Crystal Wagon", Figure::Wagon}, {"Crystal Wagon 2", Figure::Wagon}, {"Lift", Figure::Lift},
    {"Generator", Figure::Generator}, {"InstalledGenerator", Figure::Generator},
    {"FallingGenerator", Figure::Generator}, {"Deck", Figure::Plank}, {"Lid", Figure::Plank},
    {"Broken Logs", Figure::Log}, {"Rolling Stone", Figure::Stone}, {"Loose Rock", Figure::Rock},
    {"Sword", Figure::Sword}, {"Demon Sword", Figure::Sword}, {"Pickaxe", Figure::Pickaxe},
    {"Pliers", Figure::Pliers}, {"PliersInTheWorld", Figure::Pliers}, {"BerryBush", Figure::Bush},
    {"Berry", Figure::Berry}, {"BerryOnTheBush", Figure::Berry}, {"Hatch", Figure::Hatch},
    {"GirlArrow", Figure::Arrow}, {"Bow", Figure::Bow}, {"Trap", Figure::Trap}, {"Butterfly", Figure::Butterfly},
    {"LumivarLight", Figure::Light}, {"Lumivar Light", Figure::Light}, {"Branch Tip", Figure::Branch},
    {"Dress", Figure::Dress}, {"Arm", Figure::Limb},
    {"Hell Plants", Figure::Hidden},  // the bed the plants grow in: each plant is drawn
};

// Beginnings of names: numbered copies and families.
constexpr Named kByPrefix[] = {
    {"Raven", Figure::Bird}, {"Bat", Figure::Bat}, {"Hell Plant", Figure::HellPlant},
    {"Wheel", Figure::Wheel}, {"Crystal ", Figure::Crystal}, {"Plank", Figure::Plank},
    {"Barricade Plank", Figure::Plank}, {"Dam Plank", Figure::Plank}, {"Log", Figure::Log},
    {"Grass Tuft", Figure::Grass}, {"UpperArm", Figure::Limb}, {"LowerArm", Figure::Limb},
    {"UpperLeg", Figure::Limb}, {"LowerLeg", Figure::Limb}, {"Foot", Figure::Foot}, {"Lava", Figure::Lava},
};

bool NameStartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
bool NameEndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool NameContains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string_view ParentName(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? std::string_view(parent->Object().Name()) : std::string_view();
}

// A creature's "Body" is the whole creature; a rig's is its torso.
Figure BodyOf(std::string_view parent) {
    if (parent == "Deer") return Figure::Deer;
    if (parent == "Doe") return Figure::Doe;
    if (parent == "Boar") return Figure::Boar;
    if (parent == "Fox") return Figure::Fox;
    if (NameStartsWith(parent, "Hell Creature")) return Figure::HellCreature;
    return Figure::Torso;
}

}  // namespace

Figure FigureNamed(std::string_view name) {
    for (const Named& entry : kFigureNames)
        if (entry.name == name) return entry.figure;
    return Figure::Plain;
}

Figure FigureOf(const SpriteRenderer& sprite) {
    if (!sprite.figure.empty()) return FigureNamed(sprite.figure);
    const SceneObject& object = sprite.Object();
    const std::string_view name = object.Name();
    const std::string& tag = object.Tag();
    // Death zones and lit zones are machinery: the light shows the lit ones.
    if (tag == "Death" || tag == "Light" || tag == "LightButterfly") return Figure::Hidden;
    if (tag == "Lava") return Figure::Lava;
    // A thing named outright is that thing, fading or not (a creature rising at 80 %).
    for (const Named& entry : kByName)
        if (entry.name == name) return entry.figure;
    // The weather's sheets of rain: the rain itself is drawn as weather.
    if (NameContains(ParentName(object), "Rain")) return Figure::Hidden;
    // Interaction marks and translucent shapes (rays, hints, blood, fog) are effects, drawn as they are.
    if (NameContains(name, "Circle") || NameContains(name, "Hint") || NameContains(name, "Icon") || NameContains(name, "Ray") ||
        name == "Blade" || sprite.color.a < 0.99f)
        return name == "Glow" ? Figure::Light : Figure::Effect;
    if (name == "Head") return ParentName(object) == "Girl" ? Figure::GirlHead : Figure::Head;
    if (name == "Body") return BodyOf(ParentName(object));
    for (const Named& entry : kByPrefix)
        if (NameStartsWith(name, entry.name)) return entry.figure;
    if (NameContains(name, "Branch")) return Figure::Branch;
    if (NameEndsWith(name, "Post")) return Figure::Post;
    // The surfaces he walks on (their footstep tags) and the walls.
    if (tag == "Ground" || tag == "Wall" || tag == "Grass" || tag == "Gravel" || tag == "Stone" || tag == "Wood")
        return Figure::Ground;
    return Figure::Plain;
}

bool GivesLight(Figure figure) {
    return figure == Figure::Flame || figure == Figure::Crystal || figure == Figure::Lava || figure == Figure::Light ||
           figure == Figure::Butterfly;
}

void DrawFigure(Figure figure, FigureSketch& s) {
    using namespace drawings;
    switch (figure) {
        case Figure::Hidden: break;
        case Figure::Ground:
        case Figure::Plain:
        case Figure::Light:
        case Figure::Effect:
        case Figure::Cross: Box(s); break;
        case Figure::Head: Head(s); break;
        case Figure::Torso: Torso(s); break;
        case Figure::Limb: Limb(s); break;
        case Figure::Foot: Foot(s); break;
        case Figure::GirlHead: GirlHead(s); break;
        case Figure::Dress: Dress(s); break;
        case Figure::Person: Person(s); break;
        case Figure::SmallGirl: SmallGirl(s); break;
        case Figure::Girl: Girl(s); break;
        case Figure::Miner: Miner(s); break;
        case Figure::DeadMiner: DeadMiner(s); break;
        case Figure::Deer: Deer(s, true); break;
        case Figure::Doe: Deer(s, false); break;
        case Figure::Boar: Boar(s); break;
        case Figure::Fox: Fox(s); break;
        case Figure::Bird: Bird(s); break;
        case Figure::Bat: Bat(s); break;
        case Figure::BatFlock: BatFlock(s); break;
        case Figure::HellCreature: HellCreature(s); break;
        case Figure::HellPlant: HellPlant(s); break;
        case Figure::Demon: Demon(s, false); break;
        case Figure::Devil: Demon(s, true); break;
        case Figure::Boss: Boss(s); break;
        case Figure::Torch: Torch(s); break;
        case Figure::Flame: Flame(s); break;
        case Figure::Branch: Branch(s); break;
        case Figure::Tree: Tree(s); break;
        case Figure::DeadTree: DeadTree(s); break;
        case Figure::Church: Church(s); break;
        case Figure::House: House(s); break;
        case Figure::Shutter: Shutter(s); break;
        case Figure::Gate: Gate(s); break;
        case Figure::Lock: Lock(s); break;
        case Figure::Rake: Rake(s); break;
        case Figure::Wagon: Wagon(s, true); break;
        case Figure::Wheel: Wheel(s); break;
        case Figure::Crystal: Crystal(s); break;
        case Figure::Lift: Lift(s); break;
        case Figure::Generator: Generator(s); break;
        case Figure::Plank: Plank(s); break;
        case Figure::Log: Log(s); break;
        case Figure::Stone: Stone(s); break;
        case Figure::Rock: Rock(s); break;
        case Figure::Sword: Sword(s); break;
        case Figure::Pickaxe: Pickaxe(s); break;
        case Figure::Pliers: Pliers(s); break;
        case Figure::Bush: Bush(s); break;
        case Figure::Berry: Berry(s); break;
        case Figure::Lava: Lava(s); break;
        case Figure::Grass: Grass(s); break;
        case Figure::Post: Post(s); break;
        case Figure::Hatch: Hatch(s); break;
        case Figure::Arrow: Arrow(s); break;
        case Figure::Bow: Bow(s); break;
        case Figure::Trap: Trap(s); break;
        case Figure::Butterfly: Butterfly(s); break;
    }
}

}  // namespace lumivar
