/*
 * Each physics step pushes and turns the pliers while flying_ is set. The first contact tagged
 * "Rainy" clears it for good, so the splash and its sound come once.
 */
#include "props/pliers_behaviours.h"

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "shell/required_component.h"

namespace lumivar {

void PliersBehaviours::Describe(TypeInfo<PliersBehaviours>& t) {
    t.Field("waterSplash", &PliersBehaviours::waterSplash);
    t.Custom("waterSplashSound", &PliersBehaviours::waterSplashSound, ParseAudioClip);
}

void PliersBehaviours::OnFirstFrame() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d_ = body->SelfRef<RigidBody>();
}

void PliersBehaviours::OnPhysicsStep() {
    // A kinematic body only pauses the flight; flying_ stays set and the push begins once the body
    // is released.
    if (!flying_ || rb2d_->IsKinematic()) return;
    rb2d_->AddImpulse(Vec2(kPush, 0.0f));
    Transform& transform = GetTransform();
    // Multiplying on the right turns about the local axis; 36 steps make a full turn.
    transform.SetRotation(transform.Rotation() * QuatFromZDegrees(kSpinDegrees));
}

void PliersBehaviours::OnContactBegin(const Collision& other) {
    if (!other.CompareTag("Rainy") || !flying_) return;
    flying_ = false;
    const SceneObject& splash = *waterSplash;
    // One unit down in the pliers' own axes, so the spot depends on their spin, while the rotation
    // is the template's.
    GetGame().Spawn(splash, GetTransform().TransformPoint(Vec3(0.0f, -1.0f, 0.0f)), splash.GetTransform().Rotation());
    AudioSource& own = RequiredComponent<AudioSource>(Object());
    own.SetClip(waterSplashSound);
    own.Play();
}

}  // namespace lumivar
