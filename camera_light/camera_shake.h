#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Two fixed shakes of the own local position, each a timed sequence owned by
// this behaviour. A shake restores the position it found when it started.
class CameraShake : public Behaviour {
public:
    static constexpr float kNormalDuration = 0.5f;
    static constexpr float kNormalMagnitude = 0.15f;
    static constexpr float kSuperDuration = 0.15f;
    static constexpr float kSuperMagnitude = 0.2f;

    static void Describe(TypeInfo<CameraShake>& t);

    // The sequences "ShakeNormal" and "ShakeSuper".
    Sequence ShakeNormal();
    Sequence ShakeSuper();
    Sequence Shake(float duration, float magnitude);

    // Start them by their names; also the operations "ShakeNormal" and
    // "ShakeSuper" for clips and buttons.
    void StartShakeNormal();
    void StartShakeSuper();
};

}  // namespace lumivar
