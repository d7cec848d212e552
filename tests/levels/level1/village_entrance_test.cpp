#include <gtest/gtest.h>

#include "levels/level1/village_approach_trigger.h"
#include "levels/level1/village_checkpoint_trigger.h"
#include "levels/level1/village_entrance_trigger.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/parts.h"
#include "tests/support/timeline.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddClipPlayer;
using testing::AddGround;
using testing::AddMusicManager;
using testing::AddPart;
using testing::AddSound;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// Adds a reference to the character to the usual tagged collision, so a handler can reach the one
// who entered and not just read his tag.
Collision Entering(SceneObject& character) {
    Collision c = Touching("Player");
    c.object = character.SelfRef();
    return c;
}

// Holds the clips of both the approach and the entrance, so the two kinds of scene can share it.
// The object carries the MainCamera tag.
AnimationPlayer& AddCameraClips(Game& game) {
    game.BeginBatch();
    AnimationPlayer& camera = AddClipPlayer(game, "Main Camera", "VillageDecreaseFOV");
    camera.Object().SetTag("MainCamera");
    for (const char* clip : {"VillageEntrance", "VillageEntranceReturnToNormal"})
        camera.AddClip(testing::MakeClip(clip, 1.0f));
    game.FinishBatch();
    return camera;
}

// The gates with their entrance trigger, the villagers, the rake and the
// village checkpoint, as the village content wires them.
struct Village {
    // The pointers belong to the game that AddVillage was given, and are valid only as long as it
    // lives.
    CharacterRig character;
    MusicManager* music;
    AnimationPlayer* camera;
    VillageEntranceTrigger* entrance;
    VillageCheckpointTrigger* checkpoint;
    // Shared by two triggers: the entrance enables it to open the gates, and the checkpoint sends
    // it CloseGates.
    AnimationController* gates;
    SceneObject* controls;
    SceneObject* smallGirl;
    SceneObject* hayseed;
    SceneObject* rake;
    SceneObject* peasants;
    SceneObject* rain;
    AnimationController* peasantsAnimator;
    AnimationController* smallGirlAnimator;
    AnimationController* hayseedAnimator;
};

// Creates the people and props before the gate, because the entrance refers to them, and the gate
// before the checkpoint, because the checkpoint refers to the entrance.
Village AddVillage(GameRig& game) {
    AddGround(game);
    Village v{};
    v.character = AddCharacter(game);
    v.music = &AddMusicManager(game);
    v.camera = &AddCameraClips(game);
    game.BeginBatch();
    v.controls = &game.CreateObject("Controls");
    v.smallGirl = &game.CreateObject("Small Girl");
    // The small girl starts hidden and is out only during the scene: she appears at 2.5 s and is
    // gone again at 8.0 s.
    v.smallGirl->SetActive(false);
    v.smallGirlAnimator = &v.smallGirl->AddComponent<AnimationController>();
    v.hayseed = &game.CreateObject("Hayseed");
    v.hayseedAnimator = &v.hayseed->AddComponent<AnimationController>();
    v.rake = &game.CreateObject("Rake");
    // Hidden at first, and revealed either by the end of the gate scene or by the checkpoint,
    // whichever a test runs.
    v.rake->SetActive(false);
    v.peasants = &game.CreateObject("Peasants");
    v.peasantsAnimator = &v.peasants->AddComponent<AnimationController>();
    v.peasantsAnimator->SetEnabled(false);
    v.rain = &game.CreateObject("Rain");
    v.rain->SetActive(false);

    SceneObject& gate = game.CreateObject("Village Gate");
    v.gates = &gate.AddComponent<AnimationController>();
    // The gate object has a sound source of its own; the opening and closing clips go to the
    // separate Gate Audio source, which is the one the tests inspect.
    gate.AddComponent<AudioSource>().SetClip(AudioClip("gate trigger", 30.0));
    VillageEntranceTrigger& entrance = gate.AddComponent<VillageEntranceTrigger>();
    entrance.controlsCanvas = v.controls->SelfRef();
    entrance.smallGirl = v.smallGirl->SelfRef();
    entrance.hayseed = v.hayseed->SelfRef();
    entrance.puzzle4Rake = v.rake->SelfRef();
    entrance.peasantsAnimator = v.peasantsAnimator->SelfRef<AnimationController>();
    entrance.smallGirlAnimator = v.smallGirlAnimator->SelfRef<AnimationController>();
    entrance.hayseedAnimator = v.hayseedAnimator->SelfRef<AnimationController>();
    entrance.gatesOpenAudio = AudioClip("gates open", 2.0);
    entrance.gatesCloseAudio = AudioClip("gates close", 2.0);
    entrance.audioSource = AddPart<AudioSource>(game, "Gate Audio").SelfRef<AudioSource>();
    entrance.level1melody = AddSound(game, "Gate Melody").SelfRef<AudioSource>();
    v.entrance = &entrance;

    VillageCheckpointTrigger& checkpoint = AddPart<VillageCheckpointTrigger>(game, "Village Checkpoint");
    checkpoint.entrancePeasants = v.peasants->SelfRef();
    checkpoint.rain = v.rain->SelfRef();
    checkpoint.puzzle4Rake = v.rake->SelfRef();
    checkpoint.villageEntranceTrigger = entrance.SelfRef<VillageEntranceTrigger>();
    checkpoint.gatesAnimator = v.gates->SelfRef<AnimationController>();
    v.checkpoint = &checkpoint;
    game.FinishBatch();
    // The gates' animator is still on when the wiring ends. It is off after this half second, and
    // the first test asserts that before it begins.
    RunSeconds(game, 0.5);
    return v;
}

TEST(VillageEntrance, EightSecondsWithoutControlAndAHeldControlIsLetGo) {
    GameRig game;
    Village v = AddVillage(game);
    ASSERT_FALSE(v.gates->Enabled()) << "the gates wait shut";
    // The control is held down when the scene begins, and no release ever follows. The entrance
    // has to clear the flag itself, or he would walk on when control returns at eight seconds.
    v.character.controller->PressedMoveRight();
    RunSeconds(game, 0.2);

    v.entrance->OnTriggerEnter(Entering(*v.character.character));
    EXPECT_FALSE(v.character.controller->Enabled());
    EXPECT_FALSE(v.character.controller->movingRight);
    EXPECT_TRUE(v.character.animator->IsTriggerSet("VillageGate"));
    EXPECT_FLOAT_EQ(v.character.animator->GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(v.camera->IsPlaying("VillageEntrance"));
    EXPECT_FALSE(v.controls->ActiveSelf());
    // The entry also starts the level's melody, which this test had not played before.
    EXPECT_TRUE(v.music->Slot(kLevel1MelodySlot)->IsPlaying());

    testing::ExpectTimeline(game, {
        {2.5, "the small girl is out", [&] { return v.smallGirl->ActiveSelf() && v.peasantsAnimator->Enabled(); }},
        {3.5, "she points", [&] { return v.smallGirlAnimator->IsTriggerSet("Point"); }},
        {4.5, "the hayseed sees him", [&] { return v.hayseedAnimator->IsTriggerSet("SeePlayer"); }},
        {6.5, "the camera returns", [&] { return v.camera->IsPlaying("VillageEntranceReturnToNormal"); }},
        {8.0, "control is back and the gates open",
         [&] {
             // Everything that marks the end must hold together: control and the on-screen
             // controls are back, the gates move, the rake is out and both villagers are gone.
             return v.character.controller->Enabled() && v.gates->Enabled() && v.rake->ActiveSelf() &&
                    v.controls->ActiveSelf() && !v.smallGirl->ActiveSelf() && !v.hayseed->ActiveSelf();
         }},
    });
    EXPECT_TRUE(v.character.animator->IsTriggerSet("VillageGateFinish"));
    // One source serves both gate sounds, so the clip's name tells which of them is playing.
    EXPECT_EQ(v.entrance->audioSource->Clip().Name(), "gates open");
    EXPECT_TRUE(v.entrance->audioSource->IsPlaying());

    // Nothing is held any more: he stands until a control is pressed again.
    RunSeconds(game, 0.5);
    EXPECT_FALSE(v.character.controller->movingRight);
    EXPECT_FALSE(v.character.controller->movingLeft);
}

TEST(VillageEntrance, TheVillageCheckpointSetsTheVillageUpAndDisarmsTheGateOnce) {
    GameRig game;
    Village v = AddVillage(game);
    v.gates->SetEnabled(true);  // the entrance's opening leaves them running

    v.checkpoint->OnTriggerEnter(Entering(*v.character.character));
    EXPECT_FALSE(v.peasants->ActiveSelf());
    EXPECT_TRUE(v.rake->ActiveSelf());
    EXPECT_TRUE(v.rain->ActiveSelf());
    EXPECT_TRUE(v.gates->IsTriggerSet("CloseGates"));
    EXPECT_FALSE(v.checkpoint->active);

    // Walking back through the gates does nothing now.
    v.entrance->OnTriggerEnter(Entering(*v.character.character));
    EXPECT_TRUE(v.character.controller->Enabled());
    EXPECT_FALSE(v.character.animator->IsTriggerSet("VillageGate"));

    // A second entry of the checkpoint changes nothing either.
    v.peasants->SetActive(true);
    v.checkpoint->OnTriggerEnter(Entering(*v.character.character));
    EXPECT_TRUE(v.peasants->ActiveSelf());
}

TEST(VillageEntrance, TheGatesClosingAnimationPlaysTheClosingSound) {
    GameRig game;
    Village v = AddVillage(game);
    // Called directly in place of the closing animation, so only the sound is tested here and not
    // the animation's link to it.
    v.entrance->CloseGates();
    EXPECT_EQ(v.entrance->audioSource->Clip().Name(), "gates close");
    EXPECT_TRUE(v.entrance->audioSource->IsPlaying());
}

TEST(VillageApproach, TheFirstEntryFadesTheForestThemeStartsItsSoundAndNarrowsTheCamera) {
    GameRig game;
    MusicManager& music = AddMusicManager(game);
    AnimationPlayer& camera = AddCameraClips(game);
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Village Approach");
    AudioSource& sound = object.AddComponent<AudioSource>();
    sound.SetClip(AudioClip("approach", 30.0));
    // The sound plays as soon as its component is enabled, so it is kept disabled until the entry;
    // enabling it is enough to start it.
    sound.SetPlayOnEnable(true);
    sound.SetEnabled(false);
    VillageApproachTrigger& approach = object.AddComponent<VillageApproachTrigger>();
    game.FinishBatch();
    RunFrames(game, 2);

    approach.OnTriggerEnter(Touching("Boar"));
    // Another creature's touch must not use up the single entry, or the character would later
    // arrive to no effect.
    EXPECT_FALSE(approach.triggered);

    approach.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(camera.IsPlaying("VillageDecreaseFOV"));
    // The fade of the forest theme has to be over by now, since the volume is compared with
    // exactly zero.
    RunSeconds(game, 5.1);
    EXPECT_FLOAT_EQ(music.Slot(kForestThemeSlot)->Volume(), 0.0f);

    // Stopped by hand, so that the camera playing again could only come from the second entry.
    camera.Stop();
    approach.OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(camera.IsPlaying());
}

}  // namespace
}  // namespace lumivar
