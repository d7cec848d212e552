/*
 * Both shakes run through one coroutine, which moves the local position to a random point around a
 * remembered one each frame and finally puts it back.
 */
#include "camera_light/camera_shake.h"

namespace lumivar {

void CameraShake::Describe(TypeInfo<CameraShake>& t) {
    t.Operation("ShakeNormal", &CameraShake::StartShakeNormal);
    t.Operation("ShakeSuper", &CameraShake::StartShakeSuper);
}

Sequence CameraShake::ShakeNormal() { return Shake(kNormalDuration, kNormalMagnitude); }

Sequence CameraShake::ShakeSuper() { return Shake(kSuperDuration, kSuperMagnitude); }

Sequence CameraShake::Shake(float duration, float magnitude) {
    Transform& own = GetTransform();
    // Every offset is measured from this point rather than from the last one, so the shake cannot
    // wander: magnitude 0.15 keeps x and y within 0.15 of it.
    const Vec3 remembered = own.LocalPosition();
    float elapsed = 0.0f;

    while (elapsed < duration) {
        Random& random = GetGame().GetRandom();
        const float rx = random.Range(-1.0f, 1.0f);
        const float ry = random.Range(-1.0f, 1.0f);
        own.SetLocalPosition(Vec3(remembered.x + rx * magnitude, remembered.y + ry * magnitude, remembered.z));
        // At 60 frames a second the normal shake shows about 30 displaced positions. While the
        // time scale is 0 this adds nothing and the shake goes on.
        elapsed += GetGame().GetTime().DeltaTime();
        co_await NextFrame{};
    }

    own.SetLocalPosition(remembered);
}

void CameraShake::StartShakeNormal() { StartSequence("ShakeNormal", ShakeNormal()); }

void CameraShake::StartShakeSuper() { StartSequence("ShakeSuper", ShakeSuper()); }

}  // namespace lumivar
