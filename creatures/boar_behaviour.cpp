/*
 * Drives the boar through trigger events, physics steps and one timed sequence that share a few
 * flags. Enters and leaves keep a count of player colliders, and Detect, run on entry and again at
 * each step while that count is positive, starts PrepareForAttack. The sequence sets the flags and
 * switches the colliders, while OnPhysicsStep does the moving. chasePlayer covers the attack from
 * warning to rest, charging only its moving part.
 */
#include "creatures/boar_behaviour.h"

#include "creatures/sound_list.h"
#include "player/death_manager.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

void BoarBehaviour::Describe(TypeInfo<BoarBehaviour>& t) {
    t.Field("deathManager", &BoarBehaviour::deathManager);
    t.Field("playerInteractionManager", &BoarBehaviour::playerInteractionManager);
    t.Field("boarAnimator", &BoarBehaviour::boarAnimator);
    t.Field("player", &BoarBehaviour::player);
    t.Field("boarCollider", &BoarBehaviour::boarCollider);
    t.Field("boarTrigger", &BoarBehaviour::boarTrigger);
    t.Field("boarDead", &BoarBehaviour::boarDead);
    t.Custom("boarSounds", &BoarBehaviour::boarSounds, ParseAudioClipList);
    t.Field("boarAudioSource", &BoarBehaviour::boarAudioSource);
    t.Field("chasePlayer", &BoarBehaviour::chasePlayer);
    t.Field("charging", &BoarBehaviour::charging);
    t.Field("rightDirection", &BoarBehaviour::rightDirection);
    t.Operation("LookAtPlayer", &BoarBehaviour::LookAtPlayer);
    t.Operation("PlayDeadSound", &BoarBehaviour::PlayDeadSound);
}

void BoarBehaviour::OnFirstFrame() {
    if (AudioSource* source = GetComponent<AudioSource>()) boarAudioSource = source->SelfRef<AudioSource>();
}

void BoarBehaviour::OnPhysicsStep() {
    // Tested before the move below, so a dead boar takes no further step; the sequence notices
    // boarDead by itself when its wait ends.
    if (charging && boarDead) EndCharge();  // killed mid-charge: it stops where it fell
    if (playersInside > 0) Detect();
    if (!charging) return;
    const float step = kChargeSpeed * GetGame().GetTime().FixedDeltaTime();
    Transform& transform = GetTransform();
    // With a 0.02 s physics step the boar moves 10 * 0.02 = 0.2 units.
    transform.SetPosition(transform.Position() + Vec3(rightDirection ? -step : step, 0.0f, 0.0f));
}

// Presence is counted from enters and leaves rather than read from stay
// events: a character standing still falls asleep in the physics, and a
// sleeping pair reports no stay, yet a berry he picks up there must be
// noticed at the next step.
void BoarBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    ++playersInside;
    if (charging && !boarDead) {
        deathManager->OnDeath();
        return;
    }
    Detect();
}

void BoarBehaviour::OnTriggerLeave(const Collision& other) {
    // The test against zero keeps an unmatched leave from making the count negative.
    if (other.CompareTag("Player") && playersInside > 0) --playersInside;
}

void BoarBehaviour::Detect() {
    // chasePlayer makes the repeated calls from OnPhysicsStep harmless: it stays set until the
    // sequence has finished resting.
    if (chasePlayer || boarDead || !playerInteractionManager->playerHasBerry) return;

    // Facing is settled before the warning and PrepareForAttack does not update it, so the player
    // can use those two seconds to get out of the line.
    LookAtPlayer();
    chasePlayer = true;
    boarTrigger->SetEnabled(false);
    boarAnimator->SetTrigger("RamOn");
    StartSequence("PrepareForAttack", PrepareForAttack());
}

Sequence BoarBehaviour::PrepareForAttack() {
    PlaySound(kAttackSound);
    co_await WaitSeconds{kWarningSeconds};
    if (boarDead) co_return;

    boarAnimator->SetTrigger("Charge");
    charging = true;
    boarCollider->SetEnabled(true);
    PlaySound(kChargeSound);
    co_await WaitSeconds{kChargeSeconds};
    if (boarDead) {
        // May repeat the EndCharge already made by OnPhysicsStep; it only writes fixed values, so
        // a second call changes nothing.
        EndCharge();
        co_return;
    }

    boarAnimator->SetTrigger("Stop");
    EndCharge();
    co_await WaitSeconds{kStopSeconds};
    if (boarDead) co_return;

    chasePlayer = false;
    boarTrigger->SetEnabled(true);
}

void BoarBehaviour::EndCharge() {
    charging = false;
    boarCollider->SetEnabled(false);
}

void BoarBehaviour::LookAtPlayer() {
    // With the boar at x = 8 and the player at x = 5 the difference is 3, so rightDirection is
    // true, the x scale is 3.5 and the charge runs toward negative x.
    rightDirection = GetTransform().Position().x - player->GetTransform().Position().x > 0.0f;
    const float facing = rightDirection ? kScale : -kScale;
    GetTransform().SetLocalScale(Vec3(facing, kScale, kScale));
}

void BoarBehaviour::PlayDeadSound() { PlaySound(kDeathSound); }

void BoarBehaviour::PlaySound(size_t index) {
    PlayListedSound(*this, *boarAudioSource, boarSounds, index, "boarSounds");
}

}  // namespace lumivar
