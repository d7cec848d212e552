#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Lowers its object to the character's height over 50 s of physics time,
// easing in because every step interpolates from the current height.
class CameraDescend : public Behaviour {
public:
    Ref<SceneObject> player;        // scene-set; the character
    float t = 0.0f;                 // interpolation fraction; never reset
    float timeToReachPlayer = 50.0f;  // seconds; not scene-set

    static void Describe(TypeInfo<CameraDescend>& t);

    void OnPhysicsStep() override;
};

}  // namespace lumivar
