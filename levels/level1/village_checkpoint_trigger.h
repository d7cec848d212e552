#pragma once

#include "levels/level1/village_entrance_trigger.h"

namespace lumivar {

// Inside the village: the peasants at the entrance leave, the rain begins,
// the rake puzzle is armed and the gates close behind the character. A game
// resumed at the village checkpoint starts inside it, so this also sets the
// village up as after the entrance and disarms the entrance sequence.
class VillageCheckpointTrigger : public Behaviour {
public:
    Ref<SceneObject> entrancePeasants;                 // scene-set
    Ref<SceneObject> rain;                             // scene-set; the village rain, inactive until now
    Ref<SceneObject> puzzle4Rake;                      // scene-set; arming it twice changes nothing
    Ref<VillageEntranceTrigger> villageEntranceTrigger;  // scene-set; disarmed here
    Ref<AnimationController> gatesAnimator;            // scene-set; "CloseGates"
    bool active = true;                                // cleared by the first entry

    static void Describe(TypeInfo<VillageCheckpointTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
