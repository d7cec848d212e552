#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Scene 1's reloader, called by the end of the canvas's "Transition" after a
// death: loads the active scene again and nothing else, so the level's
// loader puts the character back at the point its level key keeps.
class RestartLevel2 : public Behaviour {
public:
    static void Describe(TypeInfo<RestartLevel2>& t);

    void RestartLevel();
};

}  // namespace lumivar
