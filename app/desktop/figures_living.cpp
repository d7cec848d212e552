#include <algorithm>
#include <cmath>

#include "app/desktop/figure_drawings.h"
#include "app/desktop/figure_sketch.h"

namespace lumivar::drawings {

namespace {

// A flap between -1 and 1 at `rate` beats a second, offset by `phase`.
float Flap(const FigureSketch& s, float rate, float phase = 0.0f) {
    return std::sin(s.Time() * rate * 6.2831853f + phase);
}

void Face(FigureSketch& s, const Vec2& centre, const Vec2& radii) { s.AccentEllipse(centre, radii, kFace); }

void Eyes(FigureSketch& s, const Vec2& at, float apart, float size, const Color& colour) {
    s.AccentEllipse(at, Vec2(size, size * 0.6f), colour);
    s.AccentEllipse(at + Vec2(-apart, 0.0f), Vec2(size, size * 0.6f), colour);
    s.Glow(at + Vec2(-apart * 0.5f, 0.0f), size * 6.0f, Color(colour.r, colour.g, colour.b, 0.5f));
}

}  // namespace

// --- the human rig ---------------------------------------------------------

void Head(FigureSketch& s) {
    // A big round head with a pale face turned the way he faces.
    s.Ellipse(Vec2(0.0f), Vec2(0.6f, 0.62f));
    Face(s, Vec2(0.12f, -0.02f), Vec2(0.4f, 0.44f));
}

void Torso(FigureSketch& s) {
    s.Shape({{-0.5f, 0.32f}, {-0.34f, 0.5f}, {0.34f, 0.5f}, {0.5f, 0.32f}, {0.38f, -0.5f}, {-0.38f, -0.5f}});
}

void Limb(FigureSketch& s) { s.Bar(Vec2(0.0f, 0.38f), Vec2(0.0f, -0.38f), 0.72f); }

void Foot(FigureSketch& s) { s.Bar(Vec2(-0.3f, -0.05f), Vec2(0.36f, -0.05f), 0.3f); }

void GirlHead(FigureSketch& s) {
    // Long hair falling behind her back, then the head and the face.
    s.Shape({{-0.55f, 0.15f}, {-0.35f, 0.5f}, {0.2f, 0.58f}, {0.52f, 0.2f}, {0.2f, -0.2f}, {-0.2f, -1.1f},
             {-0.62f, -1.25f}});
    s.Ellipse(Vec2(0.05f, 0.0f), Vec2(0.48f, 0.5f));
    Face(s, Vec2(0.16f, -0.04f), Vec2(0.3f, 0.36f));
}

void Dress(FigureSketch& s) {
    // The legs reach from under the dress down to her feet.
    const float feet = std::clamp(s.Feet(), -1.5f, -0.5f);
    s.Bar(Vec2(-0.14f, -0.4f), Vec2(-0.16f, feet + 0.03f), 0.1f);
    s.Bar(Vec2(0.14f, -0.4f), Vec2(0.16f, feet + 0.03f), 0.1f);
    s.Shape({{-0.2f, 0.5f}, {0.2f, 0.5f}, {0.24f, 0.18f}, {0.58f, -0.5f}, {-0.58f, -0.5f}, {-0.24f, 0.18f}});
}

// --- whole figures ----------------------------------------------------------

void Person(FigureSketch& s) {
    s.Bar(Vec2(-0.12f, -0.08f), Vec2(-0.13f, -0.47f), 0.2f);
    s.Bar(Vec2(0.12f, -0.08f), Vec2(0.14f, -0.47f), 0.2f);
    s.Shape({{-0.34f, 0.24f}, {0.34f, 0.24f}, {0.28f, -0.12f}, {-0.28f, -0.12f}});
    s.Bar(Vec2(-0.3f, 0.2f), Vec2(-0.38f, -0.06f), 0.14f);
    s.Bar(Vec2(0.3f, 0.2f), Vec2(0.38f, -0.06f), 0.14f);
    s.Ellipse(Vec2(0.03f, 0.37f), Vec2(0.3f, 0.12f));
    Face(s, Vec2(0.1f, 0.365f), Vec2(0.18f, 0.08f));
}

void SmallGirl(FigureSketch& s) {
    s.Bar(Vec2(-0.1f, -0.2f), Vec2(-0.12f, -0.48f), 0.18f);
    s.Bar(Vec2(0.1f, -0.2f), Vec2(0.12f, -0.48f), 0.18f);
    s.Shape({{-0.2f, 0.24f}, {0.2f, 0.24f}, {0.46f, -0.26f}, {-0.46f, -0.26f}});
    s.Shape({{-0.36f, 0.42f}, {-0.1f, 0.5f}, {0.3f, 0.46f}, {0.1f, 0.2f}, {-0.4f, 0.0f}});  // hair
    s.Ellipse(Vec2(0.04f, 0.36f), Vec2(0.34f, 0.13f));
    Face(s, Vec2(0.12f, 0.35f), Vec2(0.2f, 0.09f));
}

void Girl(FigureSketch& s) {
    // A dress silhouette with long hair.
    s.Bar(Vec2(-0.08f, -0.3f), Vec2(-0.09f, -0.49f), 0.09f);
    s.Bar(Vec2(0.08f, -0.3f), Vec2(0.09f, -0.49f), 0.09f);
    s.Shape({{-0.12f, 0.26f}, {0.12f, 0.26f}, {0.15f, 0.1f}, {0.34f, -0.32f}, {-0.34f, -0.32f}, {-0.15f, 0.1f}});
    s.Bar(Vec2(0.12f, 0.22f), Vec2(0.2f, -0.02f), 0.08f);
    s.Shape({{-0.2f, 0.42f}, {-0.05f, 0.5f}, {0.16f, 0.46f}, {0.06f, 0.3f}, {-0.06f, 0.0f}, {-0.24f, -0.05f}});
    s.Ellipse(Vec2(0.02f, 0.38f), Vec2(0.15f, 0.085f));
    Face(s, Vec2(0.07f, 0.375f), Vec2(0.09f, 0.06f));
}

void Miner(FigureSketch& s) {
    Person(s);
    // The helmet and its lamp.
    s.Shape({{-0.34f, 0.4f}, {-0.24f, 0.5f}, {0.26f, 0.5f}, {0.38f, 0.41f}});
    s.AccentEllipse(Vec2(0.3f, 0.45f), Vec2(0.07f, 0.03f), kLampLight);
    s.Glow(Vec2(0.3f, 0.45f), 0.6f, Color(kLampLight.r, kLampLight.g, kLampLight.b, 0.55f));
}

void DeadMiner(FigureSketch& s) {
    // Lying on his back, the helmet fallen beside him.
    s.Bar(Vec2(-0.25f, -0.18f), Vec2(0.15f, -0.18f), 0.2f);
    s.Bar(Vec2(0.12f, -0.2f), Vec2(0.46f, -0.3f), 0.07f);
    s.Bar(Vec2(0.12f, -0.16f), Vec2(0.46f, -0.08f), 0.07f);
    s.Ellipse(Vec2(-0.36f, -0.12f), Vec2(0.1f, 0.24f));
    s.Shape({{-0.5f, -0.5f}, {-0.46f, -0.3f}, {-0.3f, -0.28f}, {-0.26f, -0.5f}});
}

void Deer(FigureSketch& s, bool antlers) {
    // Slender legs below the body, a long neck and a small head up front.
    for (const float x : {-0.3f, -0.2f, 0.22f, 0.32f}) s.Bar(Vec2(x, -0.1f), Vec2(x + 0.02f, -0.95f), 0.06f);
    s.Ellipse(Vec2(0.0f, 0.02f), Vec2(0.42f, 0.28f));
    s.Shape({{0.22f, 0.2f}, {0.38f, 0.62f}, {0.48f, 0.6f}, {0.4f, 0.05f}});
    s.Shape({{0.36f, 0.7f}, {0.44f, 0.76f}, {0.66f, 0.6f}, {0.62f, 0.52f}, {0.4f, 0.52f}});
    s.Shape({{0.38f, 0.72f}, {0.34f, 0.86f}, {0.44f, 0.75f}});  // ear
    s.Shape({{-0.42f, 0.12f}, {-0.52f, 0.2f}, {-0.4f, 0.22f}});  // tail
    if (!antlers) return;
    s.Bar(Vec2(0.42f, 0.74f), Vec2(0.36f, 1.12f), 0.04f);
    s.Bar(Vec2(0.38f, 0.95f), Vec2(0.24f, 1.08f), 0.035f);
    s.Bar(Vec2(0.37f, 1.05f), Vec2(0.48f, 1.2f), 0.035f);
    s.Bar(Vec2(0.46f, 0.76f), Vec2(0.56f, 1.05f), 0.04f);
    s.Bar(Vec2(0.52f, 0.94f), Vec2(0.66f, 1.04f), 0.035f);
}

void Boar(FigureSketch& s) {
    // Heavy and low, facing left: bristled back, a wedge of a head, tusks.
    for (const float x : {-0.26f, -0.14f, 0.16f, 0.28f}) s.Bar(Vec2(x, -0.1f), Vec2(x, -0.62f), 0.12f);
    s.Shape({{-0.3f, 0.35f}, {-0.1f, 0.5f}, {0.05f, 0.44f}, {0.12f, 0.54f}, {0.22f, 0.44f}, {0.32f, 0.5f},
             {0.5f, 0.2f}, {0.46f, -0.2f}, {0.2f, -0.34f}, {-0.3f, -0.3f}});
    s.Shape({{-0.22f, 0.36f}, {-0.6f, 0.08f}, {-0.64f, -0.14f}, {-0.5f, -0.2f}, {-0.22f, -0.24f}});
    s.Shape({{-0.3f, 0.34f}, {-0.26f, 0.56f}, {-0.18f, 0.38f}});  // ear
    s.Shape({{0.48f, 0.16f}, {0.6f, 0.24f}, {0.56f, 0.1f}});      // tail
    s.Accent({{-0.5f, -0.08f}, {-0.62f, 0.12f}, {-0.54f, -0.1f}}, kFace);  // tusk
}

void Fox(FigureSketch& s) {
    // Low and long with pointed ears and a thick tail.
    for (const float x : {-0.2f, -0.12f, 0.18f, 0.26f}) s.Bar(Vec2(x, -0.1f), Vec2(x, -0.5f), 0.05f);
    s.Shape({{-0.24f, -0.05f}, {-0.44f, 0.02f}, {-0.56f, 0.2f}, {-0.5f, 0.26f}, {-0.38f, 0.14f}, {-0.22f, 0.14f}});
    s.Ellipse(Vec2(0.02f, 0.0f), Vec2(0.3f, 0.17f));
    s.Shape({{0.22f, 0.1f}, {0.36f, 0.28f}, {0.5f, 0.12f}, {0.56f, 0.04f}, {0.34f, -0.04f}});
    s.Shape({{0.32f, 0.22f}, {0.34f, 0.42f}, {0.4f, 0.24f}});
    s.Shape({{0.39f, 0.22f}, {0.44f, 0.4f}, {0.47f, 0.18f}});
    s.AccentEllipse(Vec2(-0.54f, 0.22f), Vec2(0.04f, 0.04f), kFace);  // the tail's pale tip
}

void Bird(FigureSketch& s) {
    const float wing = Flap(s, 3.0f);
    s.Ellipse(Vec2(0.0f), Vec2(0.3f, 0.2f));
    s.Ellipse(Vec2(0.3f, 0.12f), Vec2(0.14f, 0.14f));
    s.Shape({{0.4f, 0.16f}, {0.58f, 0.08f}, {0.4f, 0.06f}});
    s.Shape({{-0.28f, 0.0f}, {-0.52f, 0.1f}, {-0.5f, -0.1f}});
    s.Shape({{-0.12f, 0.05f}, {0.12f, 0.05f}, {-0.05f + wing * 0.1f, 0.1f + wing * 0.55f}});
}

void Bat(FigureSketch& s) {
    const float wing = Flap(s, 5.0f, s.PixelsAcross());
    s.Shape({{0.0f, 0.1f}, {-0.2f, 0.05f}, {-0.4f, 0.1f + wing * 0.4f}, {-0.5f, -0.1f + wing * 0.35f},
             {-0.32f, -0.12f}, {-0.18f, -0.28f}, {0.0f, -0.2f}, {0.18f, -0.28f}, {0.32f, -0.12f},
             {0.5f, -0.1f + wing * 0.35f}, {0.4f, 0.1f + wing * 0.4f}, {0.2f, 0.05f}});
    s.Shape({{-0.08f, 0.1f}, {-0.06f, 0.3f}, {0.0f, 0.14f}, {0.06f, 0.3f}, {0.08f, 0.1f}});
}

void BatFlock(FigureSketch& s) {
    for (int i = 0; i < 5; ++i) {
        const float x = -0.4f + 0.2f * static_cast<float>(i);
        const float y = 0.25f * std::sin(static_cast<float>(i) * 2.1f);
        const float wing = Flap(s, 5.0f, static_cast<float>(i));
        s.Shape({{x - 0.08f, y + wing * 0.3f}, {x - 0.02f, y - 0.1f}, {x, y - 0.2f}, {x + 0.02f, y - 0.1f},
                 {x + 0.08f, y + wing * 0.3f}, {x, y}});
    }
}

void HellCreature(FigureSketch& s) {
    // Hunched and spiked, long arms, eyes that burn.
    s.Bar(Vec2(-0.18f, -0.2f), Vec2(-0.26f, -0.5f), 0.16f);
    s.Bar(Vec2(0.12f, -0.2f), Vec2(0.2f, -0.5f), 0.16f);
    s.Shape({{-0.3f, -0.25f}, {-0.4f, 0.05f}, {-0.46f, 0.12f}, {-0.36f, 0.16f}, {-0.38f, 0.28f}, {-0.26f, 0.28f},
             {-0.22f, 0.42f}, {-0.1f, 0.36f}, {0.0f, 0.46f}, {0.1f, 0.34f}, {0.3f, 0.3f}, {0.38f, 0.1f},
             {0.26f, -0.25f}});
    s.Bar(Vec2(0.26f, 0.16f), Vec2(0.44f, -0.2f), 0.12f);
    s.Shape({{0.38f, -0.18f}, {0.5f, -0.3f}, {0.44f, -0.16f}, {0.54f, -0.22f}, {0.44f, -0.12f}});
    s.Ellipse(Vec2(0.3f, 0.26f), Vec2(0.16f, 0.1f));
    Eyes(s, Vec2(0.36f, 0.27f), 0.09f, 0.035f, kHellEye);
}

void HellPlant(FigureSketch& s) {
    s.Bar(Vec2(0.0f, -0.5f), Vec2(0.05f, 0.25f), 0.14f);
    for (int i = 0; i < 3; ++i) {
        const float y = -0.35f + 0.22f * static_cast<float>(i);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        s.Shape({{0.02f, y}, {side * 0.5f, y + 0.16f}, {0.02f, y + 0.08f}});
    }
    s.Shape({{-0.28f, 0.26f}, {0.0f, 0.5f}, {0.3f, 0.26f}, {0.05f, 0.2f}});
    s.AccentEllipse(Vec2(0.02f, 0.3f), Vec2(0.16f, 0.06f), kHellEye);
    s.Glow(Vec2(0.02f, 0.3f), 1.4f, Color(kHellEye.r, kHellEye.g, kHellEye.b, 0.4f));
}

void Demon(FigureSketch& s, bool tail) {
    // Tall and horned.
    s.Bar(Vec2(-0.14f, -0.1f), Vec2(-0.2f, -0.5f), 0.2f);
    s.Bar(Vec2(0.14f, -0.1f), Vec2(0.2f, -0.5f), 0.2f);
    s.Shape({{-0.4f, 0.28f}, {0.4f, 0.28f}, {0.22f, -0.14f}, {-0.22f, -0.14f}});
    s.Bar(Vec2(-0.38f, 0.24f), Vec2(-0.46f, -0.12f), 0.16f);
    s.Bar(Vec2(0.38f, 0.24f), Vec2(0.48f, -0.1f), 0.16f);
    s.Ellipse(Vec2(0.02f, 0.36f), Vec2(0.2f, 0.1f));
    s.Shape({{-0.12f, 0.42f}, {-0.32f, 0.56f}, {-0.2f, 0.42f}});
    s.Shape({{0.14f, 0.42f}, {0.34f, 0.56f}, {0.22f, 0.42f}});
    if (tail) s.Shape({{-0.2f, -0.1f}, {-0.5f, -0.3f}, {-0.56f, -0.2f}, {-0.48f, -0.24f}, {-0.2f, -0.04f}});
    Eyes(s, Vec2(0.1f, 0.37f), 0.1f, 0.03f, kHellEye);
}

void Boss(FigureSketch& s) {
    // Large and horned, with glowing eyes and a maw.
    s.Shape({{-0.46f, -0.2f}, {-0.5f, 0.1f}, {-0.34f, 0.38f}, {0.0f, 0.46f}, {0.34f, 0.38f}, {0.5f, 0.1f},
             {0.46f, -0.2f}, {0.2f, -0.46f}, {-0.2f, -0.46f}});
    s.Shape({{-0.3f, 0.34f}, {-0.64f, 0.62f}, {-0.72f, 0.9f}, {-0.52f, 0.62f}, {-0.18f, 0.44f}});
    s.Shape({{0.3f, 0.34f}, {0.64f, 0.62f}, {0.72f, 0.9f}, {0.52f, 0.62f}, {0.18f, 0.44f}});
    Eyes(s, Vec2(0.18f, 0.12f), 0.36f, 0.07f, kBossEye);
    s.Accent({{-0.2f, -0.16f}, {0.2f, -0.16f}, {0.12f, -0.28f}, {0.0f, -0.22f}, {-0.12f, -0.28f}},
             Color(0.6f, 0.08f, 0.04f, 1.0f));
}

void Butterfly(FigureSketch& s) {
    // Two pairs of wings in the light's own colour, beating.
    const float open = 0.35f + 0.65f * std::abs(Flap(s, 2.2f, s.Surface(Vec2(0.0f)).x * 0.01f));
    const Color& colour = s.GetStyle().fill;
    s.Accent({{0.0f, 0.05f}, {-0.5f * open, 0.5f}, {-0.42f * open, 0.0f}}, colour);
    s.Accent({{0.0f, 0.05f}, {0.5f * open, 0.5f}, {0.42f * open, 0.0f}}, colour);
    s.Accent({{0.0f, -0.05f}, {-0.34f * open, -0.42f}, {-0.3f * open, 0.0f}}, colour);
    s.Accent({{0.0f, -0.05f}, {0.34f * open, -0.42f}, {0.3f * open, 0.0f}}, colour);
    s.Glow(Vec2(0.0f), 2.0f, Color(colour.r, colour.g, colour.b, 0.45f * colour.a));
}

}  // namespace lumivar::drawings
