#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Past the girl-and-boar encounter: the character's entry clears the
// encounter's objects away.
class Puzzle2CompleteTrigger : public Behaviour {
public:
    Ref<SceneObject> puzzle2ObjectsToDisable;  // scene-set

    static void Describe(TypeInfo<Puzzle2CompleteTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
