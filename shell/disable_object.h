#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Lets the start panel hide itself when its animation ends.
class DisableObject : public Behaviour {
public:
    static void Describe(TypeInfo<DisableObject>& t);

    void DisableStartPanel();  // deactivates the own object
};

}  // namespace lumivar
