/*
 * Registers StopGirl by name for an animation event and passes the call on to the small girl's
 * animator.
 */
#include "levels/level1/village_peasants_trigger.h"

namespace lumivar {

void VillagePeasantsTrigger::Describe(TypeInfo<VillagePeasantsTrigger>& t) {
    t.Field("smallGirlAnimator", &VillagePeasantsTrigger::smallGirlAnimator);
    t.Operation("StopGirl", &VillagePeasantsTrigger::StopGirl);
}

void VillagePeasantsTrigger::StopGirl() { smallGirlAnimator->SetTrigger("StopAndPoint"); }

}  // namespace lumivar
