#pragma once

#include "platform/core/game.h"

namespace lumivar {

// The girl-and-boar encounter. The character's entry brings the boar in at
// once and widens the camera's view; half a second later the girl stands
// up and runs off (this object's animation moves her), and 1.5 s after
// that the view narrows again. Once she has run, entering does nothing.
class SecondPuzzleBehaviour : public Behaviour {
public:
    static constexpr double kGirlReactionSeconds = 0.5;
    static constexpr double kNarrowAfterSeconds = 1.5;

    Ref<SceneObject> girlCharacter;  // scene-set; with the girl's animation controller
    Ref<SceneObject> boar;           // scene-set, inactive until the encounter
    bool girlRanAway = false;        // the girl has reacted

    static void Describe(TypeInfo<SecondPuzzleBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;

    // "DelayGirlReaction".
    Sequence DelayGirlReaction();
};

}  // namespace lumivar
