#pragma once

#include <string>

#include "platform/core/game.h"

namespace lumivar {

class Puzzle3Behaviour;

// A trigger of the bats-and-cross puzzle: every entry of the character
// sends one more bat to the cross, firing its animation on the puzzle.
class BatTrigger : public Behaviour {
public:
    Ref<Puzzle3Behaviour> puzzle3Behaviour;  // scene-set
    std::string AnimationToTrigger;          // scene-set; the trigger fired on the puzzle's animation

    static void Describe(TypeInfo<BatTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
