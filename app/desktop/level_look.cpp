#include "app/desktop/level_look.h"

#include <algorithm>
#include <limits>

#include "platform/core/game.h"

namespace lumivar {

namespace {

constexpr float kBlendUnits = 12.0f;  // how far past a border its look takes over
constexpr float kNever = std::numeric_limits<float>::infinity();

Color LookRgb(int r, int g, int b, float a = 1.0f) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a); }

const LevelLook kLooks[] = {
    {Scenery::Plain},
    // Deep teal to dusk green, moss mist, warm white light.
    {Scenery::Forest, LookRgb(14, 44, 52), LookRgb(70, 96, 74), LookRgb(48, 74, 66), LookRgb(26, 46, 42), LookRgb(9, 14, 13),
     LookRgb(255, 236, 190), Color(0.5f, 0.54f, 0.53f, 1.0f), LookRgb(255, 226, 160), Weather::None},
    // Slate blue to grey under rain, cold mist, yellow windows.
    {Scenery::Village, LookRgb(34, 44, 66), LookRgb(104, 112, 122), LookRgb(70, 80, 96), LookRgb(40, 46, 58), LookRgb(12, 13, 17),
     LookRgb(220, 226, 240), Color(0.48f, 0.5f, 0.55f, 1.0f), LookRgb(255, 214, 120), Weather::Rain},
    // The garden at dusk, between the village and the mine.
    {Scenery::Garden, LookRgb(28, 34, 58), LookRgb(120, 92, 88), LookRgb(70, 62, 74), LookRgb(38, 34, 44), LookRgb(12, 10, 14),
     LookRgb(255, 220, 190), Color(0.48f, 0.46f, 0.5f, 1.0f), LookRgb(255, 220, 150), Weather::None},
    // Near-black brown, ochre lamp pools.
    {Scenery::Mine, LookRgb(26, 18, 12), LookRgb(84, 60, 36), LookRgb(66, 48, 32), LookRgb(44, 32, 22), LookRgb(8, 6, 5),
     LookRgb(255, 196, 120), Color(0.44f, 0.38f, 0.33f, 1.0f), LookRgb(255, 180, 90), Weather::None},
    // Black to deep red, embers rising.
    {Scenery::Hell, LookRgb(10, 4, 4), LookRgb(96, 20, 10), LookRgb(64, 18, 12), LookRgb(34, 10, 8), LookRgb(8, 3, 3),
     LookRgb(255, 110, 60), Color(0.5f, 0.34f, 0.3f, 1.0f), LookRgb(255, 120, 60), Weather::Embers},
    // Blue-grey to white, a pale cold light.
    {Scenery::Blizzard, LookRgb(70, 86, 108), LookRgb(196, 206, 218), LookRgb(140, 154, 172), LookRgb(92, 106, 124),
     LookRgb(20, 24, 30), LookRgb(230, 240, 255), Color(0.58f, 0.62f, 0.68f, 1.0f), LookRgb(200, 220, 255), Weather::Snow},
    // Dawn rose to gold: the first warm colours.
    {Scenery::Meadow, LookRgb(232, 150, 150), LookRgb(252, 214, 140), LookRgb(214, 150, 140), LookRgb(150, 96, 96),
     LookRgb(40, 24, 30), LookRgb(255, 240, 200), Color(0.86f, 0.8f, 0.8f, 1.0f), LookRgb(255, 236, 190), Weather::None},
};

float BorderXOf(const Game& game, std::string_view name) {
    const SceneObject* object = game.Find(name);
    return object != nullptr ? object->GetTransform().Position().x : kNever;
}

}  // namespace

const LevelLook& LookOf(Scenery place) { return kLooks[static_cast<int>(place)]; }

void SceneryFinder::Learn(const Game& game) {
    learnedLoad_ = game.ScenesLoaded();
    scene_ = game.ActiveSceneIndex();
    borderCount_ = 0;
    auto border = [&](std::string_view name, Scenery place) {
        const float x = BorderXOf(game, name);
        if (x != kNever) borders_[borderCount_++] = Border{x, place};
    };
    switch (scene_) {
        case 0:
            first_ = Scenery::Forest;
            border("VillageApproach", Scenery::Village);
            border("VillageComplete", Scenery::Garden);
            border("PickaxeKnock", Scenery::Mine);
            break;
        case 1:
            first_ = Scenery::Mine;
            border("Hell Plants", Scenery::Hell);
            break;
        case 2:
            first_ = Scenery::Blizzard;
            border("Boss Trigger", Scenery::Hell);
            break;
        case 3: first_ = Scenery::Meadow; break;
        default: first_ = Scenery::Plain; break;
    }
}

LevelLook SceneryFinder::LookAt(const Game& game, float cameraX) {
    if (game.ScenesLoaded() != learnedLoad_ || game.ActiveSceneIndex() != scene_) Learn(game);
    Scenery before = first_, here = first_;
    float from = -kNever;
    for (int i = 0; i < borderCount_; ++i) {
        if (cameraX < borders_[i].x) break;
        before = here;
        here = borders_[i].place;
        from = borders_[i].x;
    }
    const float t = std::clamp((cameraX - from) / kBlendUnits, 0.0f, 1.0f);
    if (t >= 1.0f || before == here) return LookOf(here);
    const LevelLook &a = LookOf(before), &b = LookOf(here);
    auto mix = [t](const Color& x, const Color& y) { return x + (y - x) * t; };
    LevelLook look = b;
    look.skyTop = mix(a.skyTop, b.skyTop);
    look.skyBottom = mix(a.skyBottom, b.skyBottom);
    look.far = mix(a.far, b.far);
    look.mid = mix(a.mid, b.mid);
    look.silhouette = mix(a.silhouette, b.silhouette);
    look.rim = mix(a.rim, b.rim);
    look.ambient = mix(a.ambient, b.ambient);
    look.litZone = mix(a.litZone, b.litZone);
    if (t < 0.5f) look.weather = a.weather;
    return look;
}

}  // namespace lumivar
