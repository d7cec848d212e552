#include <gtest/gtest.h>

#include <optional>

#include "camera_light/butterfly_follow_player.h"
#include "camera_light/camera_follow.h"
#include "camera_light/level2_camera_manager.h"
#include "levels/mine/elevator_behaviour.h"
#include "player/player_death_timer.h"
#include "shell/level2_checkpoint_behaviour.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddPart;
using testing::CharacterRig;
using testing::GameRig;

const Vec3 kStart{-20.0f, 2.0f, 0.0f};

// Gives each key its own place, so a wrong index shows up as a wrong position: key 3 is (30, 1.5,
// 0). None of them equals kStart.
Vec3 RespawnPoint(int key) { return Vec3(10.0f * static_cast<float>(key), 1.5f, 0.0f); }

// Pointers to the objects the loader changes, for the checks afterwards. The game owns them all,
// so a rig is only usable while its GameRig lives.
struct LoaderRig {
    CharacterRig character;
    SceneObject* eyes;
    SceneObject* wagon;
    SceneObject* wagonControls;
    SceneObject* playerControls;
    SceneObject* butterfly;
    AnimationController* butterflyAnimator;
    ButterflyFollowPlayer* butterflyFollow;
    CameraFollow* follow;
    Level2CameraManager* opening;
    PlayerDeathTimer* deathTimer;
    ElevatorBehaviour* lift;
    SceneObject* firstWagon;
    SceneObject* firstWagonRange;
};

// The height at which the lift is placed and the height at which its clip ends; the loader has to
// bring it from one to the other when the ride counts as done.
const float kLiftBottom = -10.0f;
const float kLiftTop = 0.0f;
const Vec3 kFirstWagonStart{30.0f, 0.0f, 0.0f};
const Vec3 kFirstWagonAtCrystal{35.0f, 0.0f, 0.0f};

// Scene 1 as it stands before its loader acts, then the loader created on it
// as the scene's last object, the way the scene file builds it.
LoaderRig LoadLevel2(GameRig& game, size_t respawnPoints = 5) {
    // The character starts as the ride has it: kinematic body, controller and animator disabled.
    // Each of these differs from the state after a skipped ride, so the checks can tell whether
    // the loader acted.
    CharacterRig character = AddCharacter(game, kStart);
    character.body->SetBodyType(BodyType::Kinematic);
    character.controller->SetEnabled(false);
    character.animator->SetEnabled(false);
    // Added inside a batch so that the timer is already disabled when the batch finishes.
    game.BeginBatch();
    PlayerDeathTimer& deathTimer = character.character->AddComponent<PlayerDeathTimer>();
    deathTimer.SetEnabled(false);
    game.FinishBatch();
    SceneObject& eyes = game.CreateObject("Eyes", character.character);
    // Eyes, wagon and player controls start inactive while the wagon controls start active;
    // skipping the ride reverses all four.
    eyes.SetActive(false);
    SceneObject& wagon = game.CreateObject("Wagon");
    wagon.SetActive(false);
    SceneObject& wagonControls = game.CreateObject("Wagon Controls");
    SceneObject& playerControls = game.CreateObject("Player Controls");
    playerControls.SetActive(false);
    SceneObject& butterfly = game.CreateObject("Butterfly");
    game.BeginBatch();
    AnimationController& butterflyAnimator = butterfly.AddComponent<AnimationController>();
    ButterflyFollowPlayer& butterflyFollow = butterfly.AddComponent<ButterflyFollowPlayer>();
    butterflyFollow.SetEnabled(false);
    game.FinishBatch();
    CameraFollow& follow = AddPart<CameraFollow>(game, "Main Camera");
    follow.SetEnabled(false);
    Level2CameraManager& opening = AddPart<Level2CameraManager>(game, "Opening");
    SceneObject& liftObject = game.CreateObject("Lift");
    liftObject.GetTransform().SetPosition(Vec3(40.0f, kLiftBottom, 0.0f));
    game.BeginBatch();
    // The lift's ride is a real clip with one curve on y, from -10 at 0 s to 0 at 6 s. The end
    // height is thus known from the clip, and a test can expect the lift at the top without
    // playing six seconds.
    auto ride = std::make_shared<AnimationClip>();
    ride->name = "Lift Ride";
    ride->length = 6.0f;
    ClipCurve& rise = ride->curves.emplace_back();
    rise.property = "position.y";
    rise.axis = 1;
    rise.keys = {{0.0f, kLiftBottom}, {6.0f, kLiftTop}};
    liftObject.AddComponent<AnimationPlayer>().AddClip(ride);
    ElevatorBehaviour& lift = liftObject.AddComponent<ElevatorBehaviour>();
    game.FinishBatch();
    AnimationPlayer& firstWagon = testing::AddClipPlayer(game, "Crystal Wagon", "Roll Into Crystal");
    firstWagon.GetTransform().SetPosition(kFirstWagonStart);
    // A bare marker: only its position matters, as the place where the wagon must stand once it
    // has been pushed to the crystal.
    SceneObject& firstWagonAtCrystal = game.CreateObject("Crystal Wagon At Crystal");
    firstWagonAtCrystal.GetTransform().SetPosition(kFirstWagonAtCrystal);
    AnimationPlayer& firstCrystal = testing::AddClipPlayer(game, "Crystal 1", "Light Up");
    // Left active, so that the cases for keys 4 and 5 can see it being switched off.
    SceneObject& firstWagonRange = game.CreateObject("Crystal Wagon Range");

    // The loader must be fully wired before its creation callback runs, so the component, its
    // respawn list and all its references are set inside one batch.
    game.BeginBatch();
    SceneObject& loaderObject = game.CreateObject("Level 2 Loader");
    Level2CheckpointBehaviour& loader = loaderObject.AddComponent<Level2CheckpointBehaviour>();
    // Keys count from 1 but the list from 0: the point for key k sits at index k - 1. A smaller
    // respawnPoints leaves the highest keys without an entry.
    for (size_t k = 1; k <= respawnPoints; ++k) {
        SceneObject& point = game.CreateObject("Respawn " + std::to_string(k));
        point.GetTransform().SetPosition(RespawnPoint(static_cast<int>(k)));
        loader.checkpoints.push_back(point.SelfRef());
    }
    loader.player = character.character->SelfRef();
    loader.playerAnimator = character.animator->SelfRef<AnimationController>();
    loader.playerEyes = eyes.SelfRef();
    loader.wagon = wagon.SelfRef();
    loader.wagonControlsUI = wagonControls.SelfRef();
    loader.playerControlsUI = playerControls.SelfRef();
    loader.butterfly = butterfly.SelfRef();
    loader.butterflyAnimator = butterflyAnimator.SelfRef<AnimationController>();
    loader.butterflyFollowPlayer = butterflyFollow.SelfRef<ButterflyFollowPlayer>();
    loader.cameraFollow = follow.SelfRef<CameraFollow>();
    loader.level2CameraManager = opening.SelfRef<Level2CameraManager>();
    loader.playerDeathTimer = deathTimer.SelfRef<PlayerDeathTimer>();
    loader.elevatorBehaviour = lift.SelfRef<ElevatorBehaviour>();
    loader.firstCrystalWagon = firstWagon.SelfRef<AnimationPlayer>();
    loader.firstWagonAtCrystal = firstWagonAtCrystal.SelfRef();
    loader.firstCrystal = firstCrystal.SelfRef<AnimationPlayer>();
    loader.firstWagonInteraction = firstWagonRange.SelfRef();
    game.FinishBatch();  // OnCreate: the loader acts

    // The values are matched to the members of LoaderRig by position. Many share the type
    // SceneObject*, so a swapped pair would still compile; keep both orders the same.
    return {character, &eyes, &wagon, &wagonControls, &playerControls, &butterfly, &butterflyAnimator,
            &butterflyFollow, &follow, &opening, &deathTimer, &lift, &firstWagon.Object(), &firstWagonRange};
}

TEST(Level2CheckpointBehaviour, PutsTheSceneIntoTheStateOfItsLevelKey) {
    struct Case {
        const char* what;
        std::optional<int> key;
        bool skipsRide;
        bool keepsButterfly;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false, true},
        {"0: from the ride", 0, false, true},
        {"1: thrown out of the wagon", 1, true, true},
        {"2: the branch", 2, true, false},
        {"3: the first crystal wagon", 3, true, false},
        {"4: the second crystal wagon", 4, true, false},
        {"5: the top of the lift", 5, true, false},
        {"6 is not a respawn point", 6, false, true},
        {"-1 is not a respawn point", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        if (c.key) game.Prefs().SetInt(save_keys::kLevel2Checkpoint, *c.key);

        LoaderRig rig = LoadLevel2(game);

        SceneObject& character = *rig.character.character;
        const Vec3 expected = c.skipsRide ? RespawnPoint(*c.key) : kStart;
        EXPECT_EQ(character.GetTransform().Position(), expected);
        EXPECT_EQ(rig.follow->GetTransform().Position(), c.skipsRide ? expected : Vec3(0.0f));
        EXPECT_EQ(rig.character.controller->Enabled(), c.skipsRide);
        EXPECT_EQ(rig.character.body->IsDynamic(), c.skipsRide);
        EXPECT_EQ(rig.character.animator->IsTriggerSet("Skip Wagon"), c.skipsRide);
        EXPECT_EQ(rig.opening->Enabled(), !c.skipsRide);
        EXPECT_EQ(rig.eyes->ActiveSelf(), c.skipsRide);
        EXPECT_EQ(rig.wagon->ActiveSelf(), c.skipsRide);
        EXPECT_EQ(rig.playerControls->ActiveSelf(), c.skipsRide);
        EXPECT_EQ(rig.wagonControls->ActiveSelf(), !c.skipsRide);
        EXPECT_EQ(rig.deathTimer->Enabled(), c.skipsRide);
        EXPECT_EQ(rig.butterflyFollow->Enabled(), c.skipsRide);
        EXPECT_EQ(rig.butterfly->ActiveSelf(), c.keepsButterfly);
        // Only the top of the lift finds the lift up there, its ride spent.
        const bool atTop = c.key == 5;
        EXPECT_EQ(rig.lift->GetTransform().Position().y, atTop ? kLiftTop : kLiftBottom);
        EXPECT_EQ(rig.lift->triggered, atTop);
        EXPECT_EQ(rig.lift->generatorActive, atTop);
        // From the second crystal wagon on, the first stands at its crystal, not to be taken again.
        const bool firstWagonPushed = c.key == 4 || c.key == 5;
        EXPECT_EQ(rig.firstWagon->GetTransform().Position(), firstWagonPushed ? kFirstWagonAtCrystal : kFirstWagonStart);
        EXPECT_EQ(rig.firstWagonRange->ActiveSelf(), !firstWagonPushed);
        if (c.skipsRide) {
            EXPECT_EQ(rig.follow->target.Get(), &character);
            EXPECT_EQ(rig.follow->cameraOffset, Vec3(0.0f, 4.0f, -33.0f));
            EXPECT_EQ(rig.butterflyFollow->target.Get(), &character);
            EXPECT_EQ(rig.butterflyFollow->offset, Vec3(-4.0f, 10.0f, 0.0f));
            EXPECT_FLOAT_EQ(rig.butterflyFollow->smoothTime, 0.5f);
            // A butterfly already dead in the lava is gone, and so is its skip.
            EXPECT_EQ(rig.butterflyAnimator->IsTriggerSet("Skip"), c.keepsButterfly);
        }
        EXPECT_EQ(game.Prefs().HasKey(save_keys::kLevel2Checkpoint), c.key.has_value()) << "the loader writes no key";
    }
}

// Key 4 is a valid key, but with three points its index 3 is past the end of the list. The loader
// must log this and leave the positions alone, rather than read beyond the list or give up on the
// rest of its work.
TEST(Level2CheckpointBehaviour, ARespawnListShorterThanTheKeyIsOneSceneFaultAndNothingMoves) {
    GameRig game;
    game.Prefs().SetInt(save_keys::kLevel2Checkpoint, 4);

    LoaderRig rig = LoadLevel2(game, 3);

    EXPECT_EQ(rig.character.character->GetTransform().Position(), kStart);
    // The camera depends on the same missing point, so it too has to remain at the origin.
    EXPECT_EQ(rig.follow->GetTransform().Position(), Vec3(0.0f));
    EXPECT_TRUE(game.Log().Contains("no respawn point 4"));
    EXPECT_TRUE(rig.character.controller->Enabled()) << "the ride is still skipped";
}

}  // namespace
}  // namespace lumivar
