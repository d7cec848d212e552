#include "creatures/raven_fly_away.h"

namespace lumivar {

void RavenFlyAway::Describe(TypeInfo<RavenFlyAway>& t) {
    t.Custom("flyingAnimation", &RavenFlyAway::flyingAnimation, ReadContentFileRef);
    t.Field("ravenAnimation", &RavenFlyAway::ravenAnimation);
    t.Field("audioRaven", &RavenFlyAway::audioRaven);
    t.Field("canFly", &RavenFlyAway::canFly);
    t.Operation("FlyAway", &RavenFlyAway::FlyAway);
}

// Fetched on creation rather than before the first frame: the opening may
// send the raven off in the very frame the scene starts.
void RavenFlyAway::OnCreate() {
    if (AnimationPlayer* animation = GetComponent<AnimationPlayer>())
        ravenAnimation = animation->SelfRef<AnimationPlayer>();
    if (AudioSource* source = GetComponent<AudioSource>()) audioRaven = source->SelfRef<AudioSource>();
}

void RavenFlyAway::FlyAway() {
    canFly = true;
    if (!flyingAnimation.path.empty()) ravenAnimation->SetClip(flyingAnimation);
    ravenAnimation->Play();
    audioRaven->Play();
}

void RavenFlyAway::OnFrame() {
    if (!canFly) return;
    Transform& transform = GetTransform();
    const float dt = GetGame().GetTime().DeltaTime();
    transform.SetPosition(transform.Position() + transform.TransformDirection(kVelocity * dt));
}

}  // namespace lumivar
