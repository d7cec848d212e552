/*
 * Moves the object a damped step each frame toward a point carried by its target.
 */
#include "creatures/hell_creature_behaviour.h"

#include "platform/core/math.h"

namespace lumivar {

void HellCreatureBehaviour::Describe(TypeInfo<HellCreatureBehaviour>& t) {
    t.Field("target", &HellCreatureBehaviour::target);
    t.Field("smoothTime", &HellCreatureBehaviour::smoothTime);
    t.Field("offset", &HellCreatureBehaviour::offset);
    t.Field("velocity", &HellCreatureBehaviour::velocity);
}

void HellCreatureBehaviour::OnFrame() {
    // Worked out anew each frame, so the goal turns with the target as well as moving with it.
    const Vec3 goal = target->GetTransform().TransformPoint(offset);
    Transform& own = GetTransform();
    own.SetPosition(SmoothDamp(own.Position(), goal, velocity, smoothTime, GetGame().GetTime().DeltaTime()));
}

}  // namespace lumivar
