#pragma once

#include "platform/core/game.h"

namespace lumivar {

// A steady drift along the own x axis.
class CameraMove : public Behaviour {
public:
    float speed = 5.0f;  // units per second of scaled time

    static void Describe(TypeInfo<CameraMove>& t);

    void OnFrame() override;
};

}  // namespace lumivar
