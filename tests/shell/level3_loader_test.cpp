/*
 * Verifies how the Level 3 loader prepares the scene for each saved key. MakeLoader stores the
 * key, builds the objects in their untouched state and creates the loader in the same batch, so
 * the loader acts when that batch finishes. Positions are compared right away, before a frame can
 * move anything; switches and delayed effects are compared after the game has run a little. The
 * second test looks closely at key 1, where the player goes on as the fox.
 */
#include <gtest/gtest.h>

#include <optional>

#include "camera_light/camera_follow.h"
#include "creatures/boss_trigger.h"
#include "creatures/fox_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/physics/hinge_joint.h"
#include "player/player_interaction_manager.h"
#include "props/rope_bridge.h"
#include "shell/level3_checkpoint_behaviour.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"
#include "tests/levels/level3_4/convoy_rig.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddMusicManager;
using testing::AddObject;
using testing::AddPlayer;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// The objects the Level 3 loader switches, as scene 2 has them before any
// key is read, and the loader itself created last, as the scene's batch does.
struct Level3LoaderRig {
    MusicManager* music;
    testing::CharacterRig character;
    SceneObject* fox;
    SceneObject* sword;
    SceneObject* camera;
    HingeJoint* bridgeJoint;
    BoxCollider* leftPlank;
    SceneObject* dust;
    SceneObject* playerCanvas;
    SceneObject* foxCanvas;
    SceneObject* stone;
    SceneObject* title;
    SceneObject* blizzard;
    SceneObject* fog;
    AnimationPlayer* convoy;
    BossTrigger* boss;
    Level3CheckpointBehaviour* loader;
};

// Both x and y depend on the key, so neither a wrong index nor a mixed-up axis can pass: key 3 is
// (300, 5, 0).
Vec3 Level3RespawnPoint(int key) { return Vec3(100.0f * static_cast<float>(key), 2.0f + static_cast<float>(key), 0.0f); }

// An empty key leaves the preference absent, which the loader treats differently from a stored 0.
// The key is written first because the loader reads it when the batch finishes.
Level3LoaderRig MakeLoader(GameRig& game, std::optional<int> key) {
    if (key) game.Prefs().SetInt(save_keys::kLevel3Checkpoint, *key);
    // Value-initialised, so the pointers are null until the lines below fill them in.
    Level3LoaderRig rig{};
    rig.music = &AddMusicManager(game);
    // Switched off beforehand, so the check that this slot's object is active proves the loader
    // turned it on.
    rig.music->Slot(kSequence2Slot)->Object().SetActive(false);
    rig.character = AddCharacter(game);
    rig.convoy = &AddPlayer(game, "Demon Convoy", "Demon Convoy", 20.0f);
    game.BeginBatch();
    // The sword starts inactive as a child of the character, and the inventory is pointed at it
    // below; only keys 3 and 4 are expected to show it.
    rig.sword = &AddObject(game, "Sword", false);
    rig.sword->GetTransform().SetParent(&rig.character.character->GetTransform());
    PlayerInteractionManager& inventory = game.CreateObject("Inventory").AddComponent<PlayerInteractionManager>();
    inventory.playerSword = rig.sword->SelfRef();
    rig.fox = &AddObject(game, "Fox", false);
    FoxController& foxController = rig.fox->AddComponent<FoxController>();
    // The fox begins inactive with its controller and its listener disabled as well. Activating
    // the object alone would therefore not be enough to play as the fox; the loader has to enable
    // both components too.
    foxController.SetEnabled(false);
    rig.fox->AddComponent<RigidBody>();
    rig.fox->AddComponent<AudioListener>().SetEnabled(false);
    SceneObject& ragdoll = AddObject(game, "PlayerRagdoll", false);
    // Unlike the fox's, this listener starts enabled. With key 1 it has to end up disabled, so
    // that the fox's is the one that hears.
    ragdoll.AddComponent<AudioListener>();
    SceneObject& spawnAt = AddObject(game, "Ragdoll Spawn", true);
    spawnAt.GetTransform().SetPosition(Vec3(50.0f, -20.0f, 0.0f));
    rig.camera = &AddObject(game, "Main Camera", true);
    CameraFollow& follow = rig.camera->AddComponent<CameraFollow>();
    SceneObject& bridge = AddObject(game, "Rope Bridge", true);
    // The bridge hangs on an enabled joint and an enabled left plank collider; key 1 has to
    // disable both to show it as already fallen.
    bridge.AddComponent<RigidBody>().SetBodyType(BodyType::Static);
    rig.bridgeJoint = &bridge.AddComponent<HingeJoint>();
    rig.leftPlank = &bridge.AddComponent<BoxCollider>();
    RopeBridge& ropeBridge = bridge.AddComponent<RopeBridge>();
    ropeBridge.bridgeJoint = rig.bridgeJoint->SelfRef<HingeJoint>();
    ropeBridge.mostLeftPlatform = rig.leftPlank->SelfRef<BoxCollider>();
    rig.dust = &AddObject(game, "Dust Trail", false);
    rig.playerCanvas = &AddObject(game, "Controls", true);
    rig.foxCanvas = &AddObject(game, "Fox Canvas", false);
    rig.stone = &AddObject(game, "Rolling Stone", true);
    rig.title = &AddObject(game, "Level Title", false);
    rig.blizzard = &AddObject(game, "Blizzard", false);
    rig.fog = &AddObject(game, "Fog", false);
    rig.boss = &AddObject(game, "Boss Trigger", true).AddComponent<BossTrigger>();

    Level3CheckpointBehaviour& loader = game.CreateObject("Level 3 Checkpoints").AddComponent<Level3CheckpointBehaviour>();
    // The list is filled in key order, so key 1 is found at index 0 and key 5 at index 4.
    for (int point = 1; point <= 5; ++point) {
        SceneObject& respawn = game.CreateObject("Respawn " + std::to_string(point));
        respawn.GetTransform().SetPosition(Level3RespawnPoint(point));
        loader.checkpoints.push_back(respawn.SelfRef());
    }
    loader.mainPlayer = rig.character.character->SelfRef();
    loader.foxPlayer = rig.fox->SelfRef();
    loader.playerRagdoll = ragdoll.SelfRef();
    loader.ragdollSpawnPos = spawnAt.SelfRef();
    loader.cameraFollow = follow.SelfRef<CameraFollow>();
    loader.ropeBridge = ropeBridge.SelfRef<RopeBridge>();
    loader.dustTrailForFox = rig.dust->SelfRef();
    loader.playerCanvas = rig.playerCanvas->SelfRef();
    loader.foxCanvas = rig.foxCanvas->SelfRef();
    loader.rollingStone = rig.stone->SelfRef();
    loader.levelTitleCanvas = rig.title->SelfRef();
    loader.blizzardEffect = rig.blizzard->SelfRef();
    loader.fogEffect = rig.fog->SelfRef();
    loader.playerInteractionManager = inventory.SelfRef<PlayerInteractionManager>();
    loader.playerAnimator = rig.character.animator->SelfRef<AnimationController>();
    loader.playerController = rig.character.controller->SelfRef<PlayerController>();
    loader.demonConvoyAnimation = rig.convoy->SelfRef<AnimationPlayer>();
    loader.bossTrigger = rig.boss->SelfRef<BossTrigger>();
    rig.loader = &loader;
    // The loader runs its creation callback here, with every reference above already set. Anything
    // a test wants the loader to see has to be in place before this point.
    game.FinishBatch();
    return rig;
}

TEST(Level3CheckpointBehaviour, EachKeyPreparesItsRespawnPoint) {
    enum Opening { kNone, kPlayed };
    // An absent key and a key of 0 differ here: 0, 6 and -1 play the opening, while an absent key
    // leaves the controller enabled and the title hidden. Rows are matched by position and consist
    // mostly of bools, so a new field must be added to all of them in the same place.
    const struct {
        std::optional<int> key;
        Opening opening;
        bool fox;
        int point;  // 0: nobody moved
        bool convoy;
        bool sword;
        bool stone;
        bool weather;
    } cases[] = {
        {std::nullopt, kNone, false, 0, false, false, true, false},
        {0, kPlayed, false, 0, false, false, true, false},
        {6, kPlayed, false, 0, false, false, true, false},
        {-1, kPlayed, false, 0, false, false, true, false},
        {1, kNone, true, 1, false, false, true, false},
        {2, kNone, false, 2, true, false, true, true},
        {3, kNone, false, 3, true, true, true, true},
        {4, kNone, false, 4, true, true, false, true},
        {5, kNone, false, 5, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + (c.key ? std::to_string(*c.key) : std::string("absent")));
        GameRig game;
        Level3LoaderRig rig = MakeLoader(game, c.key);
        // Checked before any frame runs, because afterwards physics could move the body and the
        // follow camera could leave the spot it was placed on.
        if (c.point > 0) {
            // Only key 1 continues as the fox; for the other keys it is the human character that
            // has to be moved.
            const SceneObject& played = c.fox ? *rig.fox : *rig.character.character;
            const Vec3 expected = Level3RespawnPoint(c.point);
            EXPECT_EQ(played.GetTransform().Position(), expected);
            // The camera takes x and y from the respawn point but has its own depth: key 2 puts it
            // at (200, 4, -33).
            EXPECT_EQ(rig.camera->GetTransform().Position(), Vec3(expected.x, expected.y, -33.0f));
        }
        // Long enough for the fog's 0.1 s delay, so one set of checks can cover both the immediate
        // and the delayed switches.
        RunSeconds(game, 0.2);

        EXPECT_EQ(rig.title->ActiveSelf(), c.opening == kPlayed);
        EXPECT_EQ(rig.character.animator->IsTriggerSet("Beginning"), c.opening == kPlayed);
        // While the opening plays the player has no control; in all the other rows the controller
        // remains enabled.
        EXPECT_EQ(rig.character.controller->Enabled(), c.opening != kPlayed);
        EXPECT_EQ(rig.fox->ActiveSelf(), c.fox);
        EXPECT_EQ(rig.character.character->ActiveSelf(), !c.fox);
        EXPECT_EQ(rig.convoy->IsPlaying("Demon Convoy"), c.convoy);
        // The sword belongs to keys 3 and 4 alone: at 2 it has not been obtained yet, and at 5 it
        // is put away again.
        EXPECT_EQ(rig.sword->ActiveSelf(), c.sword);
        EXPECT_EQ(rig.stone->ActiveSelf(), c.stone);
        // Blizzard and fog belong to keys 2 to 4, so key 5 has to leave them off, just as the
        // early keys do.
        EXPECT_EQ(rig.blizzard->ActiveSelf(), c.weather);
        EXPECT_EQ(rig.fog->ActiveSelf(), c.weather) << "the fog follows 0.1 s later";
        // This holds in every row, whether or not the key names a respawn point.
        EXPECT_TRUE(rig.music->Slot(kSequence2Slot)->Object().ActiveSelf());
        EXPECT_EQ(rig.boss->triggered, c.key == 5) << "only past the fight is the boss's rise disarmed";
    }
}

TEST(Level3CheckpointBehaviour, TheFoxAfterTheBridgeWithTheBodyBelowAndTheMusicAt44Seconds) {
    GameRig game;
    Level3LoaderRig rig = MakeLoader(game, 1);
    // One frame lets pending work settle; it also counts towards the music's 44 seconds measured
    // at the end.
    RunFrames(game, 1);
    EXPECT_TRUE(rig.fox->GetComponent<FoxController>()->Enabled());
    EXPECT_TRUE(rig.fox->GetComponent<AudioListener>()->Enabled());
    EXPECT_FALSE(rig.bridgeJoint->Enabled());
    EXPECT_FALSE(rig.leftPlank->Enabled());
    EXPECT_TRUE(rig.dust->ActiveSelf());
    EXPECT_FALSE(rig.playerCanvas->ActiveSelf());
    EXPECT_TRUE(rig.foxCanvas->ActiveSelf());
    CameraFollow& follow = *rig.camera->GetComponent<CameraFollow>();
    EXPECT_EQ(follow.target.Get(), rig.fox);
    // The fox has a follow offset of its own, which has to be set together with the target.
    EXPECT_EQ(follow.cameraOffset, Vec3(40.0f, 8.0f, 0.0f));

    SceneObject* body = nullptr;
    // The rig keeps no pointer to the body, so it is looked up by name. The active state is part
    // of the search, so an inactive object of that name is not mistaken for the body that was laid
    // out.
    for (const auto& object : game.Objects())
        if (object->Name() == "PlayerRagdoll" && object->ActiveSelf()) body = object.get();
    ASSERT_NE(body, nullptr) << "the body lies where it fell";
    EXPECT_EQ(body->GetTransform().Position(), Vec3(50.0f, -20.0f, 0.0f));
    EXPECT_FALSE(body->GetComponent<AudioListener>()->Enabled());

    AudioSource& sequence2 = *rig.music->Slot(kSequence2Slot);
    // With the frame run above this reaches about 43.92 s, just short of the start; another 0.2 s
    // gives about 44.12 s, just past it. The two checks thus bracket the delay.
    RunSeconds(game, 43.9);
    EXPECT_FALSE(sequence2.IsPlaying());
    RunSeconds(game, 0.2);
    EXPECT_TRUE(sequence2.IsPlaying());
}

}  // namespace
}  // namespace lumivar
