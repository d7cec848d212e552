#pragma once

// The drawings behind DrawFigure, one a figure, in the box units of
// FigureSketch (x toward where the figure faces).
namespace lumivar {

class FigureSketch;

namespace drawings {

// Figures of people and creatures (figures_living.cpp).
void Head(FigureSketch& s);
void Torso(FigureSketch& s);
void Limb(FigureSketch& s);
void Foot(FigureSketch& s);
void GirlHead(FigureSketch& s);
void Dress(FigureSketch& s);
void Person(FigureSketch& s);
void SmallGirl(FigureSketch& s);
void Girl(FigureSketch& s);
void Miner(FigureSketch& s);
void DeadMiner(FigureSketch& s);
void Deer(FigureSketch& s, bool antlers);
void Boar(FigureSketch& s);
void Fox(FigureSketch& s);
void Bird(FigureSketch& s);
void Bat(FigureSketch& s);
void BatFlock(FigureSketch& s);
void HellCreature(FigureSketch& s);
void HellPlant(FigureSketch& s);
void Demon(FigureSketch& s, bool tail);
void Boss(FigureSketch& s);
void Butterfly(FigureSketch& s);

// Props (figures_props.cpp).
void Torch(FigureSketch& s);
void Flame(FigureSketch& s);
void Branch(FigureSketch& s);
void Tree(FigureSketch& s);
void DeadTree(FigureSketch& s);
void Church(FigureSketch& s);
void House(FigureSketch& s);
void Shutter(FigureSketch& s);
void Gate(FigureSketch& s);
void Lock(FigureSketch& s);
void Rake(FigureSketch& s);
void Wagon(FigureSketch& s, bool wheels);
void Wheel(FigureSketch& s);
void Crystal(FigureSketch& s);
void Lift(FigureSketch& s);
void Generator(FigureSketch& s);
void Plank(FigureSketch& s);
void Log(FigureSketch& s);
void Stone(FigureSketch& s);
void Trap(FigureSketch& s);
void Rock(FigureSketch& s);
void Sword(FigureSketch& s);
void Pickaxe(FigureSketch& s);
void Pliers(FigureSketch& s);
void Bush(FigureSketch& s);
void Berry(FigureSketch& s);
void Lava(FigureSketch& s);
void Grass(FigureSketch& s);
void Post(FigureSketch& s);
void Hatch(FigureSketch& s);
void Arrow(FigureSketch& s);
void Bow(FigureSketch& s);
void Box(FigureSketch& s);

}  // namespace drawings
}  // namespace lumivar

#include "platform/core/types.h"

namespace lumivar::drawings {

// The few colours the silhouettes keep: faces catch the light, eyes and
// windows and flames give it.
inline const Color kFace{0.93f, 0.85f, 0.76f, 1.0f};
inline const Color kHellEye{1.0f, 0.3f, 0.1f, 1.0f};
inline const Color kBossEye{1.0f, 0.85f, 0.3f, 1.0f};
inline const Color kWindow{1.0f, 0.82f, 0.45f, 1.0f};
inline const Color kSteel{0.78f, 0.82f, 0.9f, 1.0f};
inline const Color kBerryRed{0.75f, 0.08f, 0.2f, 1.0f};
inline const Color kFlameOuter{1.0f, 0.45f, 0.08f, 1.0f};
inline const Color kFlameInner{1.0f, 0.86f, 0.45f, 1.0f};
inline const Color kLavaDeep{0.85f, 0.2f, 0.03f, 1.0f};
inline const Color kLavaBright{1.0f, 0.68f, 0.2f, 1.0f};
inline const Color kCrystal{0.55f, 0.8f, 1.0f, 1.0f};
inline const Color kLampLight{1.0f, 0.85f, 0.55f, 1.0f};

}  // namespace lumivar::drawings
