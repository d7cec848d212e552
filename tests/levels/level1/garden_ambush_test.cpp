#include <gtest/gtest.h>

#include "camera_light/camera_shake.h"
#include "creatures/arrow_behaviour_puzzle6.h"
#include "creatures/girl_shoot_player.h"
#include "levels/level1/puzzle6_behaviour.h"
#include "levels/level1/puzzle6_girl_behaviour.h"
#include "player/player_manager.h"
#include "tests/player/death_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/parts.h"
#include "tests/support/timeline.h"

namespace lumivar {
namespace {

using testing::AddClipPlayer;
using testing::AddDeathRig;
using testing::AddMusicManager;
using testing::AddPart;
using testing::AddSound;
using testing::DeathRig;
using testing::GameRig;
using testing::Ragdolls;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// Used for things that play code has to reveal, so that finding one active later proves it was
// switched on.
SceneObject& AddInactive(Game& game, const char* name) {
    SceneObject& object = game.CreateObject(name);
    object.SetActive(false);
    return object;
}

// The garden: the creature's rise, the girl with her arrow and shooting
// zone, the character and his death manager, the music and the camera.
struct Garden {
    // Holds the character with his controller, animator and body, and the death manager the
    // shooter reports to.
    DeathRig death;
    MusicManager* music;
    AnimationPlayer* camera;
    Puzzle6Behaviour* rise;
    AnimationController* riseAnimator;
    SceneObject* dirt;
    SceneObject* shockwave;
    SceneObject* fallDust;
    SceneObject* splash;
    AnimationController* gardenAnimator;
    SceneObject* girl;
    // Its canShootPlayer flag is the window in which the shooting zone is deadly; it starts true
    // and goes false when she begins to aim.
    Puzzle6GirlBehaviour* aim;
    AnimationController* girlAnimator;
    SceneObject* arrow;
    AnimationController* arrowAnimator;
    SceneObject* creature;
    AnimationController* creatureAnimator;
    SceneObject* shootZone;
    GirlShootPlayer* shooter;
};

// Wires the garden in dependency order: the character and death manager come first because the
// rise and the shooter refer to them, and the girl's references are filled in once the arrow, the
// zone and the sounds exist. The pointers in the result belong to the game.
Garden AddGarden(GameRig& game) {
    Garden g{};
    g.death = AddDeathRig(game);
    SceneObject& character = *g.death.character.character;
    game.BeginBatch();
    // The manager moves the character through this body, so it is pointed at the one the death rig
    // already made.
    character.AddComponent<PlayerManager>().rb2d = g.death.character.body->SelfRef<RigidBody>();
    game.FinishBatch();
    g.music = &AddMusicManager(game);
    game.BeginBatch();
    g.camera = &AddClipPlayer(game, "Main Camera", "Puzzle6CameraIncreaseFOV");
    g.camera->Object().SetTag("MainCamera");
    g.camera->AddClip(testing::MakeClip("Puzzle6CameraDecreaseFOV", 1.0f));
    CameraShake& shake = g.camera->Object().AddComponent<CameraShake>();

    SceneObject& riseObject = game.CreateObject("Garden Creature Rise");
    g.riseAnimator = &riseObject.AddComponent<AnimationController>();
    // Off from the start, because the rise entry is expected to switch it on and the end of the
    // rise to switch it off again.
    g.riseAnimator->SetEnabled(false);
    riseObject.AddComponent<AudioSource>().SetClip(AudioClip("rise", 10.0));
    g.rise = &riseObject.AddComponent<Puzzle6Behaviour>();
    g.dirt = &AddInactive(game, "Dirt");
    g.shockwave = &AddInactive(game, "Shockwave");
    g.fallDust = &AddInactive(game, "Fall Dust");
    g.splash = &AddInactive(game, "Water Splash");
    g.splash->GetTransform().SetRotation(QuatFromZDegrees(30.0f));
    g.gardenAnimator = &AddPart<AnimationController>(game, "Garden");
    g.gardenAnimator->SetEnabled(false);
    g.rise->player = character.SelfRef();
    g.rise->dirtParticles = g.dirt->SelfRef();
    g.rise->waterSplashPrefab = g.splash->SelfRef();
    g.rise->playerFallParticles = g.fallDust->SelfRef();
    g.rise->shockwave = g.shockwave->SelfRef();
    g.rise->gardenAnimator = g.gardenAnimator->SelfRef<AnimationController>();
    g.rise->cameraShake = shake.SelfRef<CameraShake>();
    g.rise->level1Hit = AddSound(game, "Level1 Hit").SelfRef<AudioSource>();

    g.creature = &game.CreateObject("Hell Creature");
    // The creature's animator also starts off, and the arrow's hit is what should enable it.
    g.creatureAnimator = &g.creature->AddComponent<AnimationController>();
    g.creatureAnimator->SetEnabled(false);
    g.arrow = &game.CreateObject("Arrow");
    ArrowBehaviourPuzzle6& arrow = g.arrow->AddComponent<ArrowBehaviourPuzzle6>();
    arrow.hellCreature = g.creature->SelfRef();
    arrow.hellCreatureAnimator = g.creatureAnimator->SelfRef<AnimationController>();
    g.arrowAnimator = &AddPart<AnimationController>(game, "Arrow Flight");
    g.shootZone = &AddInactive(game, "Girl Shoot Zone");

    g.girl = &game.CreateObject("Garden Girl");
    g.girlAnimator = &g.girl->AddComponent<AnimationController>();
    g.girl->AddComponent<AudioSource>().SetClip(AudioClip("bow", 1.0));
    g.aim = &g.girl->AddComponent<Puzzle6GirlBehaviour>();
    g.aim->arrow = g.arrow->SelfRef();
    g.aim->shootPlayerTrigger = g.shootZone->SelfRef();
    g.aim->arrowAnimator = g.arrowAnimator->SelfRef<AnimationController>();
    g.aim->creatureMoan = AddSound(game, "Moan").SelfRef<AudioSource>();
    g.aim->creatureImpactSound = AddSound(game, "Impact").SelfRef<AudioSource>();
    g.aim->creatureSoil = AddSound(game, "Soil").SelfRef<AudioSource>();
    // The rise is given the girl only here because she is created after it; it shows her at the
    // end of its sequence.
    g.rise->girl = g.girl->SelfRef();

    g.shooter = &g.shootZone->AddComponent<GirlShootPlayer>();
    g.shooter->girlAnimator = g.girlAnimator->SelfRef<AnimationController>();
    g.shooter->puzzle6GirlBehaviour = g.aim->SelfRef<Puzzle6GirlBehaviour>();
    g.shooter->deathManager = g.death.deathManager->SelfRef<DeathManager>();
    g.shooter->shootSound = AddSound(game, "Shoot").SelfRef<AudioSource>();
    game.FinishBatch();
    // The girl, the arrow and the arrow's animator are still on at this point. They are switched
    // off by their own code during these frames, and the first test depends on that.
    RunFrames(game, 2);
    return g;
}

TEST(GardenAmbush, TheGirlWaitsHiddenWithHerArrowPutAway) {
    GameRig game;
    Garden g = AddGarden(game);
    EXPECT_FALSE(g.girl->ActiveSelf());
    EXPECT_FALSE(g.arrow->ActiveSelf());
    EXPECT_FALSE(g.arrowAnimator->Enabled());
    EXPECT_TRUE(g.aim->canShootPlayer);
}

TEST(GardenAmbush, TheRiseThrowsHimLeftIntoThePuddleAndShowsTheGirl) {
    GameRig game;
    Garden g = AddGarden(game);
    SceneObject& character = *g.death.character.character;
    PlayerManager& manager = *character.GetComponent<PlayerManager>();
    const Ref<AudioSource> melody = g.music->Slot(kLevel1MelodySlot);
    // The melody has to be playing already, or there would be nothing for the landing to pause.
    melody->Play();

    g.rise->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(g.riseAnimator->Enabled());
    EXPECT_TRUE(g.dirt->ActiveSelf());
    EXPECT_TRUE(g.rise->level1Hit->IsPlaying());

    Vec3 splashPoint{0.0f};
    testing::ExpectTimeline(game, {
        {0.1, "the shock wave", [&] {
             return !g.death.character.controller->Enabled() && g.shockwave->ActiveSelf() &&
                    g.death.character.animator->IsTriggerSet("Puzzle6");
         }},
        {0.2, "thrown left", [&] { return manager.playerHitFlyLeft; }},
        {0.8, "the splash", [&] {
             // The search goes by name through all objects, because the splash that appears may be
             // a copy of the template and not g.splash itself.
             for (const auto& object : game.Objects())
                 if (object->Name() == "Water Splash" && object->ActiveSelf()) {
                     // Kept outside the lambda so that the side he was thrown to can be checked
                     // after the timeline has ended.
                     splashPoint = object->GetTransform().Position();
                     return g.fallDust->ActiveSelf() && g.gardenAnimator->Enabled();
                 }
             return false;
         }},
        {1.0, "landed, the melody paused", [&] { return !manager.playerHitFlyLeft && melody->IsPaused(); }},
        {4.0, "the girl", [&] { return g.girl->ActiveSelf() && !g.riseAnimator->Enabled(); }},
    });
    EXPECT_FALSE(g.death.character.controller->Enabled()) << "his stand-up gives control back, not the rise";
    // By four seconds the music has changed over completely: the creature's theme is at full
    // volume and the first four slots are silent.
    EXPECT_FLOAT_EQ(g.music->Slot(kHellCreatureThemeSlot)->Volume(), 1.0f);
    for (int slot : {0, 1, 2, 3}) EXPECT_FLOAT_EQ(g.music->Slot(slot)->Volume(), 0.0f) << slot;
    EXPECT_LT(splashPoint.x, 3.0f) << "to his left";

    // She is hidden by hand and the rise entered again. The first run showed her at 4.0 s, so
    // after 4.5 s a second run would have brought her back.
    g.girl->SetActive(false);
    g.rise->OnTriggerEnter(Touching("Player"));
    RunSeconds(game, 4.5);
    EXPECT_FALSE(g.girl->ActiveSelf()) << "once per scene load";
}

TEST(GardenAmbush, SheAimsForASecondThenShootsTheCreatureAndTheMelodyReturns) {
    GameRig game;
    Garden g = AddGarden(game);
    // The girl hides herself at scene start and normally the rise reveals her; this test skips the
    // rise, so it shows her itself and lets a frame pass before the entry.
    g.girl->SetActive(true);
    RunFrames(game, 1);

    g.aim->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(g.shootZone->ActiveSelf());
    EXPECT_TRUE(g.camera->IsPlaying("Puzzle6CameraIncreaseFOV"));

    float aimAtStart = -1.0f;
    testing::ExpectTimeline(game, {
        {2.0, "she aims and may no longer shoot him", [&] {
             // A negative aimAtStart means not recorded yet, so only the first blend value seen is
             // kept. It must be 0, as the blend may not grow during the two seconds before she
             // aims.
             aimAtStart = aimAtStart < 0.0f ? g.aim->aimVal : aimAtStart;
             return !g.aim->canShootPlayer && g.aim->aim;
         }},
        {3.0, "she stops aiming", [&] { return !g.aim->aim; }},
        {4.0, "she shoots", [&] {
             return g.girlAnimator->IsTriggerSet("Shoot") && g.arrow->ActiveSelf() && g.arrowAnimator->Enabled();
         }},
        {5.5, "the arrow sticks", [&] {
             // The arrow becomes a child of the creature, so it moves along with it from then on.
             return g.arrow->GetTransform().Parent() == &g.creature->GetTransform() && !g.arrowAnimator->Enabled();
         }},
    });
    EXPECT_FLOAT_EQ(aimAtStart, 0.0f) << "the blend does not grow before the aim";
    // She aims from 2.0 s to 3.0 s, so the blend grows by about a half per second; the tolerance
    // covers where the frames happen to fall.
    EXPECT_NEAR(g.aim->aimVal, 0.5f, 0.021f);
    // The animator parameter must match the behaviour's own value, which shows that the blend is
    // passed on and not just counted.
    EXPECT_FLOAT_EQ(g.girlAnimator->GetFloat("Aim"), g.aim->aimVal);
    EXPECT_TRUE(g.creatureAnimator->Enabled());
    EXPECT_TRUE(g.creatureAnimator->IsTriggerSet("Hide"));
    EXPECT_TRUE(g.camera->IsPlaying("Puzzle6CameraDecreaseFOV"));
    EXPECT_TRUE(g.music->Slot(kLevel1MelodySlot)->IsPlaying());
    EXPECT_TRUE(g.aim->creatureMoan->IsPlaying());

    const float aimed = g.aim->aimVal;
    // Five more seconds serve two checks: the blend must stay frozen, and the music fades must
    // reach their final volumes.
    RunSeconds(game, 5.0);
    EXPECT_FLOAT_EQ(g.aim->aimVal, aimed) << "the blend grows only while she aims";
    EXPECT_NEAR(g.music->Slot(kLevel1MelodySlot)->Volume(), 0.56f, 1e-4f);
    EXPECT_NEAR(g.music->Slot(kBackgroundLayerSlot)->Volume(), 0.15f, 1e-4f);
    EXPECT_FLOAT_EQ(g.music->Slot(kHellCreatureThemeSlot)->Volume(), 0.0f);
}

TEST(GirlShootPlayer, InsideTheWindowOneShotKillsHimOnceHoweverOftenHeEnters) {
    GameRig game;
    Garden g = AddGarden(game);
    g.girl->SetActive(true);  // risen, as the zone is only once she stands there
    g.shootZone->SetActive(true);
    RunFrames(game, 1);

    g.shooter->OnTriggerEnter(Touching("Player"));
    RunSeconds(game, 0.1);
    g.shooter->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(g.girlAnimator->IsTriggerSet("Shoot"));
    EXPECT_TRUE(Ragdolls(game, "PlayerRagdollWithArrow").empty()) << "the arrow takes 0.3 s";

    RunSeconds(game, 0.25);
    EXPECT_EQ(Ragdolls(game, "PlayerRagdollWithArrow").size(), 1u);
    g.shooter->OnTriggerEnter(Touching("Player"));
    RunSeconds(game, 0.5);
    EXPECT_EQ(Ragdolls(game, "PlayerRagdollWithArrow").size(), 1u);
    EXPECT_TRUE(g.music->Slot(kLevel1MelodySlot)->IsPlaying());
}

TEST(GirlShootPlayer, AfterTheWindowClosedEnteringIsHarmless) {
    GameRig game;
    Garden g = AddGarden(game);
    g.shootZone->SetActive(true);
    // Stands for the state two seconds into her aim, when she may no longer shoot him.
    g.aim->canShootPlayer = false;
    RunFrames(game, 1);

    g.shooter->OnTriggerEnter(Touching("Player"));
    // Much longer than the 0.3 s an arrow needs, so a late hit would be seen as well.
    RunSeconds(game, 1.0);
    EXPECT_FALSE(g.girlAnimator->IsTriggerSet("Shoot"));
    EXPECT_TRUE(Ragdolls(game, "PlayerRagdollWithArrow").empty());
}

}  // namespace
}  // namespace lumivar
