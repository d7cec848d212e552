/*
 * Drives the devil's last walk and the ending it sets off. MoveDemon raises a flag that
 * OnPhysicsStep turns into velocity; touching lava clears it, plays the camera and lava clips and
 * starts the wait for the quote. The body and animator must have been fetched by OnFirstFrame
 * first.
 */
#include "creatures/hell_devil.h"

#include "levels/level3_4/game_end_trigger.h"
#include "shell/required_component.h"

namespace lumivar {

void HellDevil::Describe(TypeInfo<HellDevil>& t) {
    t.Field("cameraAnimation", &HellDevil::cameraAnimation);
    t.Field("gameEndTrigger", &HellDevil::gameEndTrigger);
    t.Field("move", &HellDevil::move);
    t.Operation("MoveDemon", &HellDevil::MoveDemon);
}

void HellDevil::OnFirstFrame() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
    if (AnimationController* animator = GetComponent<AnimationController>())
        demonAnimator = animator->SelfRef<AnimationController>();
}

void HellDevil::OnPhysicsStep() {
    // Set again on each step of the walk; the y of 0 also cancels vertical speed.
    if (move) rb2d->SetVelocity(Vec2(-kWalkSpeed, 0.0f));
}

void HellDevil::MoveDemon() {
    move = true;
    demonAnimator->SetBool("Walk", true);
}

void HellDevil::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Lava")) return;
    // Has to be cleared as well as the velocity, or the next physics step would set the walking
    // speed again.
    move = false;
    demonAnimator->SetBool("Walk", false);
    rb2d->SetVelocity(Vec2(0.0f));
    cameraAnimation->Play("Hell Move In");
    StartSequence("FinalTitleDelay", FinalTitleDelay());
    SceneObject* lava = GetGame().FindWithTag("Lava");
    if (lava == nullptr) throw MissingReference("no active object tagged \"Lava\"");
    RequiredComponent<AnimationPlayer>(*lava).Play();
}

Sequence HellDevil::FinalTitleDelay() {
    co_await WaitSeconds{kQuoteDelay};
    gameEndTrigger->DisplayFinalQuote();
}

}  // namespace lumivar
