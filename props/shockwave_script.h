#pragma once

#include "platform/core/game.h"

namespace lumivar {

// An expanding effect: every frame it grows by 0.1 in each axis of its local
// scale, and on the first frame its x scale passes 10 it is deactivated
// (re-activated, it goes on from there). Per frame, so its speed follows
// the frame rate.
class ShockwaveScript : public Behaviour {
public:
    static void Describe(TypeInfo<ShockwaveScript>& t);

    void OnFrame() override;
};

}  // namespace lumivar
