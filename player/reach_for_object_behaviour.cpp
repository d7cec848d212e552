/*
 * Bends a hand after the animation has posed it, by blending from the remembered direction
 * currentPos toward a target and writing the result back as the next start. The work is in
 * OnLateFrame, since an earlier change would be overwritten by the animation.
 */
#include "player/reach_for_object_behaviour.h"

#include "platform/core/math.h"
#include "player/point_part.h"

namespace lumivar {

void ReachForObjectBehaviour::Describe(TypeInfo<ReachForObjectBehaviour>& t) {
    t.Field("objectToReach", &ReachForObjectBehaviour::objectToReach);
    t.Field("offset", &ReachForObjectBehaviour::offset);
    t.Field("startReaching", &ReachForObjectBehaviour::startReaching);
    t.Field("currentPos", &ReachForObjectBehaviour::currentPos);
    t.Field("returnPos", &ReachForObjectBehaviour::returnPos);
    // The public name leads to the starter, because the sequence has to go through StartSequence
    // to run.
    t.Operation("ReturnHandToOriginalPos", &ReachForObjectBehaviour::StartReturnHandToOriginalPos);
}

void ReachForObjectBehaviour::OnFirstFrame() { currentPos = GetTransform().Right(); }

void ReachForObjectBehaviour::OnLateFrame() {
    Transform& hand = GetTransform();
    const float dt = GetGame().GetTime().DeltaTime();

    if (startReaching) {
        const Vec3 toObject = objectToReach->GetTransform().Position() - hand.Position() + offset;
        // At 0.02 s a frame the hand covers 0.08 of the remaining way. The clamp stops frames
        // longer than 0.25 s from overshooting.
        PointPartAlong(hand, currentPos + (toObject - currentPos) * Clamp01(kReachRate * dt));
        currentPos = hand.Right();
    }

    if (startReturn) {
        // Must be read before the next line overwrites the animated pose.
        returnPos = hand.Right();
        PointPartAlong(hand, currentPos + (returnPos - currentPos) * Clamp01(kReturnRate * dt));
        currentPos = hand.Right();
    }
}

Sequence ReachForObjectBehaviour::ReturnHandToOriginalPos() {
    startReturn = true;
    co_await WaitSeconds{kReturnSeconds};
    startReturn = false;
}

void ReachForObjectBehaviour::StartReturnHandToOriginalPos() {
    StartSequence("ReturnHandToOriginalPos", ReturnHandToOriginalPos());
}

}  // namespace lumivar
