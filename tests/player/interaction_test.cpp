#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/physics/physics_world.h"
#include "player/interaction_sprite_berry_behaviour.h"
#include "player/interaction_sprite_branch_behaviour.h"
#include "player/interaction_sprite_crystal_wagon2_behaviour.h"
#include "player/interaction_sprite_crystal_wagon_behaviour.h"
#include "player/player_crystal_wagon_controller.h"
#include "player/interaction_sprite_pliers_behaviour.h"
#include "player/interaction_sprite_torch_behaviour.h"
#include "player/torch_pick_up_effect_resolver.h"
#include "shell/save_keys.h"
#include "tests/player/interaction_rig.h"

namespace lumivar {
namespace {

using testing::AddInteractable;
using testing::AddInventoryRig;
using testing::GameRig;
using testing::Interactable;
using testing::InventoryRig;
using testing::MoveTo;
using testing::PressReturn;
using testing::RunFrames;
using testing::RunSeconds;

// The character's wagon pushing, which the inventory reaches by name.

template <typename S>
Interactable AddItem(Game& game, InventoryRig& rig, const char* name, float x) {
    // The item has a different name from its interactable, so a test can check by name that each
    // of the two was removed.
    SceneObject& item = game.CreateObject(std::string(name) + " in the world");
    return AddInteractable<S>(game, name, x, *rig.character.character, [&](S& sprite) {
        sprite.playerInteractionManager = rig.inventory->SelfRef<PlayerInteractionManager>();
        sprite.puzzleItem = item.SelfRef();
    });
}

bool Gone(Game& game, const char* name) { return game.Find(name) == nullptr; }

TEST(InteractionIconManager, TheIconFadesInOverFiveUnitsLeftOfTheRange) {
    struct Case {
        float fromRange;  // the character's x minus the range's
        float opacity;
    };
    // Opacity is (distance + 5) / 5, held at 1 from the centre on: -4.9 gives 0.1 / 5 = 0.02, -2.5
    // gives 0.5, and 4 would give 1.8 but stays at 1.
    const Case cases[] = {{-4.9f, 0.02f}, {-2.5f, 0.5f}, {0.0f, 1.0f}, {4.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromRange);
        GameRig game;
        InventoryRig rig = AddInventoryRig(game);
        Interactable berry = AddItem<InteractionSpriteBerryBehaviour>(game, rig, "Berry", 20.0f);
        RunFrames(game, 1);
        // Before he has been in range the icon is fully transparent. Its colour channels are 255
        // while its opacity runs from 0 to 1, and the fade must leave the channels alone.
        EXPECT_EQ(berry.iconSprite->color, Color(255.0f, 255.0f, 255.0f, 0.0f));

        MoveTo(rig.character, 20.0f + c.fromRange);
        RunFrames(game, 3);
        ASSERT_TRUE(berry.range->playerInRange);
        EXPECT_NEAR(berry.range->iconTransparency, c.opacity, 1e-4f);
        EXPECT_NEAR(berry.iconSprite->color.a, c.opacity, 1e-4f);
        EXPECT_EQ(Vec3(berry.iconSprite->color), Vec3(255.0f));
    }
}

TEST(InteractionIconManager, LeavingMidFadeKeepsTheColourAndHidesTheIconFromTaps) {
    GameRig game;
    InventoryRig rig = AddInventoryRig(game);
    Interactable berry = AddItem<InteractionSpriteBerryBehaviour>(game, rig, "Berry", 20.0f);
    // 2.5 units left of the centre at 20, which is an opacity of 0.5.
    MoveTo(rig.character, 17.5f);
    RunFrames(game, 3);
    EXPECT_TRUE(berry.iconCollider->Enabled());
    EXPECT_TRUE(berry.hint->ActiveSelf());

    MoveTo(rig.character, 0.0f);
    RunFrames(game, 3);
    EXPECT_FALSE(berry.range->playerInRange);
    // The icon keeps half its opacity after he leaves, so it is the disabled collider that stops
    // taps, not the fade.
    EXPECT_FALSE(berry.iconCollider->Enabled());
    EXPECT_FALSE(berry.hint->ActiveSelf());
    EXPECT_NEAR(berry.iconSprite->color.a, 0.5f, 1e-4f);

    MoveTo(rig.character, 19.0f);
    RunFrames(game, 3);
    // The fade follows his position and does not resume from the old 0.5: at 19 he is 1 unit left
    // of the centre, so (5 - 1) / 5 = 0.8.
    EXPECT_NEAR(berry.iconSprite->color.a, 0.8f, 1e-4f);
}

TEST(InteractionIconManager, APausedGameStartsNoCirclePulse) {
    GameRig game;
    InventoryRig rig = AddInventoryRig(game);
    AddItem<InteractionSpriteBerryBehaviour>(game, rig, "Berry", 20.0f);
    MoveTo(rig.character, 20.0f);
    RunFrames(game, 3);
    game.SetTimeScale(0.0f);
    // Counted after the pause begins, so pulses already under way are part of the baseline; 120
    // frames must neither add to them nor let them finish.
    const size_t running = game.Sequences().RunningCount();
    RunFrames(game, 120);
    EXPECT_EQ(game.Sequences().RunningCount(), running);

    game.SetTimeScale(1.0f);
    RunSeconds(game, 2.0);
    // Two seconds have run but only about one second's worth may still be alive, so finished
    // pulses must leave the list and not pile up.
    EXPECT_LE(game.Sequences().RunningCount(), 62u);  // about one second's worth of pulses
}

TEST(InteractionSprites, ATapTakesTheItemOnlyInRange) {
    GameRig game;
    InventoryRig rig = AddInventoryRig(game);
    Interactable berry = AddItem<InteractionSpriteBerryBehaviour>(game, rig, "Berry", 20.0f);
    RunFrames(game, 2);
    const Vec2 iconAt(berry.icon->GetTransform().Position());
    // Out of range the icon's collider is off, so the tap hits nothing. The frame after it would
    // reveal a pick-up that came late.
    EXPECT_EQ(game.Physics().Tap(iconAt), nullptr);
    RunFrames(game, 1);
    EXPECT_FALSE(rig.inventory->playerHasBerry);

    MoveTo(rig.character, 20.0f);
    RunFrames(game, 2);
    // The same point now returns the icon's collider. The pick-up is read one frame after the tap.
    EXPECT_EQ(game.Physics().Tap(iconAt), berry.iconCollider);
    RunFrames(game, 1);
    EXPECT_TRUE(rig.inventory->playerHasBerry);
    EXPECT_TRUE(rig.inventory->playerBerry->ActiveSelf());
    EXPECT_TRUE(Gone(game, "Berry"));
    EXPECT_TRUE(Gone(game, "Berry in the world"));
}

TEST(InteractionSprites, OneReturnActsOnEveryInteractableInRange) {
    GameRig game;
    InventoryRig rig = AddInventoryRig(game);
    AddItem<InteractionSpriteBerryBehaviour>(game, rig, "Berry", 20.0f);
    AddItem<InteractionSpritePliersBehaviour>(game, rig, "Pliers", 22.0f);
    AddItem<InteractionSpritePliersBehaviour>(game, rig, "Far pliers", 60.0f);
    // At x = 0 he is outside all three ranges, so this press must do nothing.
    PressReturn(game);
    EXPECT_FALSE(rig.inventory->playerHasBerry);

    // 21 lies in both near ranges, 15 to 25 for the berry and 17 to 27 for the pliers, while the
    // far one begins at 55. One press must take both items, so the first must not use it up.
    MoveTo(rig.character, 21.0f);
    RunFrames(game, 2);
    PressReturn(game);
    EXPECT_TRUE(rig.inventory->playerHasBerry);
    EXPECT_TRUE(rig.inventory->playerHasPliers);
    EXPECT_TRUE(Gone(game, "Berry"));
    EXPECT_TRUE(Gone(game, "Pliers"));
    EXPECT_FALSE(Gone(game, "Far pliers"));
}

TEST(InteractionSprites, Level2PickUpsRecordTheirCheckpointByTapAndByReturn) {
    struct Case {
        const char* what;
        bool tap;
        int pickUp;  // 0 branch, 1 first wagon, 2 second wagon
        std::vector<std::pair<std::string, int>> writes;  // in order
        bool pushingFirst = false;  // he already holds the first wagon: the second is left be
        bool inTheAir = false;      // he jumps: no wagon is taken until he stands
    };
    const Case cases[] = {
        {"branch by Return", false, 0, {{"UnlockedCheckpoints", 14}, {"Continue", 13}, {"Level 2 Checkpoint", 2}}},
        {"branch by tap", true, 0, {{"UnlockedCheckpoints", 14}, {"Continue", 13}, {"Level 2 Checkpoint", 2}}},
        {"first wagon by tap", true, 1, {{"UnlockedCheckpoints", 15}, {"Continue", 14}, {"Level 2 Checkpoint", 3}}},
        {"second wagon by Return", false, 2, {{"UnlockedCheckpoints", 16}, {"Continue", 15}, {"Level 2 Checkpoint", 4}}},
        {"second wagon while pushing the first", false, 2, {}, true},
        {"first wagon by Return in a jump", false, 1, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        InventoryRig rig = AddInventoryRig(game);
        PlayerCrystalWagonController& pushing = rig.character.character->AddComponent<PlayerCrystalWagonController>();
        pushing.SetEnabled(false);
        SceneObject& firstWagon = game.CreateObject("Crystal wagon");
        SceneObject& secondWagon = game.CreateObject("Crystal wagon 2");
        pushing.crystalWagon = firstWagon.SelfRef();
        pushing.rb2d = rig.character.body->SelfRef<RigidBody>();
        pushing.playerAnimator = rig.character.animator->SelfRef<AnimationController>();
        pushing.wagonDragSound = game.CreateObject("Drag").AddComponent<AudioSource>().SelfRef<AudioSource>();
        rig.inventory->crystalWagonController = pushing.SelfRef<PlayerCrystalWagonController>();
        rig.inventory->crystalWagon2 = secondWagon.SelfRef();
        const Ref<PlayerInteractionManager> inventory = rig.inventory->SelfRef<PlayerInteractionManager>();

        const auto wireWagon = [&](auto& sprite) {
            sprite.playerInteractionManager = inventory;
            sprite.interactionIcon = sprite.Object().SelfRef();
        };
        Interactable taken = [&] {
            SceneObject& character = *rig.character.character;
            switch (c.pickUp) {
                case 0: return AddItem<InteractionSpriteBranchBehaviour>(game, rig, "Branch", 20.0f);
                case 1: return AddInteractable<InteractionSpriteCrystalWagonBehaviour>(game, "Wagon", 20.0f, character, wireWagon);
                default: return AddInteractable<InteractionSpriteCrystalWagon2Behaviour>(game, "Wagon", 20.0f, character, wireWagon);
            }
        }();
        MoveTo(rig.character, 20.0f);
        rig.character.controller->canJump = !c.inTheAir;  // standing on something, as a contact sets it
        pushing.SetEnabled(c.pushingFirst);
        RunFrames(game, 2);
        const size_t traced = game.TraceText().size();

        if (c.tap) {
            game.Physics().Tap(Vec2(taken.icon->GetTransform().Position()));
            RunFrames(game, 1);
        } else {
            PressReturn(game);
        }

        std::string expected;
        for (const auto& [key, value] : c.writes)
            expected += "\"key\":\"" + key + "\",\"value\":" + std::to_string(value);
        std::string written;
        const std::string trace = game.TraceText().substr(traced);
        for (size_t at = trace.find("\"key\""); at != std::string::npos; at = trace.find("\"key\"", at + 1))
            written += trace.substr(at, trace.find('}', at) - at);
        EXPECT_EQ(written, expected);

        if (c.pushingFirst || c.inTheAir) {
            EXPECT_TRUE(taken.icon->ActiveSelf());
            EXPECT_EQ(pushing.crystalWagon.Get(), &firstWagon);
        } else if (c.pickUp == 0) {
            EXPECT_TRUE(rig.inventory->playerHasBranch);
            EXPECT_FALSE(Gone(game, "Branch")) << "the branch's icon stays";
        } else {
            EXPECT_TRUE(pushing.Enabled());
            EXPECT_TRUE(pushing.canMove);
            EXPECT_FALSE(rig.character.controller->Enabled());
            EXPECT_TRUE(rig.character.animator->IsTriggerSet("Grab Wagon"));
            EXPECT_FALSE(taken.icon->ActiveSelf());
            SceneObject& held = c.pickUp == 2 ? secondWagon : firstWagon;
            RunFrames(game, 1);  // the first wagon is taken hold of before the controller's first frame
            EXPECT_EQ(pushing.crystalWagon.Get(), &held);
            EXPECT_EQ(held.GetTransform().Parent(), &rig.character.character->GetTransform());
        }
    }
}

TEST(PlayerInteractionManager, InstallingTheGeneratorNeedsNoPickUp) {
    GameRig game;
    InventoryRig rig = AddInventoryRig(game);
    // Called with nothing picked up. The power object must appear at once, while the generator he
    // would carry stays hidden.
    rig.inventory->InstallGenerator();
    EXPECT_TRUE(rig.inventory->playerInstalledGenerator);
    EXPECT_TRUE(rig.inventory->generatorPower->ActiveSelf());
    EXPECT_FALSE(rig.inventory->playerGenerator->ActiveSelf());
}

TEST(InteractionSpriteTorchBehaviour, TheHandReachesForHalfASecondThenTheTorchIsCarried) {
    GameRig game;
    InventoryRig rig = AddInventoryRig(game);
    SceneObject& hand = game.CreateObject("Hand", rig.character.character);
    ReachForObjectBehaviour& reach = hand.AddComponent<ReachForObjectBehaviour>();
    SceneObject& torch = game.CreateObject("Torch in the world");
    // Up and to the right of the hand once he stands at 18, so reaching for it must turn the hand
    // upward.
    torch.GetTransform().SetPosition(Vec3(20.0f, 6.0f, 0.0f));
    reach.objectToReach = torch.SelfRef();
    AddInteractable<InteractionSpriteTorchBehaviour>(game, "Torch", 20.0f, *rig.character.character, [&](auto& sprite) {
        sprite.playerInteractionManager = rig.inventory->SelfRef<PlayerInteractionManager>();
        sprite.puzzleItem = torch.SelfRef();
        sprite.reachingHand = hand.SelfRef();
        sprite.reachForObjectBehaviour = reach.SelfRef<ReachForObjectBehaviour>();
    });
    MoveTo(rig.character, 18.0f);
    RunFrames(game, 2);

    PressReturn(game);
    EXPECT_TRUE(reach.startReaching);
    EXPECT_FALSE(rig.counter->playerHasTorch);
    // Together with the frames PressReturn runs, this stays just short of the half second, so the
    // hand is still reaching and the torch is not yet his.
    RunSeconds(game, 0.45);
    // The y part of a unit vector is the sine of its tilt, so 0.3 means a turn of more than about
    // 17 degrees.
    EXPECT_GT(hand.GetTransform().Right().y, 0.3f) << "the hand turned up toward the torch";
    EXPECT_FALSE(Gone(game, "Torch"));

    // This passes the half-second mark. The hand changes from reaching to returning as the torch
    // is handed over and its objects go.
    RunSeconds(game, 0.1);
    EXPECT_FALSE(reach.startReaching);
    EXPECT_TRUE(reach.startReturn);
    EXPECT_TRUE(rig.counter->playerHasTorch);
    EXPECT_TRUE(rig.inventory->playerTorch->ActiveSelf());
    EXPECT_TRUE(Gone(game, "Torch"));
    EXPECT_TRUE(Gone(game, "Torch in the world"));
}

TEST(TorchPickUpEffectResolver, TheFlashEndsInATenthOfASecondAndTheFireSounds) {
    GameRig game;
    SceneObject& flash = game.CreateObject("Flash");
    flash.SetActive(false);
    AudioSource& fire = game.CreateObject("Fire").AddComponent<AudioSource>();
    fire.SetEnabled(false);
    flash.AddComponent<TorchPickUpEffectResolver>().fireAudio = fire.SelfRef<AudioSource>();
    // The flash is inactive here, so its tenth of a second must not begin to run, however long the
    // wait.
    RunSeconds(game, 1.0);
    EXPECT_FALSE(fire.Enabled()) << "nothing before it first shows";

    flash.SetActive(true);
    // Half of the tenth has passed, so the flash is still showing. The next 0.1 brings it to 0.15,
    // past the end.
    RunSeconds(game, 0.05);
    EXPECT_TRUE(flash.ActiveSelf());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(fire.Enabled());
    EXPECT_FALSE(flash.ActiveSelf());
}

}  // namespace
}  // namespace lumivar
