#pragma once

#include "platform/core/game.h"

namespace lumivar {

// A loose rock whose animation starts with the wagon ride; once it has
// played, physics takes the rock over.
class WagonRock : public Behaviour {
public:
    static void Describe(TypeInfo<WagonRock>& t);

    // Animation event: the rock's own animation stops driving it.
    void MakeRockInteractive();
};

}  // namespace lumivar
