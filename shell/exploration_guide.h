#pragma once

#include <string>
#include <vector>

#include "platform/core/game.h"

namespace lumivar {

// What a level tells the explorer (`lumivar explore`) about its story: the
// triggers a player must enter on the way through, and how long its set
// pieces may hold him. The game itself never reads it.
//
// Each list names trigger objects by the way the story crosses them: a
// trigger of `requiredTriggers` is passed once the controlled body stands
// beyond its right side without having entered it, one of
// `requiredTriggersUp` once it stands above it, one of `requiredTriggersLeft`
// once it stands beyond its left side. A listed object that is gone is a
// fault of the scene file (its reference does not resolve): a scene whose
// required triggers are missing does not load. The explorer reports a
// listed object without a trigger collider as a fault of the level.
class ExplorationGuide : public Component {
public:
    static void Describe(TypeInfo<ExplorationGuide>& t);

    std::vector<Ref<SceneObject>> requiredTriggers;      // crossed left to right, in story order
    std::vector<Ref<SceneObject>> requiredTriggersUp;    // crossed upward (lifts, climbs)
    std::vector<Ref<SceneObject>> requiredTriggersLeft;  // crossed right to left
    float longestSetPiece = 30.0f;  // seconds: the longest the scene keeps every control hidden
    float stretchSeconds = 180.0f;  // seconds a player heading on needs from any state to the next checkpoint

    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;
};

}  // namespace lumivar
