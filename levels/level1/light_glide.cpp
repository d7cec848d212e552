#include "levels/level1/light_glide.h"

#include "platform/core/math.h"

namespace lumivar::LightGlide {

void Step(SceneObject& light, const SceneObject& waypoint, float& t, float timeToReach, float dt) {
    if (timeToReach > 0.0f) {
        t += dt / timeToReach;
    } else {
        t = 1.0f;
    }
    Transform& transform = light.GetTransform();
    transform.SetPosition(Lerp(transform.Position(), waypoint.GetTransform().Position(), Clamp01(t)));
}

}  // namespace lumivar::LightGlide
