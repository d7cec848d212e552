/*
 * Sends two ravens off when the character enters the trigger, and removes them after a fixed time.
 * RavensFly sets their clips, raises canFly and starts SelfDestruct; OnFrame moves the birds while
 * the flag is up, and SelfDestruct ends the flight by deactivating both ravens and this object.
 */
#include "creatures/raven_group_behaviour.h"

namespace lumivar {

void RavenGroupBehaviour::Describe(TypeInfo<RavenGroupBehaviour>& t) {
    t.Field("raven1", &RavenGroupBehaviour::raven1);
    t.Field("raven2", &RavenGroupBehaviour::raven2);
    t.Custom("flying", &RavenGroupBehaviour::flying, ReadContentFileRef);
    t.Field("ravenGroupSound", &RavenGroupBehaviour::ravenGroupSound);
    t.Field("canFly", &RavenGroupBehaviour::canFly);
    t.Operation("RavensFly", &RavenGroupBehaviour::RavensFly);
}

void RavenGroupBehaviour::OnFirstFrame() {
    // canFly is a described field, so this drops a value the scene may have given it.
    canFly = false;
    if (AudioSource* source = GetComponent<AudioSource>()) ravenGroupSound = source->SelfRef<AudioSource>();
}

void RavenGroupBehaviour::OnTriggerEnter(const Collision& other) {
    if (other.CompareTag("Player")) RavensFly();
}

// The flight clip is made each raven's default here, once; the frames only
// keep it playing, so it runs on instead of restarting every frame.
void RavenGroupBehaviour::RavensFly() {
    SetFlightClip(*raven1);
    SetFlightClip(*raven2);
    canFly = true;
    StartSequence("SelfDestruct", SelfDestruct());
    ravenGroupSound->Play();
    raven1->GetComponent<AudioSource>()->Play();
}

void RavenGroupBehaviour::SetFlightClip(SceneObject& raven) const {
    AnimationPlayer* animation = raven.GetComponent<AnimationPlayer>();
    if (animation == nullptr) throw MissingReference(raven.Name() + " has no legacy animation");
    // With no path given, the raven keeps the clip it already has.
    if (!flying.path.empty()) animation->SetClip(flying);
}

void RavenGroupBehaviour::OnFrame() {
    if (!canFly) return;
    const float dt = GetGame().GetTime().DeltaTime();
    Fly(*raven1, kRaven1Velocity, dt);
    Fly(*raven2, kRaven2Velocity, dt);
}

void RavenGroupBehaviour::Fly(SceneObject& raven, const Vec3& velocity, float dt) {
    if (AnimationPlayer* animation = raven.GetComponent<AnimationPlayer>())
        if (const AnimationClip* clip = animation->Clip()) animation->PlayOrContinue(clip->name);
    Transform& transform = raven.GetTransform();
    // The raven's own rotation turns the step into world space. With dt at 0.02 the first raven
    // moves 0.06 along its y and 0.18 along its z.
    transform.SetPosition(transform.Position() + transform.TransformDirection(velocity * dt));
}

Sequence RavenGroupBehaviour::SelfDestruct() {
    co_await WaitSeconds{0.5};
    raven2->GetComponent<AudioSource>()->Play();
    // Counted from the second cry, so the removal comes 0.5 + 4.0 = 4.5 s after the take-off.
    co_await WaitSeconds{4.0};
    raven1->SetActive(false);
    raven2->SetActive(false);
    Object().SetActive(false);
}

}  // namespace lumivar
