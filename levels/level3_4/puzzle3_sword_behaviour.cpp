/*
 * Hands the character over to the convoy and takes him back from it. RelocatePlayer places him,
 * parents him to relocatePoint and schedules the convoy's start, while carrying_ tells
 * OnPhysicsStep to watch for the moment that parent changes. The overlay and camera operations are
 * separate calls and don't touch this state.
 */
#include "levels/level3_4/puzzle3_sword_behaviour.h"

#include "platform/physics/rigid_body.h"

namespace lumivar {

void Puzzle3SwordBehaviour::Describe(TypeInfo<Puzzle3SwordBehaviour>& t) {
    t.Field("player", &Puzzle3SwordBehaviour::player);
    t.Field("blizzardSnow", &Puzzle3SwordBehaviour::blizzardSnow);
    t.Field("blizzardFog", &Puzzle3SwordBehaviour::blizzardFog);
    t.Field("blizzardCameraFog", &Puzzle3SwordBehaviour::blizzardCameraFog);
    t.Field("foxCanvas", &Puzzle3SwordBehaviour::foxCanvas);
    t.Field("playerCanvas", &Puzzle3SwordBehaviour::playerCanvas);
    t.Field("playerController", &Puzzle3SwordBehaviour::playerController);
    t.Field("relocatePoint", &Puzzle3SwordBehaviour::relocatePoint);
    t.Field("UIPanelAnimation", &Puzzle3SwordBehaviour::UIPanelAnimation);
    t.Field("demonConvoy", &Puzzle3SwordBehaviour::demonConvoy);
    t.Field("playerAnimator", &Puzzle3SwordBehaviour::playerAnimator);
    t.Field("cameraFollow", &Puzzle3SwordBehaviour::cameraFollow);
    t.Operation("RelocatePlayer", &Puzzle3SwordBehaviour::RelocatePlayer);
    t.Operation("DisableUIPanel", &Puzzle3SwordBehaviour::DisableUIPanel);
    t.Operation("AttachCameraToPlayer", &Puzzle3SwordBehaviour::AttachCameraToPlayer);
}

void Puzzle3SwordBehaviour::OnFirstFrame() { blizzardFog->SetActive(false); }

// Looked up afresh on each call and null if the character has no body, so both callers test the
// result.
RigidBody* Puzzle3SwordBehaviour::PlayerBody() const { return player->GetComponent<RigidBody>(); }

void Puzzle3SwordBehaviour::OnPhysicsStep() {
    if (!carrying_) return;
    const Transform* parent = player->GetTransform().Parent();
    // Compares the parent itself, so having no parent and having been moved under another one both
    // count as let go.
    if (parent != nullptr && &parent->Object() == relocatePoint.Get()) return;

    // Let go: he falls from where the convoy left him, not with its speed.
    carrying_ = false;
    if (RigidBody* body = PlayerBody()) {
        body->SetBodyType(BodyType::Dynamic);
        body->SetVelocity(Vec2(0.0f));
    }
}

void Puzzle3SwordBehaviour::RelocatePlayer() {
    player->SetActive(true);
    player->GetTransform().SetPosition(relocatePoint->GetTransform().Position());
    SetUpPlayerForScene();
}

void Puzzle3SwordBehaviour::DisableUIPanel() {
    UIPanelAnimation->Play();
    blizzardSnow->SetActive(true);
    blizzardFog->SetActive(true);
    blizzardCameraFog->SetActive(true);
}

void Puzzle3SwordBehaviour::AttachCameraToPlayer() {
    cameraFollow->target = player;
    cameraFollow->player = player;
    cameraFollow->SetPlayerOffset();
}

void Puzzle3SwordBehaviour::SetUpPlayerForScene() {
    playerController->SetEnabled(false);
    playerAnimator->SetTrigger("Demon");
    // OnPhysicsStep takes this parent as the sign that he is still carried, so it must be set
    // before carrying_ is.
    player->GetTransform().SetParent(&relocatePoint->GetTransform());
    if (RigidBody* body = PlayerBody()) {
        body->SetVelocity(Vec2(0.0f));
        body->SetBodyType(BodyType::Kinematic);
        // Set only when a body was really made kinematic, so the release never acts on a body this
        // method left alone.
        carrying_ = true;
    }
    StartSequence("StartDemonConvoy", StartDemonConvoy());
}

// Until the wait ends the fox's controls stay on screen. The character's controller, disabled in
// SetUpPlayerForScene, is not enabled again here or elsewhere in this class.
Sequence Puzzle3SwordBehaviour::StartDemonConvoy() {
    co_await WaitSeconds{kConvoyStartDelay};
    demonConvoy->Play();
    foxCanvas->SetActive(false);
    playerCanvas->SetActive(true);
}

}  // namespace lumivar
