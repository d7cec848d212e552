#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/core/game.h"

namespace lumivar {

class PlayerController;
class PlayerCrystalWagonController;

// The inventory, one per scene: shows the carried item on the character,
// keeps the flags that puzzles read, and hands the character over to the
// crystal-wagon pushing and back. Carrying the torch is not kept here but in
// the character's LumivarLightManager, which it protects from the dark.
//
// The flags only ever go from false to true (the village gate clears
// `playerHasPliers`); a death reloads the scene and starts them false again.
class PlayerInteractionManager : public Behaviour {
public:
    bool playerHasBerry = false;            // read by the boar
    bool playerHasPliers = false;           // read and cleared by the village exit gate
    bool playerInstalledGenerator = false;  // read by the lift trigger
    bool playerHasBranch = false;           // read by the lava contact
    Ref<SceneObject> player;                // scene-set; the character, whose LumivarLightManager keeps the torch flag
    Ref<SceneObject> playerTorch;           // scene-set, inactive; the carried items on the character
    Ref<SceneObject> playerBerry;
    Ref<SceneObject> playerPliers;
    Ref<SceneObject> playerGenerator;
    Ref<SceneObject> playerBranch;
    Ref<SceneObject> playerSword;
    Ref<SceneObject> generatorPower;        // scene-set, inactive; the installed generator
    Ref<AnimationController> playerAnimator;  // scene-set; the character's
    Ref<SceneObject> crystalWagon;          // scene-set; the two crystal wagons of Level 2
    Ref<SceneObject> crystalWagon2;
    Ref<PlayerCrystalWagonController> crystalWagonController;  // scene-set; the character's wagon pushing
    Ref<PlayerController> playerController;  // scene-set; the character's normal movement
    Ref<AnimationPlayer> crystalWagonAnimation;   // scene-set; the wagons' own clips
    Ref<AnimationPlayer> crystalWagon2Animation;

    static void Describe(TypeInfo<PlayerInteractionManager>& t);

    void OnFirstFrame() override;

    // Also brings back a torch that was knocked out of his hand into the world.
    void PickUpTorch();
    void PickUpBerry();
    void PickUpPliers();
    void PickUpGenerator();
    // Also without the generator picked up: the socket only needs the press.
    void InstallGenerator();
    void PickUpBranch();
    void PickUpSword();
    // He holds a crystal wagon: from its grab until he stands again after its crystal.
    bool PushingAWagon() const;
    // A wagon is taken with his feet on the floor it rolls on, and one at a
    // time: taken in a jump it would keep the jump's height under him, sink
    // into the floor and run under its crystal.
    bool CanTakeAWagon() const;
    void CarryCrystalWagon();
    void ReleaseCrystalWagon();
    void CarrySecondCrystalWagon();
    void ReleaseSecondCrystalWagon();

private:
    // Where the torch is carried, as the scene placed it: the deer's throw
    // lets it fall under physics, and taking it again puts it back here.
    struct CarryPlace {
        Ref<SceneObject> holder;  // empty when the scene gives no torch
        Vec3 localPosition{0.0f};
        Quat localRotation = kIdentityRotation;
        Vec3 localScale{1.0f};
    };

    void ReturnTorchToHand();

    // Wagon pushing takes over from walking; the release animation gives walking back.
    void GrabWagon();
    void ReleaseWagon(SceneObject& wagon);

    CarryPlace torchPlace_;
};

}  // namespace lumivar
