/*
 * Carries out the lock-cutting scene as animation events on the character. BreakLock frees the
 * lock and starts the gate, ThrowPliers lets go of the tool and starts the timed removal, and
 * Puzzle6StandUp later enables the controller that the exit gate's trigger had disabled.
 */
#include "levels/level1/puzzle5_player.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "player/player_controller.h"
#include "shell/required_component.h"

namespace lumivar {

void Puzzle5Player::Describe(TypeInfo<Puzzle5Player>& t) {
    t.Field("chainlock", &Puzzle5Player::chainlock);
    t.Field("pliars", &Puzzle5Player::pliars);
    t.Field("exitGateAnimator", &Puzzle5Player::exitGateAnimator);
    t.Field("gateAudio", &Puzzle5Player::gateAudio);
    t.Custom("pliersThrowSound", &Puzzle5Player::pliersThrowSound, ParseAudioClip);
    t.Operation("PlayerPliersSound", &Puzzle5Player::PlayerPliersSound);
    t.Operation("BreakLock", &Puzzle5Player::BreakLock);
    t.Operation("ThrowPliers", &Puzzle5Player::ThrowPliers);
    t.Operation("Puzzle6StandUp", &Puzzle5Player::Puzzle6StandUp);
}

void Puzzle5Player::PlayerPliersSound() { RequiredComponent<AudioSource>(*pliars).Play(); }

// The lock stays in place until its body turns dynamic here; the gate's animator is off until this
// moment, so enabling it is what sets the gate moving.
void Puzzle5Player::BreakLock() {
    RequiredComponent<RigidBody>(*chainlock).SetBodyType(BodyType::Dynamic);
    RequiredComponent<AudioSource>(*chainlock).Play();
    exitGateAnimator->SetEnabled(true);
    gateAudio->Play();
}

void Puzzle5Player::ThrowPliers() {
    SceneObject& pliers = *pliars;
    pliers.GetTransform().SetParent(nullptr, true);
    RequiredComponent<RigidBody>(pliers).SetBodyType(BodyType::Dynamic);
    RequiredComponent<Collider>(pliers).SetEnabled(true);
    AudioSource& sound = RequiredComponent<AudioSource>(pliers);
    // This replaces the clip that PlayerPliersSound plays from the same source, so that event has
    // to come before the throw to sound its own clip.
    sound.SetClip(pliersThrowSound);
    sound.Play();
    StartSequence("DestroyObjects", DestroyObjects());
}

Sequence Puzzle5Player::DestroyObjects() {
    co_await WaitSeconds{kRemoveSeconds};
    // Each object is looked up again after the wait, and one that is already gone is skipped
    // without holding back the other.
    if (SceneObject* lock = chainlock.Get()) GetGame().Destroy(*lock);
    if (SceneObject* pliers = pliars.Get()) GetGame().Destroy(*pliers);
}

void Puzzle5Player::Puzzle6StandUp() { RequiredComponent<PlayerController>(Object()).SetEnabled(true); }

}  // namespace lumivar
