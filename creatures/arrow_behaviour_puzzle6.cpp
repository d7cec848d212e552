/*
 * Fastens the arrow to the creature when called by name, then fires the creature's hiding
 * animation.
 */
#include "creatures/arrow_behaviour_puzzle6.h"

namespace lumivar {

void ArrowBehaviourPuzzle6::Describe(TypeInfo<ArrowBehaviourPuzzle6>& t) {
    t.Field("hellCreatureAnimator", &ArrowBehaviourPuzzle6::hellCreatureAnimator);
    t.Field("hellCreature", &ArrowBehaviourPuzzle6::hellCreature);
    t.Operation("AttachToHellCreature", &ArrowBehaviourPuzzle6::AttachToHellCreature);
}

void ArrowBehaviourPuzzle6::AttachToHellCreature() {
    GetTransform().SetParent(&hellCreature->GetTransform(), true);
    // Enabled before the trigger is set, so the animator is already on when "Hide" arrives.
    hellCreatureAnimator->SetEnabled(true);
    hellCreatureAnimator->SetTrigger("Hide");
}

}  // namespace lumivar
