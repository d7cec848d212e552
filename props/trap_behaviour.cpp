/*
 * Holds a trap idle until KillPlayer hands it a target, then pushes it toward that target in each
 * physics step. The flag launchTrap joins the methods: KillPlayer raises it, OnPhysicsStep and
 * OnTriggerEnter act only while it is up, and either a touch of the player or the end of KillBoar
 * lowers it.
 */
#include "props/trap_behaviour.h"

#include "creatures/boar_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "player/death_manager.h"

namespace lumivar {

namespace {

AudioSource& OwnSound(const Behaviour& trap) {
    AudioSource* source = trap.GetComponent<AudioSource>();
    if (source == nullptr) throw MissingReference("the trap has no audio source");
    return *source;
}

}  // namespace

void TrapBehaviour::Describe(TypeInfo<TrapBehaviour>& t) {
    t.Field("deathManager", &TrapBehaviour::deathManager);
    t.Field("boarAnimator", &TrapBehaviour::boarAnimator);
    t.Field("boarBehaviour", &TrapBehaviour::boarBehaviour);
    t.Custom("bodyHitSound", &TrapBehaviour::bodyHitSound, ParseAudioClip);
    t.Field("launchTrap", &TrapBehaviour::launchTrap);
}

// Fetched on creation, not before the first frame: the release comes from
// a trigger, which may fire in a physics step before any frame.
void TrapBehaviour::OnCreate() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
}

void TrapBehaviour::KillPlayer(const Ref<SceneObject>& released) {
    // The target is stored before launchTrap goes up, because OnPhysicsStep dereferences it as
    // soon as the flag is set.
    target = released;
    rb2d->SetBodyType(BodyType::Dynamic);
    launchTrap = true;
    OwnSound(*this).Play();
    if (target->CompareTag("Boar")) StartSequence("KillBoar", KillBoar());
}

Sequence TrapBehaviour::KillBoar() {
    boarBehaviour->boarDead = true;
    // The boar already counts as dead during this wait, while its animation, sound and shutdown
    // follow after it.
    co_await WaitSeconds{kBoarKillSeconds};

    boarAnimator->SetTrigger("Death");
    boarBehaviour->PlayDeadSound();
    boarBehaviour->SetEnabled(false);
    launchTrap = false;
    if (Collider* collider = GetComponent<Collider>()) collider->SetEnabled(false);
    AudioSource& sound = OwnSound(*this);
    sound.SetClip(bodyHitSound);
    sound.Play();
}

void TrapBehaviour::OnPhysicsStep() {
    if (!launchTrap) return;
    const Vec3 toTarget = target->GetTransform().Position() - GetTransform().Position();
    // The push shrinks as the gap closes: 4 units away gives an impulse of 2, 1 unit away gives
    // 0.5. Depth is dropped.
    rb2d->AddImpulse(kHomingGain * Vec2(toTarget.x, toTarget.y));
}

void TrapBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || !launchTrap) return;
    deathManager->OnDeath();
    launchTrap = false;
}

}  // namespace lumivar
