/*
 * Sets the position anew each frame from the captured rest position plus a sine of the clock, so
 * errors do not build up.
 */
#include "camera_light/light_butterfly_levitation.h"

#include <cmath>
#include <numbers>

namespace lumivar {

void LightButterflyLevitation::Describe(TypeInfo<LightButterflyLevitation>& t) {
    t.Field("amplitude", &LightButterflyLevitation::amplitude);
    t.Field("frequency", &LightButterflyLevitation::frequency);
}

void LightButterflyLevitation::OnFirstFrame() { posOffset = GetTransform().Position(); }

void LightButterflyLevitation::OnFrame() {
    const double t = GetGame().GetTime().PhysicsTime();
    // With amplitude 0.5 and frequency 1, 0.5 s gives sin(pi/2) = 1 and a rise of 0.5, while 1.5 s
    // gives a drop of 0.5.
    const double bob = std::sin(t * std::numbers::pi * static_cast<double>(frequency)) * static_cast<double>(amplitude);
    tempPos = Vec3(posOffset.x, posOffset.y + static_cast<float>(bob), posOffset.z);
    GetTransform().SetPosition(tempPos);
}

}  // namespace lumivar
