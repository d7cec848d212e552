/*
 * Checks the triggers and clip events that steer the camera, fog, blizzard, plants and the opening
 * of Level 2. The tests call the trigger and event methods directly instead of moving bodies or
 * waiting for clips, so they cover the reaction and not the collision or the clip's timing.
 * Delayed effects are bracketed by running the rig to just before and just after the moment. Where
 * a cue works once only, a second entry follows with the state changed, so that a repeat would
 * show.
 */
#include <gtest/gtest.h>

#include "camera_light/blizzard_follow.h"
#include "camera_light/butterfly_follow_player.h"
#include "camera_light/camera_follow.h"
#include "camera_light/camera_fov_puzzle3.h"
#include "camera_light/level2_camera_manager.h"
#include "camera_light/puzzle1_normalise_fov.h"
#include "camera_light/shadow_manager.h"
#include "creatures/hell_plant_manager.h"
#include "props/wagon_controller.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddClipPlayer;
using testing::AddPart;
using testing::GameRig;
using testing::MakeClip;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

struct MainCamera {
    AnimationPlayer* clips;
    CameraFollow* follow;
};

// The tag is set before any component is added, and both components arrive in one batch. The
// follow stays disabled: the tests read the settings a cue writes to it, not the movement they
// cause.
MainCamera AddMainCamera(Game& game, std::initializer_list<const char*> clipNames) {
    SceneObject& camera = game.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    game.BeginBatch();
    AnimationPlayer& clips = camera.AddComponent<AnimationPlayer>();
    // Every clip lasts one second, so a clip started by a cue is over before a two-second delay
    // ends.
    for (const char* name : clipNames) clips.AddClip(MakeClip(name, 1.0f));
    CameraFollow& follow = camera.AddComponent<CameraFollow>();
    follow.SetEnabled(false);
    game.FinishBatch();
    return {&clips, &follow};
}

TEST(Puzzle1NormaliseFOV, TheFirstEntryOfTheCharacterNarrowsTheViewAndTheFollowIsBackToNormalTwoSecondsLater) {
    GameRig game;
    MainCamera camera = AddMainCamera(game, {"Puzzle1IncreaseFOV", "Puzzle1DecreaseFOV"});
    Puzzle1NormaliseFOV& cue = AddPart<Puzzle1NormaliseFOV>(game, "Puzzle1NormaliseFOV");
    // Different from the offset expected below, so the check cannot pass on a value that was there
    // already.
    camera.follow->cameraOffset = Vec3(6.0f, 9.0f, -40.0f);
    RunFrames(game, 1);

    // Something other than the character must neither start the clip nor use up the one entry that
    // counts.
    cue.OnTriggerEnter(Touching("Boar"));
    EXPECT_FALSE(camera.clips->IsPlaying());

    cue.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(camera.clips->IsPlaying("Puzzle1DecreaseFOV"));
    EXPECT_FLOAT_EQ(camera.follow->smoothTime, 1.0f);
    EXPECT_EQ(camera.follow->cameraOffset, Vec3(0.0f, 5.0f, -33.0f));

    RunSeconds(game, 1.0);
    // A value that neither the entry nor the return to normal uses. Ending at 0.3 thus proves that
    // the delayed step ran and overrode it.
    camera.follow->smoothTime = 4.0f;  // another set piece in between
    camera.clips->Play("Puzzle1IncreaseFOV");
    cue.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(camera.clips->IsPlaying("Puzzle1IncreaseFOV")) << "the second entry does nothing";
    // Together with the second before it this makes 2.05 s, just past the two-second delay.
    RunSeconds(game, 1.05);
    EXPECT_FLOAT_EQ(camera.follow->smoothTime, 0.3f);
}

TEST(CameraFOVPuzzle3, TheFirstEntryWidensTheViewAndWakesTheMinerTwoSecondsLater) {
    GameRig game;
    AnimationPlayer& camera = AddClipPlayer(game, "Main Camera", "Level 2 Puzzle 3 FOV", 2.0f);
    AnimationController& miner = AddPart<AnimationController>(game, "Miner");
    // Has to start off, because the cue's delayed effect is to switch it on.
    miner.SetEnabled(false);
    CameraFOVPuzzle3& cue = AddPart<CameraFOVPuzzle3>(game, "Miner Cue");
    cue.cameraAnimation = camera.SelfRef<AnimationPlayer>();
    cue.minerAnimator = miner.SelfRef<AnimationController>();
    RunFrames(game, 1);

    cue.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(camera.IsPlaying("Level 2 Puzzle 3 FOV"));
    // Off at 1.95 s and on at 2.05 s pins the delay to within a tenth of a second.
    RunSeconds(game, 1.95);
    EXPECT_FALSE(miner.Enabled());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(miner.Enabled());

    // Switched off by hand so that a second wake-up would be visible; the 2.5 s below is longer
    // than the delay, so a repeat would have had time to arrive.
    miner.SetEnabled(false);
    cue.OnTriggerEnter(Touching("Player"));
    RunSeconds(game, 2.5);
    EXPECT_FALSE(miner.Enabled()) << "once only";
}

TEST(ShadowManager, EveryEntryOfTheCharacterRestartsTheFade) {
    GameRig game;
    AnimationPlayer& fog = AddClipPlayer(game, "Shadow Fog", "ShadowFadeOut", 2.0f);
    ShadowManager& zone = AddPart<ShadowManager>(game, "Shadow Zone");
    zone.shadowFog = fog.Object().SelfRef();
    RunFrames(game, 1);

    zone.OnTriggerEnter(Touching("Player"));
    RunSeconds(game, 1.0);
    // About one second into the two-second clip. A lower time right after the second entry can
    // only come from a restart, since a clip playing on would not go back.
    const double halfway = fog.Time();
    zone.OnTriggerEnter(Touching("Player"));
    EXPECT_LT(fog.Time(), halfway);
    EXPECT_TRUE(fog.IsPlaying("ShadowFadeOut"));
}

TEST(BlizzardFollow, StaysTwentyUnitsRightOfAndAboveItsSubject) {
    GameRig game;
    SceneObject& fox = game.CreateObject("Fox");
    // Uneven values, one of them negative, tell the axes apart: 3 + 20 = 23, -4 + 20 = 16, and z
    // stays at 2.
    fox.GetTransform().SetPosition(Vec3(3.0f, -4.0f, 2.0f));
    BlizzardFollow& blizzard = AddPart<BlizzardFollow>(game, "Blizzard");
    blizzard.targetToFollow = fox.SelfRef();
    RunFrames(game, 1);
    EXPECT_EQ(blizzard.GetTransform().Position(), Vec3(23.0f, 16.0f, 2.0f));
}

TEST(Level2CameraManager, TheOpeningClipsEventsWakeTheSceneAndTheLastOneLetsTheWagonWait) {
    GameRig game;
    AnimationController& butterflyAnimator = AddPart<AnimationController>(game, "Butterfly");
    AnimationController& playerAnimator = AddPart<AnimationController>(game, "Character");
    // Everything the manager is to wake starts disabled or inactive, so each event has something
    // to change. The butterfly's animator stays on, as its event only sets a trigger.
    playerAnimator.SetEnabled(false);
    AnimationController& chapterText = AddPart<AnimationController>(game, "Chapter Title");
    chapterText.SetEnabled(false);
    SceneObject& eyes = game.CreateObject("Eyes");
    eyes.SetActive(false);
    WagonController& wagon = game.CreateObject("Wagon").AddComponent<WagonController>();
    wagon.SetEnabled(false);
    ButterflyFollowPlayer& follow = AddPart<ButterflyFollowPlayer>(game, "Butterfly Follow");
    follow.SetEnabled(false);

    SceneObject& object = game.CreateObject("Level2CameraManager");
    // The clip player and the manager are added in one batch, with the clip in place before the
    // first frame, when the manager is expected to start it.
    game.BeginBatch();
    AnimationPlayer& opening = object.AddComponent<AnimationPlayer>();
    opening.AddClip(MakeClip("Level 2 Opening", 5.0f));
    Level2CameraManager& manager = object.AddComponent<Level2CameraManager>();
    game.FinishBatch();
    // Wired before the first frame; the events below reach their targets only through these
    // references.
    manager.butterflyAnimator = butterflyAnimator.SelfRef<AnimationController>();
    manager.playerAnimator = playerAnimator.SelfRef<AnimationController>();
    manager.chapterTextAnimator = chapterText.SelfRef<AnimationController>();
    manager.playerEyes = eyes.SelfRef();
    manager.wagonController = wagon.SelfRef<WagonController>();
    manager.butterflyFollowPlayer = follow.SelfRef<ButterflyFollowPlayer>();
    RunFrames(game, 1);
    EXPECT_TRUE(opening.IsPlaying("Level 2 Opening"));

    // From here the events are called by hand in the order of the opening, each followed by a
    // check of its own effect.
    manager.ButterflyFlyOurOfWagon();
    EXPECT_TRUE(butterflyAnimator.IsTriggerSet("Fly Out"));
    manager.EnablePlayerEyes();
    EXPECT_TRUE(eyes.ActiveSelf());
    manager.PlayerGetUp();
    EXPECT_TRUE(playerAnimator.Enabled());
    manager.EnableChapterText();
    EXPECT_TRUE(chapterText.Enabled());
    // Checked just before the last event: none of the earlier ones may let the wagon react to
    // input while the opening still runs.
    EXPECT_FALSE(wagon.detectStartInput);
    manager.EnablePlayerInput();
    EXPECT_TRUE(wagon.detectStartInput);
    EXPECT_TRUE(follow.Enabled());
}

TEST(HellPlantManager, TheCharacterShowsEveryPlantInOrder) {
    GameRig game;
    HellPlantManager& manager = AddPart<HellPlantManager>(game, "Hell Plants");
    std::vector<SceneObject*> plants;
    for (int i = 0; i < 3; ++i) {
        SceneObject& plant = game.CreateObject("Hell Plant " + std::to_string(i));
        plant.AddComponent<HellPlant>();
        plant.SetActive(false);
        // The manager gets references, while the test keeps plain pointers of its own to read the
        // state of each plant.
        manager.hellPlants.push_back(plant.SelfRef());
        plants.push_back(&plant);
    }
    // A fox must leave the plants hidden; only the character's entry counts.
    manager.OnTriggerEnter(Touching("Fox"));
    EXPECT_FALSE(plants[0]->ActiveSelf());
    manager.OnTriggerEnter(Touching("Player"));
    // No frame has run since the entry, so the plants must all be active by the time the call
    // returns.
    for (SceneObject* plant : plants) EXPECT_TRUE(plant->ActiveSelf());
}

}  // namespace
}  // namespace lumivar
