/*
 * Checks the village's scripted props: a rake, flying pliers, a window that shuts, and the rain
 * with its hatch. The tests build a small game, call the entry, contact or animation-event methods
 * by hand, and run time where an effect is continuous or delayed. Contacts are told apart by tag,
 * and the rain test ends with the ground tagged Rainy, the same tag that makes the pliers splash.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "props/falling_pliers.h"
#include "props/house_close_window.h"
#include "props/pliers_behaviours.h"
#include "props/rake_behaviour.h"
#include "props/village_rain_behaviour.h"
#include "tests/player/death_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddBox;
using testing::AddClipPlayer;
using testing::AddDeathRig;
using testing::AddMusicManager;
using testing::AddPart;
using testing::AddSound;
using testing::GameRig;
using testing::Ragdolls;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

TEST(Rake, EveryEntryReplaysTheSwingAndOnlyItsEventKills) {
    GameRig game;
    testing::DeathRig death = AddDeathRig(game);
    MusicManager& music = AddMusicManager(game, 0.0f);
    game.BeginBatch();
    AnimationPlayer& swing = AddClipPlayer(game, "Rake", "RakeSwing", 2.0f);
    RakeBehaviour& rake = swing.Object().AddComponent<RakeBehaviour>();
    rake.deathManager = death.deathManager->SelfRef<DeathManager>();
    game.FinishBatch();
    RunFrames(game, 1);

    for (int entry = 0; entry < 2; ++entry) {
        // Stopped before each entry, so a playing swing proves that this entry started it and is
        // not left over from the one before.
        swing.Stop();
        rake.OnTriggerEnter(Touching("Player"));
        EXPECT_TRUE(swing.IsPlaying("RakeSwing")) << entry;
    }
    // Two entries have started the swing and a second of it runs, yet there is no ragdoll: the
    // death waits for KillPlayer.
    RunSeconds(game, 1.0);
    EXPECT_TRUE(Ragdolls(game).empty());

    rake.KillPlayer();
    EXPECT_EQ(Ragdolls(game).size(), 1u);
    EXPECT_TRUE(music.Slot(kLevel1MelodySlot)->IsPlaying());
    // The melody plays as soon as the kill happens, but its volume is read only 5.1 s later, when
    // it must be within 0.0001 of 0.56.
    RunSeconds(game, 5.1);
    EXPECT_NEAR(music.Slot(kLevel1MelodySlot)->Volume(), 0.56f, 1e-4f);
}

struct Pliers {
    SceneObject* object;
    RigidBody* body;
    PliersBehaviours* behaviour;
    AudioSource* source;
};

Pliers AddPliers(GameRig& game) {
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Pliers");
    object.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetMass(1.0f);
    // Without gravity, any speed the body gains comes from the behaviour, and a body left alone
    // stays exactly at 0.
    body.SetGravityScale(0.0f);
    object.AddComponent<BoxCollider>().SetSize(Vec2(0.5f, 0.5f));
    AudioSource& source = object.AddComponent<AudioSource>();
    PliersBehaviours& pliers = object.AddComponent<PliersBehaviours>();
    SceneObject& splash = game.CreateObject("Pliers Splash");
    splash.SetActive(false);
    pliers.waterSplash = splash.SelfRef();
    pliers.waterSplashSound = AudioClip("splash", 1.0);
    game.FinishBatch();
    return {&object, &body, &pliers, &source};
}

TEST(Pliers, FlyRightAndSpinUntilTheyTouchRainyGroundWhereTheySplashOnce) {
    GameRig game;
    Pliers p = AddPliers(game);
    RunSeconds(game, 0.2);
    EXPECT_GT(p.body->Velocity().x, 0.0f);
    EXPECT_GT(std::abs(EulerDegrees(p.object->GetTransform().Rotation()).z), 1.0f) << "spinning";

    p.behaviour->OnContactBegin(Touching("Ground"));
    EXPECT_TRUE(p.behaviour->Flying()) << "anything but rainy ground leaves them flying";

    p.behaviour->OnContactBegin(Touching("Rainy"));
    EXPECT_FALSE(p.behaviour->Flying());
    EXPECT_EQ(p.source->Clip().Name(), "splash");
    EXPECT_TRUE(p.source->IsPlaying());
    // A second touch must not restart the splash. IsPlaying would be true either way, so the
    // starts are counted.
    p.behaviour->OnContactBegin(Touching("Rainy"));
    EXPECT_EQ(p.source->StartCount(), 1u);

    // Taken after the splash as the upper bound: over the next 0.2 s the speed may stay or drop
    // but not grow.
    const float speed = p.body->Velocity().x;
    RunSeconds(game, 0.2);
    EXPECT_LE(p.body->Velocity().x, speed) << "no more pushing";
}

TEST(Pliers, HeldKinematicTheyDoNothing) {
    GameRig game;
    Pliers p = AddPliers(game);
    // Done before the first frame runs, so the pliers have had no chance to move; the exact
    // comparisons with zero speed and the identity rotation rely on that.
    p.body->SetBodyType(BodyType::Kinematic);
    RunSeconds(game, 0.2);
    EXPECT_EQ(p.body->Velocity().x, 0.0f);
    EXPECT_EQ(p.object->GetTransform().Rotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(HouseCloseWindow, ShutsOnceWithItsSoundEightTenthsOfASecondLater) {
    GameRig game;
    game.BeginBatch();
    AnimationPlayer& animation = AddClipPlayer(game, "Window", "CloseWindow");
    HouseCloseWindow& window = AddPart<HouseCloseWindow>(game, "Window Trigger");
    window.windowAnimation = animation.SelfRef<AnimationPlayer>();
    window.closeWindowSound = AddSound(game, "Window Sound").SelfRef<AudioSource>();
    game.FinishBatch();
    RunFrames(game, 1);

    window.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(animation.IsPlaying());
    // The two checks fall 0.75 s and 0.85 s after the entry, on either side of the 0.8 s delay of
    // the sound.
    RunSeconds(game, 0.75);
    EXPECT_FALSE(window.closeWindowSound->IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(window.closeWindowSound->IsPlaying());

    // Stopped by hand, so that a second entry would be seen if it played the animation again.
    animation.Stop();
    window.OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST(VillageRain, TheVillageAnimationThundersStartsTheRainAndSoaksTheGround) {
    GameRig game;
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Village Rain");
    AudioSource& rainSound = object.AddComponent<AudioSource>();
    rainSound.SetClip(AudioClip("rain", 60.0));
    VillageRainBehaviour& rain = object.AddComponent<VillageRainBehaviour>();
    rain.thunderAudio = AddSound(game, "Thunder").SelfRef<AudioSource>();
    SceneObject& rain1 = game.CreateObject("Rain 1");
    SceneObject& rain2 = game.CreateObject("Rain 2");
    // Both rain objects start hidden, so finding them active later is the work of StartRaining.
    rain1.SetActive(false);
    rain2.SetActive(false);
    rain.rain1 = rain1.SelfRef();
    rain.rain2 = rain2.SelfRef();
    SceneObject& ground = game.CreateObject("Village Ground");
    ground.SetTag("Ground");
    rain.ground = ground.SelfRef();
    SceneObject& hatch = game.CreateObject("Hatch");
    FallingPliers& falling = hatch.AddComponent<FallingPliers>();
    SceneObject& effect = game.CreateObject("Pliers On The Ground");
    effect.SetActive(false);
    falling.pliersEffect = effect.SelfRef();
    falling.pliersFallSound = AddSound(game, "Pliers Fall").SelfRef<AudioSource>();
    falling.hatchOpenSound = AddSound(game, "Hatch Open").SelfRef<AudioSource>();
    falling.hatchCloseSound = AddSound(game, "Hatch Close").SelfRef<AudioSource>();
    game.FinishBatch();
    RunFrames(game, 1);

    rain.PlayThunderSound();
    EXPECT_TRUE(rain.thunderAudio->IsPlaying());
    rain.StartRaining();
    EXPECT_TRUE(rain1.ActiveSelf() && rain2.ActiveSelf());
    EXPECT_TRUE(rainSound.IsPlaying());
    rain.SetNewFootstepSound();
    EXPECT_EQ(ground.Tag(), "Rainy");

    // The three sounds have separate sources, so a later one does not cut off an earlier one and
    // all can be playing together at the end.
    falling.GirlOpenHatch();
    falling.PliersFallOnGround();
    falling.GirlCloseHatch();
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_TRUE(falling.hatchOpenSound->IsPlaying() && falling.pliersFallSound->IsPlaying() &&
                falling.hatchCloseSound->IsPlaying());
}

}  // namespace
}  // namespace lumivar
