#pragma once

#include <cstdint>

#include "platform/core/types.h"

namespace lumivar {

class Game;

// The places of the game, each with its own sky, backdrop, light and weather.
enum class Scenery : uint8_t { Plain, Forest, Village, Garden, Mine, Hell, Blizzard, Meadow };

enum class Weather : uint8_t { None, Rain, Snow, Embers };

// What a place looks like: the sky's gradient, the two backdrop layers'
// colours (the far one close to the sky), the silhouettes' fill and the rim
// of light on them, the darkness outside every light (`ambient`, a multiplier
// per channel) and the tint of its lit zones.
struct LevelLook {
    Scenery place = Scenery::Plain;
    Color skyTop{0.0f};
    Color skyBottom{0.0f};
    Color far{0.0f};
    Color mid{0.0f};
    Color silhouette{0.0f};
    Color rim{0.0f};
    Color ambient{1.0f};
    Color litZone{0.0f};
    Weather weather = Weather::None;
};

// The look of `place`; Plain draws the models as they are, without sky,
// darkness or silhouettes (scenes built in code, tests).
const LevelLook& LookOf(Scenery place);

// The look at world x for the camera there. The places of a level begin at
// set pieces found by name once per loaded scene (the village at its
// approach, the garden past the village, the mine at the pickaxe, hell at the
// hell plants or the boss), so a set piece moved in the content moves the
// border with it; across a border the colours blend over a few units.
class SceneryFinder {
public:
    LevelLook LookAt(const Game& game, float cameraX);

private:
    struct Border {
        float x;
        Scenery place;  // from x on
    };
    void Learn(const Game& game);

    int learnedLoad_ = -1;  // the scene load the borders were found for
    int scene_ = -2;
    Scenery first_ = Scenery::Plain;
    Border borders_[3]{};
    int borderCount_ = 0;
};

}  // namespace lumivar
