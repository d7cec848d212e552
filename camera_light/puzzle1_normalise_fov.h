#pragma once

#include "platform/core/game.h"

namespace lumivar {

// The end of the first puzzle: the character's first entry narrows the main
// camera's view again and lets the follow catch up slowly, back to its usual
// speed two seconds later.
class Puzzle1NormaliseFOV : public Behaviour {
public:
    bool hasHappened = false;  // the cue has played

    static void Describe(TypeInfo<Puzzle1NormaliseFOV>& t);

    void OnTriggerEnter(const Collision& other) override;

    // "NormaliseCameraFollowSpeed": 2 s, then the follow's smooth time is 0.3.
    Sequence NormaliseCameraFollowSpeed();
};

}  // namespace lumivar
