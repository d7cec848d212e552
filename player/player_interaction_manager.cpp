#include "player/player_interaction_manager.h"

#include <cmath>

#include "camera_light/lumivar_light_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/player_controller.h"
#include "player/player_crystal_wagon_controller.h"

namespace lumivar {

void PlayerInteractionManager::Describe(TypeInfo<PlayerInteractionManager>& t) {
    t.Field("playerHasBerry", &PlayerInteractionManager::playerHasBerry);
    t.Field("playerHasPliers", &PlayerInteractionManager::playerHasPliers);
    t.Field("playerInstalledGenerator", &PlayerInteractionManager::playerInstalledGenerator);
    t.Field("playerHasBranch", &PlayerInteractionManager::playerHasBranch);
    t.Field("player", &PlayerInteractionManager::player);
    t.Field("playerTorch", &PlayerInteractionManager::playerTorch);
    t.Field("playerBerry", &PlayerInteractionManager::playerBerry);
    t.Field("playerPliers", &PlayerInteractionManager::playerPliers);
    t.Field("playerGenerator", &PlayerInteractionManager::playerGenerator);
    t.Field("playerBranch", &PlayerInteractionManager::playerBranch);
    t.Field("playerSword", &PlayerInteractionManager::playerSword);
    t.Field("generatorPower", &PlayerInteractionManager::generatorPower);
    t.Field("playerAnimator", &PlayerInteractionManager::playerAnimator);
    t.Field("crystalWagon", &PlayerInteractionManager::crystalWagon);
    t.Field("crystalWagon2", &PlayerInteractionManager::crystalWagon2);
    t.Field("crystalWagonController", &PlayerInteractionManager::crystalWagonController);
    t.Field("playerController", &PlayerInteractionManager::playerController);
    t.Field("crystalWagonAnimation", &PlayerInteractionManager::crystalWagonAnimation);
    t.Field("crystalWagon2Animation", &PlayerInteractionManager::crystalWagon2Animation);
    t.Operation("PickUpTorch", &PlayerInteractionManager::PickUpTorch);
    t.Operation("PickUpBerry", &PlayerInteractionManager::PickUpBerry);
    t.Operation("PickUpPliers", &PlayerInteractionManager::PickUpPliers);
    t.Operation("PickUpGenerator", &PlayerInteractionManager::PickUpGenerator);
    t.Operation("InstallGenerator", &PlayerInteractionManager::InstallGenerator);
    t.Operation("PickUpBranch", &PlayerInteractionManager::PickUpBranch);
    t.Operation("PickUpSword", &PlayerInteractionManager::PickUpSword);
    t.Operation("CarryCrystalWagon", &PlayerInteractionManager::CarryCrystalWagon);
    t.Operation("ReleaseCrystalWagon", &PlayerInteractionManager::ReleaseCrystalWagon);
    t.Operation("CarrySecondCrystalWagon", &PlayerInteractionManager::CarrySecondCrystalWagon);
    t.Operation("ReleaseSecondCrystalWagon", &PlayerInteractionManager::ReleaseSecondCrystalWagon);
}

// Must run before anything detaches the torch, since the parent and local pose read here are what
// ReturnTorchToHand restores. Without a torch or a parent nothing is recorded, and the empty
// holder later makes that method do nothing.
void PlayerInteractionManager::OnFirstFrame() {
    if (!playerTorch) return;
    const Transform& torch = playerTorch->GetTransform();
    if (torch.Parent() == nullptr) return;
    torchPlace_ = {torch.Parent()->Object().SelfRef(), torch.LocalPosition(), torch.LocalRotation(), torch.LocalScale()};
}

void PlayerInteractionManager::ReturnTorchToHand() {
    Transform& torch = playerTorch->GetTransform();
    // A torch still in the hand needs no repair, so an ordinary first pickup goes straight on to
    // showing it.
    if (!torchPlace_.holder || torch.Parent() == &torchPlace_.holder->GetTransform()) return;

    // The parent comes first because the recorded pose is relative to it; writing all three local
    // values afterwards overrides whatever the reparenting left.
    torch.SetParent(&torchPlace_.holder->GetTransform(), false);
    torch.SetLocalPosition(torchPlace_.localPosition);
    torch.SetLocalRotation(torchPlace_.localRotation);
    torch.SetLocalScale(torchPlace_.localScale);
    // The throw started this clip, and if it were still running it could go on moving the torch
    // away from the hand.
    if (AnimationPlayer* flight = playerTorch->GetComponent<AnimationPlayer>()) flight->Stop();
    if (RigidBody* body = playerTorch->GetComponent<RigidBody>()) {
        // The throw made the body dynamic. Kinematic again, it no longer falls, and clearing both
        // velocities removes the motion it gathered in flight.
        body->SetBodyType(BodyType::Kinematic);
        body->SetVelocity(Vec2(0.0f));
        body->SetAngularVelocity(0.0f);
    }
    // The throw gave it a collider to land with; in his hand it would push him.
    if (BoxCollider* landing = playerTorch->GetComponent<BoxCollider>()) landing->SetEnabled(false);
}

void PlayerInteractionManager::PickUpTorch() {
    ReturnTorchToHand();
    playerTorch->SetActive(true);
    // The flag lives on the character's counter, where PlayerManager::PlayerHitByDeer clears it,
    // so taking the torch again has to set it again.
    LumivarLightManager* counter = player->GetComponent<LumivarLightManager>();
    if (counter == nullptr) throw MissingReference("the character has no LumivarLightManager");
    counter->playerHasTorch = true;
}

void PlayerInteractionManager::PickUpBerry() {
    playerBerry->SetActive(true);
    playerHasBerry = true;
}

void PlayerInteractionManager::PickUpPliers() {
    playerPliers->SetActive(true);
    playerHasPliers = true;
}

// Sets no flag: the puzzle state changes at InstallGenerator, which hides the carried generator
// and shows the installed one.
void PlayerInteractionManager::PickUpGenerator() { playerGenerator->SetActive(true); }

void PlayerInteractionManager::InstallGenerator() {
    playerGenerator->SetActive(false);
    generatorPower->SetActive(true);
    playerInstalledGenerator = true;
}

void PlayerInteractionManager::PickUpBranch() {
    playerBranch->SetActive(true);
    playerHasBranch = true;
}

void PlayerInteractionManager::PickUpSword() { playerSword->SetActive(true); }

bool PlayerInteractionManager::PushingAWagon() const { return crystalWagonController->Enabled(); }

bool PlayerInteractionManager::CanTakeAWagon() const {
    constexpr float kStandingSpeed = 0.1f;  // vertical speed below which he stands
    if (PushingAWagon()) return false;
    const PlayerController& walking = *playerController;
    return walking.canJump && std::fabs(walking.rb2d->Velocity().y) < kStandingSpeed;
}

// Both settings are needed on a second grab, because ReleaseWagon cleared canMove and
// EnablePlayerController disabled the controller.
void PlayerInteractionManager::GrabWagon() {
    crystalWagonController->SetEnabled(true);
    crystalWagonController->canMove = true;
}

// Does not parent the wagon itself; that happens in the wagon controller's OnFirstFrame.
void PlayerInteractionManager::CarryCrystalWagon() {
    GrabWagon();
    playerController->SetEnabled(false);
    playerAnimator->SetTrigger("Grab Wagon");
}

void PlayerInteractionManager::CarrySecondCrystalWagon() {
    GrabWagon();
    // The reference is swapped before the attach call, which would otherwise parent the first
    // wagon again.
    crystalWagonController->crystalWagon = crystalWagon2;
    crystalWagonController->AttachSecondWagon();
    playerController->SetEnabled(false);
    playerAnimator->SetTrigger("Grab Wagon");
}

// Begins the hand-back without finishing it: canMove stops further pushes at once, yet
// playerController stays disabled until EnablePlayerController runs, so in between neither
// controller moves him.
void PlayerInteractionManager::ReleaseWagon(SceneObject& wagon) {
    crystalWagonController->canMove = false;
    playerAnimator->SetTrigger("Release Wagon");
    playerAnimator->SetTrigger("Fall After Crystal Wagon");
    wagon.GetTransform().SetParent(nullptr);
}

// The wagon is detached before its clip starts, so it plays on an object that no longer follows
// the character. This one uses the default clip, the second wagon a named one.
void PlayerInteractionManager::ReleaseCrystalWagon() {
    ReleaseWagon(*crystalWagon);
    crystalWagonAnimation->Play();
}

void PlayerInteractionManager::ReleaseSecondCrystalWagon() {
    ReleaseWagon(*crystalWagon2);
    crystalWagon2Animation->Play("Activate Reflective Rays");
}

}  // namespace lumivar
