/*
 * Plays the fox's entrance in two phases, each switched by a flag. EnableFox activates the fox and
 * sets moveFox; MoveFox runs on physics steps until moveTime is used up and then sets scaleFox;
 * ScaleFox runs on frames until the fox is full size and calls SnapToFox, which hands over the
 * camera and the controls. EnableFox must come first, as it finds the ragdoll that the growth
 * phase reads.
 */
#include "creatures/fox_sequence.h"

#include "creatures/fox_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {
// 2.5 s counted down in float steps of 0.02 can leave a rounding crumb above
// 0; what is left below this is no time, so the walk-in is exactly 125 steps.
constexpr float kMoveTimeCrumb = 1e-5f;
}  // namespace

void FoxSequence::Describe(TypeInfo<FoxSequence>& t) {
    t.Field("fox", &FoxSequence::fox);
    t.Field("foxCanvas", &FoxSequence::foxCanvas);
    t.Field("soulEffect", &FoxSequence::soulEffect);
    t.Field("chargeEffect", &FoxSequence::chargeEffect);
    t.Field("trailEffect", &FoxSequence::trailEffect);
    t.Field("cameraFollow", &FoxSequence::cameraFollow);
    t.Field("moveTime", &FoxSequence::moveTime);
    t.Field("moveFox", &FoxSequence::moveFox);
    t.Field("scaleFox", &FoxSequence::scaleFox);
    t.Operation("EnableFox", &FoxSequence::EnableFox);
    t.Operation("MoveFox", &FoxSequence::MoveFox);
    t.Operation("ScaleFox", &FoxSequence::ScaleFox);
    t.Operation("SnapToFox", &FoxSequence::SnapToFox);
    t.Operation("EnableRagdollSoulTransfer", &FoxSequence::EnableRagdollSoulTransfer);
    t.Operation("EnableFoxChargeEffect", &FoxSequence::EnableFoxChargeEffect);
    t.Operation("FindRagdoll", &FoxSequence::FindRagdoll);
}

void FoxSequence::OnCreate() {
    S(GetGame()) = SelfRef<FoxSequence>();
    if (RigidBody* body = fox->GetComponent<RigidBody>()) foxRB2D = body->SelfRef<RigidBody>();
    if (AnimationController* animator = fox->GetComponent<AnimationController>())
        foxAnimator = animator->SelfRef<AnimationController>();
}

void FoxSequence::OnPhysicsStep() {
    if (moveFox) MoveFox();
}

void FoxSequence::OnFrame() {
    if (scaleFox) ScaleFox();
}

void FoxSequence::EnableFox() {
    fox->SetActive(true);
    if (AudioListener* ears = fox->GetComponent<AudioListener>()) ears->SetEnabled(true);

    moveFox = true;
    foxAnimator->SetTrigger("StartWalk");
    fox->GetTransform().SetLocalScale(Vec3(kWalkInScale));

    FindRagdoll();
    foxCanvas->SetActive(true);
}

void FoxSequence::MoveFox() {
    // At 0.02 s a step, 125 calls walk the fox at 7 units a second, about 17.5 units in all; the
    // next call switches to growing.
    if (moveTime > kMoveTimeCrumb) {
        foxRB2D->SetVelocity(Vec2(kWalkInSpeed, 0.0f));
        moveTime -= GetGame().GetTime().FixedDeltaTime();
        return;
    }
    foxAnimator->SetTrigger("StopWalk");
    moveFox = false;
    scaleFox = true;
}

void FoxSequence::ScaleFox() {
    Transform& foxTransform = fox->GetTransform();
    // Each frame covers a share of what is left: at 0.02 s the share is 0.012, so 0.6 grows to 0.6
    // + 0.4 * 0.012 = 0.6048. The clamp keeps a very long frame from overshooting full size.
    const float fraction = Clamp01(GetGame().GetTime().DeltaTime() * kGrowthRate);
    foxTransform.SetLocalScale(Lerp(foxTransform.LocalScale(), Vec3(1.0f), fraction));

    // Called on each growing frame, so the effects keep to the current positions of the ragdoll
    // and the fox.
    EnableRagdollSoulTransfer();
    EnableFoxChargeEffect();
    trailEffect->SetActive(true);

    // The easing only creeps towards 1, so 0.99 counts as done and the rest is snapped. From 0.6
    // this takes about 6 s.
    if (foxTransform.LocalScale().x > 0.99f) {
        foxTransform.SetLocalScale(Vec3(1.0f));
        scaleFox = false;
        SnapToFox();
    }
}

void FoxSequence::EnableRagdollSoulTransfer() {
    soulEffect->GetTransform().SetPosition(ragdoll->GetTransform().Position());
    soulEffect->SetActive(true);
}

void FoxSequence::EnableFoxChargeEffect() {
    chargeEffect->GetTransform().SetPosition(fox->GetTransform().Position());
    chargeEffect->SetActive(true);
}

void FoxSequence::SnapToFox() {
    cameraFollow->player = fox;
    cameraFollow->target = fox;
    cameraFollow->SetFoxOffset();
    // The controller writes the same scale and velocity as this sequence, so it is enabled only
    // once both phases are over.
    if (FoxController* controller = fox->GetComponent<FoxController>()) controller->SetEnabled(true);
}

void FoxSequence::FindRagdoll() {
    SceneObject* found = GetGame().FindWithTag("Ragdoll");
    // With no tagged object the reference is left empty, and ScaleFox uses it unchecked, so the
    // ragdoll must exist when EnableFox runs.
    ragdoll = found != nullptr ? found->SelfRef() : Ref<SceneObject>();
}

}  // namespace lumivar
