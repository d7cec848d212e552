/*
 * Lets three look-and-reach behaviours run while the player overlaps the trigger, and stops them
 * through a timed sequence started when he leaves. The canLook flags and offsets on those
 * behaviours are the only state it touches.
 */
#include "levels/mine/pickaxe_look_trigger.h"

namespace lumivar {

void PickaxeLookTrigger::Describe(TypeInfo<PickaxeLookTrigger>& t) {
    t.Field("neckReachObjectBehaviour", &PickaxeLookTrigger::neckReachObjectBehaviour);
    t.Field("upperHand", &PickaxeLookTrigger::upperHand);
    t.Field("lowerHand", &PickaxeLookTrigger::lowerHand);
}

void PickaxeLookTrigger::OnTriggerStay(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    neckReachObjectBehaviour->canLook = true;
    upperHand->canLook = true;
    lowerHand->canLook = true;
    upperHand->offset = Vec3(5.0f, 0.0f, 0.0f);
    lowerHand->offset = Vec3(0.0f, -10.0f, 0.0f);
}

void PickaxeLookTrigger::OnTriggerLeave(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    StartSequence("CountDisableLooking", CountDisableLooking());
}

// Only canLook is cleared; the offsets stay as last written, and OnTriggerStay writes them again.
Sequence PickaxeLookTrigger::CountDisableLooking() {
    co_await WaitSeconds{kKeepLookingSeconds};
    neckReachObjectBehaviour->canLook = false;
    upperHand->canLook = false;
    lowerHand->canLook = false;
}

}  // namespace lumivar
