/*
 * Turns the object each frame by an angle scaled with the elapsed time: speed 2 over 0.02 s gives
 * 4 degrees.
 */
#include "props/speen.h"

#include "platform/core/math.h"

namespace lumivar {

void Speen::Describe(TypeInfo<Speen>& t) { t.Field("speed", &Speen::speed); }

void Speen::OnFrame() {
    Transform& transform = GetTransform();
    const float degrees = speed * GetGame().GetTime().DeltaTime() * kDegreesPerSecond;
    transform.SetLocalRotation(transform.LocalRotation() * QuatFromZDegrees(degrees));
}

}  // namespace lumivar
