/*
 * Grows its object a little each frame until it is large enough to be hidden.
 */
#include "props/shockwave_script.h"

namespace lumivar {

namespace {
constexpr float kGrowthPerFrame = 0.1f;
constexpr float kLastScale = 10.0f;
}  // namespace

void ShockwaveScript::Describe(TypeInfo<ShockwaveScript>&) {}

void ShockwaveScript::OnFrame() {
    Transform& transform = GetTransform();
    const Vec3 scale = transform.LocalScale() + Vec3(kGrowthPerFrame);
    transform.SetLocalScale(scale);
    // From scale 1 this takes about 90 frames, or 1.5 seconds at 60 per second.
    if (scale.x > kLastScale) Object().SetActive(false);
}

}  // namespace lumivar
