/*
 * Hands the character over from his controller to a scripted slide and back. Entering the trigger
 * calls StartSliding and leaving it calls FinishSliding; both can also be called by name. The flag
 * slide links them to OnFrame, which drives the fall only while it is set. OnFirstFrame has to run
 * first, since it fetches the player's components that the other methods use.
 */
#include "props/slope_behaviour.h"

#include "camera_light/camera_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "player/player_controller.h"
#include "shell/required_component.h"

namespace lumivar {

namespace {

// The main camera's follow: the slide frames the way down, the walk after it the usual view.
void FrameCamera(Game& game, const Vec3& offset, float smoothTime) {
    // Looked up on each call, so the change goes to whichever active camera carries the tag at
    // that moment.
    SceneObject* camera = game.FindWithTag("MainCamera");
    if (camera == nullptr) throw MissingReference("no active object tagged \"MainCamera\"");
    CameraFollow& follow = RequiredComponent<CameraFollow>(*camera);
    follow.cameraOffset = offset;
    follow.smoothTime = smoothTime;
}

}  // namespace

void SlopeBehaviour::Describe(TypeInfo<SlopeBehaviour>& t) {
    t.Field("rollingStones", &SlopeBehaviour::rollingStones);
    t.Field("player", &SlopeBehaviour::player);
    t.Field("slideParticle", &SlopeBehaviour::slideParticle);
    t.Field("slide", &SlopeBehaviour::slide);
    t.Operation("StartSliding", &SlopeBehaviour::StartSliding);
    t.Operation("FinishSliding", &SlopeBehaviour::FinishSliding);
}

void SlopeBehaviour::OnFirstFrame() {
    playerController = RequiredComponent<PlayerController>(*player).SelfRef<PlayerController>();
    playerRB2D = RequiredComponent<RigidBody>(*player).SelfRef<RigidBody>();
    playerAnimator = RequiredComponent<AnimationController>(*player).SelfRef<AnimationController>();
    slideParticle->SetActive(false);
    // Overrides a value set in the scene, so the slide begins only through StartSliding.
    slide = false;
}

void SlopeBehaviour::OnFrame() {
    if (slide) playerRB2D->SetVelocity(Vec2(0.0f, -kSlideSpeed));
}

void SlopeBehaviour::OnTriggerEnter(const Collision& other) {
    if (other.CompareTag("Player")) StartSliding();
}

void SlopeBehaviour::OnTriggerLeave(const Collision& other) {
    if (other.CompareTag("Player")) FinishSliding();
}

void SlopeBehaviour::StartSliding() {
    // With the controller off, the character's movement is left to the velocity set in OnFrame.
    playerController->SetEnabled(false);
    playerAnimator->SetTrigger("SlopeStart");
    FrameCamera(GetGame(), Vec3(3.0f, 0.0f, -33.0f), 0.7f);
    RequiredComponent<AudioSource>(Object()).Play();
    slideParticle->SetActive(true);
    slide = true;
    // The stones are never switched back off here, so a second slide finds them already simulated.
    for (const Ref<SceneObject>& stone : rollingStones) RequiredComponent<RigidBody>(*stone).SetSimulated(true);
}

void SlopeBehaviour::FinishSliding() {
    playerController->SetEnabled(true);
    playerAnimator->SetTrigger("SlopeFinish");
    FrameCamera(GetGame(), Vec3(0.0f, 5.0f, -33.0f), 0.3f);
    // The dust settles; its object stays shown.
    RequiredComponent<ParticleSystem>(*slideParticle).Stop();
    // Has to be cleared along with the launch: if it stayed set, the next OnFrame would replace
    // the launch velocity (30, 0) with (0, -35).
    slide = false;
    playerRB2D->SetVelocity(Vec2(kLaunchSpeed, 0.0f));
}

}  // namespace lumivar
