#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/figure_drawings.h"
#include "app/desktop/figure_sketch.h"

namespace lumivar::drawings {

namespace {

Color WithAlpha(const Color& colour, float alpha) { return Color(colour.r, colour.g, colour.b, alpha); }

// A slow wave between -1 and 1, for flames and grass.
float Sway(const FigureSketch& s, float rate, float phase) { return std::sin(s.Time() * rate + phase); }

}  // namespace

void Torch(FigureSketch& s) {
    s.Bar(Vec2(0.0f, -0.48f), Vec2(0.0f, 0.36f), 0.7f);
    s.Shape({{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.4f, 0.3f}, {-0.4f, 0.3f}});  // the wrapped head
}

void Flame(FigureSketch& s) {
    const float lick = Sway(s, 13.0f, 0.0f) * 0.08f, lean = Sway(s, 7.0f, 1.3f) * 0.1f;
    s.Accent({{0.0f, -0.5f}, {0.42f, -0.28f}, {0.44f, 0.02f}, {0.18f, 0.24f}, {lean, 0.55f + lick},
              {-0.16f, 0.2f}, {-0.44f, 0.0f}, {-0.42f, -0.28f}},
             kFlameOuter);
    s.Accent({{0.0f, -0.4f}, {0.24f, -0.22f}, {0.2f, 0.02f}, {lean * 0.6f, 0.26f + lick}, {-0.2f, 0.0f},
              {-0.24f, -0.22f}},
             kFlameInner);
    s.Glow(Vec2(0.0f, 0.0f), 2.6f + lick, WithAlpha(kFlameOuter, 0.55f));
}

void Branch(FigureSketch& s) {
    // Along its longer side, thinning to the tip, with two twigs.
    if (s.Size().x >= s.Size().y) {
        s.Shape({{-0.5f, -0.5f}, {0.5f, -0.2f}, {0.5f, 0.2f}, {-0.5f, 0.5f}});
        s.Bar(Vec2(0.1f, 0.3f), Vec2(0.26f, 1.6f), 0.012f);
        s.Bar(Vec2(-0.2f, -0.3f), Vec2(-0.05f, -1.3f), 0.012f);
    } else {
        s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.2f, 0.5f}, {-0.2f, 0.5f}});
        s.Bar(Vec2(0.3f, 0.1f), Vec2(1.8f, 0.26f), 0.25f);
        s.Bar(Vec2(-0.3f, -0.2f), Vec2(-1.5f, -0.05f), 0.25f);
    }
}

void Tree(FigureSketch& s) {
    // The trunk and a crown at its top, wider than the trunk.
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.36f, 0.3f}, {-0.36f, 0.3f}});
    s.Bar(Vec2(0.2f, 0.2f), Vec2(1.3f, 0.3f), 0.25f);
    s.Bar(Vec2(-0.2f, 0.12f), Vec2(-1.2f, 0.24f), 0.25f);
    s.Ellipse(Vec2(0.0f, 0.4f), Vec2(3.2f, 0.09f));
    s.Ellipse(Vec2(-1.2f, 0.34f), Vec2(2.0f, 0.06f));
    s.Ellipse(Vec2(1.4f, 0.36f), Vec2(2.2f, 0.07f));
}

void DeadTree(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.3f, 0.5f}, {-0.3f, 0.5f}});
    s.Bar(Vec2(0.1f, 0.2f), Vec2(1.8f, 0.34f), 0.35f);
    s.Bar(Vec2(1.2f, 0.29f), Vec2(1.9f, 0.44f), 0.25f);
    s.Bar(Vec2(-0.1f, 0.3f), Vec2(-1.6f, 0.44f), 0.3f);
    s.Bar(Vec2(0.0f, 0.44f), Vec2(0.6f, 0.56f), 0.25f);
}

void Church(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.2f, 0.05f}, {-0.5f, 0.05f}});
    s.Shape({{-0.56f, 0.05f}, {-0.15f, 0.32f}, {0.26f, 0.05f}});
    s.Shape({{0.18f, -0.5f}, {0.46f, -0.5f}, {0.46f, 0.28f}, {0.18f, 0.28f}});  // the tower
    s.Shape({{0.16f, 0.28f}, {0.32f, 0.5f}, {0.48f, 0.28f}});
    for (const float x : {-0.36f, -0.14f}) {
        s.Accent({{x - 0.04f, -0.3f}, {x + 0.04f, -0.3f}, {x + 0.04f, -0.12f}, {x, -0.07f}, {x - 0.04f, -0.12f}},
                 kWindow);
        s.Glow(Vec2(x, -0.2f), 0.16f, WithAlpha(kWindow, 0.35f));
    }
    s.Accent({{0.28f, 0.06f}, {0.36f, 0.06f}, {0.36f, 0.16f}, {0.32f, 0.2f}, {0.28f, 0.16f}}, kWindow);
}

void House(FigureSketch& s) {
    s.Shape({{-0.42f, -0.5f}, {0.42f, -0.5f}, {0.42f, 0.1f}, {-0.42f, 0.1f}});
    s.Shape({{-0.52f, 0.08f}, {0.0f, 0.5f}, {0.52f, 0.08f}});
    s.Shape({{0.2f, 0.2f}, {0.2f, 0.46f}, {0.3f, 0.46f}, {0.3f, 0.28f}});  // chimney
    s.Accent({{-0.3f, -0.5f}, {-0.12f, -0.5f}, {-0.12f, -0.14f}, {-0.3f, -0.14f}}, Color(0.05f, 0.04f, 0.04f, 1.0f));
    s.Accent({{0.04f, -0.2f}, {0.28f, -0.2f}, {0.28f, 0.0f}, {0.04f, 0.0f}}, kWindow);
    s.Glow(Vec2(0.16f, -0.1f), 0.3f, WithAlpha(kWindow, 0.45f));
}

void Shutter(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void Gate(FigureSketch& s) {
    // A leaf of bars: two rails, uprights with pointed tops.
    for (const float x : {-0.36f, 0.0f, 0.36f}) {
        s.Shape({{x - 0.12f, -0.5f}, {x + 0.12f, -0.5f}, {x + 0.12f, 0.44f}, {x, 0.5f}, {x - 0.12f, 0.44f}});
    }
    s.Shape({{-0.5f, 0.28f}, {0.5f, 0.28f}, {0.5f, 0.32f}, {-0.5f, 0.32f}});
    s.Shape({{-0.5f, -0.32f}, {0.5f, -0.32f}, {0.5f, -0.28f}, {-0.5f, -0.28f}});
    s.Shape({{-0.5f, -0.3f}, {-0.4f, -0.3f}, {0.5f, 0.28f}, {0.4f, 0.3f}});
}

void Lock(FigureSketch& s) {
    // A padlock: the shackle above a heavy body with a keyhole.
    s.Bar(Vec2(-0.28f, 0.05f), Vec2(-0.28f, 0.36f), 0.14f);
    s.Bar(Vec2(0.28f, 0.05f), Vec2(0.28f, 0.36f), 0.14f);
    s.Bar(Vec2(-0.28f, 0.36f), Vec2(0.0f, 0.5f), 0.14f);
    s.Bar(Vec2(0.0f, 0.5f), Vec2(0.28f, 0.36f), 0.14f);
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.08f}, {-0.5f, 0.08f}});
    s.AccentEllipse(Vec2(0.0f, -0.16f), Vec2(0.08f, 0.06f), kSteel);
}

void Rake(FigureSketch& s) {
    s.Bar(Vec2(-0.5f, 0.0f), Vec2(0.42f, 0.0f), 0.01f);
    s.Shape({{0.42f, -2.2f}, {0.46f, -2.2f}, {0.46f, 2.2f}, {0.42f, 2.2f}});
    for (int i = 0; i < 5; ++i) {
        const float y = -2.0f + static_cast<float>(i);
        s.Shape({{0.46f, y - 0.15f}, {0.5f, y}, {0.46f, y + 0.15f}});
    }
}

void Wagon(FigureSketch& s, bool wheels) {
    s.Shape({{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.42f, -0.3f}, {-0.42f, -0.3f}});
    s.Accent({{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.49f, 0.42f}, {-0.49f, 0.42f}}, s.GetStyle().rim);
    if (!wheels) return;
    s.Ellipse(Vec2(-0.26f, -0.38f), Vec2(0.13f, 0.2f));
    s.Ellipse(Vec2(0.26f, -0.38f), Vec2(0.13f, 0.2f));
}

void Wheel(FigureSketch& s) {
    s.Ellipse(Vec2(0.0f), Vec2(0.5f));
    s.AccentEllipse(Vec2(0.0f), Vec2(0.12f), s.GetStyle().rim);
    s.Accent({{-0.4f, -0.03f}, {0.4f, -0.03f}, {0.4f, 0.03f}, {-0.4f, 0.03f}}, WithAlpha(s.GetStyle().rim, 0.6f));
}

void Crystal(FigureSketch& s) {
    // Facets that glow with the light they hold.
    s.Accent({{-0.1f, -0.5f}, {0.4f, -0.5f}, {0.5f, 0.1f}, {0.1f, 0.5f}, {-0.3f, 0.2f}, {-0.5f, -0.2f}},
             Color(0.3f, 0.45f, 0.75f, 1.0f));
    s.Accent({{0.0f, -0.4f}, {0.3f, -0.4f}, {0.34f, 0.1f}, {0.1f, 0.38f}, {-0.1f, 0.1f}}, kCrystal);
    s.Glow(Vec2(0.05f, 0.0f), 1.6f, WithAlpha(kCrystal, 0.5f));
}

void Lift(FigureSketch& s) {
    // The platform with its cage and the cable above.
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    s.Shape({{-0.5f, 0.5f}, {-0.46f, 0.5f}, {-0.46f, 5.0f}, {-0.5f, 5.0f}});
    s.Shape({{0.46f, 0.5f}, {0.5f, 0.5f}, {0.5f, 5.0f}, {0.46f, 5.0f}});
    s.Shape({{-0.5f, 4.8f}, {0.5f, 4.8f}, {0.5f, 5.0f}, {-0.5f, 5.0f}});
    s.Shape({{-0.01f, 5.0f}, {0.01f, 5.0f}, {0.01f, 20.0f}, {-0.01f, 20.0f}});
}

void Generator(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.36f}, {0.36f, 0.5f}, {-0.36f, 0.5f}, {-0.5f, 0.36f}});
    for (const float y : {-0.25f, -0.05f, 0.15f})
        s.Accent({{-0.36f, y}, {0.0f, y}, {0.0f, y + 0.06f}, {-0.36f, y + 0.06f}}, WithAlpha(s.GetStyle().rim, 0.5f));
    s.AccentEllipse(Vec2(0.24f, 0.1f), Vec2(0.1f, 0.1f), Color(0.9f, 0.75f, 0.3f, 1.0f));
}

void Plank(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    s.Accent({{-0.5f, 0.38f}, {0.5f, 0.38f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, WithAlpha(s.GetStyle().rim, 0.35f));
}

void Log(FigureSketch& s) {
    s.Bar(Vec2(0.0f, -0.38f), Vec2(0.0f, 0.38f), 0.96f);
    s.AccentEllipse(Vec2(0.0f, 0.38f), Vec2(0.36f, 0.1f), WithAlpha(s.GetStyle().rim, 0.4f));
}

void Stone(FigureSketch& s) {
    s.Ellipse(Vec2(0.0f), Vec2(0.5f));
    s.Accent({{-0.2f, 0.3f}, {0.0f, 0.1f}, {0.1f, 0.14f}, {-0.16f, 0.34f}}, WithAlpha(s.GetStyle().rim, 0.4f));
    s.Accent({{0.1f, -0.3f}, {0.3f, -0.1f}, {0.28f, -0.06f}, {0.06f, -0.26f}}, WithAlpha(s.GetStyle().rim, 0.4f));
}

void Trap(FigureSketch& s) {
    // A spiked log hung from its rope in the branches, waiting to swing.
    s.Bar(Vec2(0.0f, 0.3f), Vec2(0.0f, 6.0f), 0.05f);
    s.Shape({{-0.5f, -0.3f}, {-0.3f, -0.45f}, {0.3f, -0.45f}, {0.5f, -0.3f}, {0.5f, 0.3f}, {0.3f, 0.42f},
             {-0.3f, 0.42f}, {-0.5f, 0.3f}});
    for (const float y : {-0.25f, 0.05f, 0.3f}) {
        s.Accent({{-0.5f, y - 0.06f}, {-0.78f, y}, {-0.5f, y + 0.06f}}, kSteel);
        s.Accent({{0.5f, y - 0.06f}, {0.78f, y}, {0.5f, y + 0.06f}}, kSteel);
    }
    s.Accent({{-0.08f, -0.45f}, {0.0f, -0.72f}, {0.08f, -0.45f}}, kSteel);
}

void Rock(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.46f, 0.1f}, {0.3f, 0.44f}, {0.0f, 0.5f}, {-0.34f, 0.4f},
             {-0.5f, 0.06f}});
}

void Sword(FigureSketch& s) {
    // A long steel blade catching the light, the guard and the grip.
    s.Accent({{-0.35f, -0.1f}, {0.35f, -0.1f}, {0.35f, 0.38f}, {0.0f, 0.5f}, {-0.35f, 0.38f}}, kSteel);
    s.Shape({{-0.5f, -0.14f}, {0.5f, -0.14f}, {0.5f, -0.08f}, {-0.5f, -0.08f}});
    s.Shape({{-0.2f, -0.5f}, {0.2f, -0.5f}, {0.2f, -0.14f}, {-0.2f, -0.14f}});
}

void Pickaxe(FigureSketch& s) {
    s.Bar(Vec2(0.0f, -0.5f), Vec2(0.0f, 0.4f), 0.5f);
    s.Shape({{-2.2f, 0.32f}, {0.0f, 0.48f}, {2.2f, 0.32f}, {0.0f, 0.42f}});
}

void Pliers(FigureSketch& s) {
    s.Shape({{-0.3f, -0.5f}, {-0.1f, -0.5f}, {0.1f, 0.2f}, {-0.1f, 0.5f}, {-0.2f, 0.5f}, {-0.05f, 0.2f}});
    s.Shape({{0.3f, -0.5f}, {0.1f, -0.5f}, {-0.1f, 0.2f}, {0.1f, 0.5f}, {0.2f, 0.5f}, {0.05f, 0.2f}});
}

void Bush(FigureSketch& s) {
    s.Ellipse(Vec2(-0.2f, -0.1f), Vec2(0.3f, 0.3f));
    s.Ellipse(Vec2(0.2f, -0.08f), Vec2(0.3f, 0.32f));
    s.Ellipse(Vec2(0.0f, 0.14f), Vec2(0.3f, 0.32f));
}

void Berry(FigureSketch& s) {
    s.AccentEllipse(Vec2(0.0f), Vec2(0.46f), kBerryRed);
    s.AccentEllipse(Vec2(-0.14f, 0.16f), Vec2(0.12f), Color(1.0f, 0.6f, 0.65f, 1.0f));
}

void Lava(FigureSketch& s) {
    // A glowing pool under a bright crust whose lower edge rolls along.
    s.Accent({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, kLavaDeep);
    const int waves = std::clamp(static_cast<int>(s.PixelsAcross() / 60.0f), 1, 48);  // one every 60 pixels or so
    const int points = waves * 4;
    std::vector<Vec2>& crust = s.Outline();
    crust.emplace_back(-0.5f, 0.5f);
    crust.emplace_back(0.5f, 0.5f);
    for (int i = points; i >= 0; --i) {
        const float x = -0.5f + static_cast<float>(i) / static_cast<float>(points);
        const float wave = std::sin(x * static_cast<float>(waves) * 6.2831853f + s.Time() * 1.3f);
        const float swell = 0.5f + 0.5f * Sway(s, 0.7f, x * 9.0f);
        crust.emplace_back(x, 0.5f - (0.14f + 0.08f * wave + 0.06f * swell));
    }
    s.AccentOutline(kLavaBright);
}

void Grass(FigureSketch& s) {
    for (int i = 0; i < 5; ++i) {
        const float x = -0.4f + 0.2f * static_cast<float>(i);
        const float bend = 0.25f * Sway(s, 1.3f, static_cast<float>(i));
        s.Shape({{x - 0.12f, -0.5f}, {x + 0.12f, -0.5f}, {x + bend, 0.5f - 0.12f * static_cast<float>(i % 2)}});
    }
}

void Post(FigureSketch& s) {
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.44f, 0.44f}, {0.0f, 0.5f}, {-0.44f, 0.44f}});
}

void Hatch(FigureSketch& s) {
    // A loft under its own roof: the gable's wall with the dark hatch in its
    // floor, the rafters' overhang and a beam to hang a load from.
    s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    s.Shape({{-0.62f, 0.42f}, {0.62f, 0.42f}, {0.0f, 1.6f}});
    s.Shape({{0.46f, 0.62f}, {0.78f, 0.62f}, {0.78f, 0.72f}, {0.46f, 0.72f}});
    s.Accent({{-0.34f, -0.5f}, {0.34f, -0.5f}, {0.34f, 0.2f}, {-0.34f, 0.2f}}, Color(0.03f, 0.03f, 0.03f, 1.0f));
    s.Accent({{-0.06f, 0.55f}, {0.06f, 0.55f}, {0.06f, 0.95f}, {-0.06f, 0.95f}}, WithAlpha(kWindow, 0.8f));
    s.Glow(Vec2(0.0f, 0.75f), 0.25f, WithAlpha(kWindow, 0.3f));
}

void Arrow(FigureSketch& s) {
    s.Shape({{-0.5f, -0.2f}, {0.4f, -0.2f}, {0.4f, 0.2f}, {-0.5f, 0.2f}});
    s.Shape({{0.36f, -1.2f}, {0.5f, 0.0f}, {0.36f, 1.2f}});
    s.Shape({{-0.5f, 0.0f}, {-0.42f, 1.4f}, {-0.34f, 0.0f}, {-0.42f, -1.4f}});
}

void Bow(FigureSketch& s) {
    constexpr int kSegments = 8;
    Vec2 previous(0.0f, -0.5f);
    for (int i = 1; i <= kSegments; ++i) {
        const float t = -0.5f + static_cast<float>(i) / kSegments;
        const Vec2 next(0.5f * (1.0f - 4.0f * t * t), t);
        s.Bar(previous, next, 0.3f);
        previous = next;
    }
    s.Accent({{-0.02f, -0.5f}, {0.02f, -0.5f}, {0.02f, 0.5f}, {-0.02f, 0.5f}}, WithAlpha(s.GetStyle().rim, 0.6f));
}

void Box(FigureSketch& s) { s.Shape({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

}  // namespace lumivar::drawings
