/*
 * Drives a counter that fades a light and kills the character about five seconds after he leaves a
 * lit zone. Leaving sets the pending flag startDeathSequence, the next frame turns it into the
 * running counter startDeathTrigger, and entering a lit zone again stops the counter and restores
 * lost light under revertDeathSequence. Most tests call OnTriggerLeave and OnTriggerEnter
 * themselves with a made-up Collision, which fixes the frame in which things happen; one moves the
 * character through real colliders. MakeRig has already run a frame when it returns, so frame
 * counts start after it.
 */
#include <gtest/gtest.h>

#include "camera_light/lumivar_light_manager.h"
#include "tests/player/death_rig.h"

namespace lumivar {
namespace {

using testing::AddBox;
using testing::AddDeathRig;
using testing::DeathRig;
using testing::GameRig;
using testing::kFrame;
using testing::Ragdolls;
using testing::RunFrames;
using testing::RunSeconds;

// The character with the darkness counter wired to a light's particles,
// sprite and point light, play started, standing in no zone.
struct CounterRig {
    DeathRig death;
    LumivarLightManager* counter;
    Material* particles;
    SpriteRenderer* sprite;
    PointLight2D* pointLight;
};

// The material, sprite and point light sit on the light object, while the counter sits on the
// character, because it is his contact with the zones that drives it.
CounterRig MakeRig(Game& game) {
    DeathRig death = AddDeathRig(game);
    SceneObject& light = game.CreateObject("LumivarLight");
    game.BeginBatch();
    Material& particles = light.AddComponent<Material>();
    SpriteRenderer& sprite = light.AddComponent<SpriteRenderer>();
    // A tint other than white lets a test see that a fade and restore bring the sprite back to its
    // own colour and not to plain white.
    sprite.color = Color(1.0f, 0.9f, 0.6f, 1.0f);
    PointLight2D& pointLight = light.AddComponent<PointLight2D>();
    LumivarLightManager& counter = death.character.character->AddComponent<LumivarLightManager>();
    counter.lumivarLightParticlesMaterial = particles.SelfRef<Material>();
    counter.lumivarLightSprite = sprite.SelfRef<SpriteRenderer>();
    counter.pointLight = pointLight.SelfRef<PointLight2D>();
    counter.deathManager = death.deathManager->SelfRef<DeathManager>();
    counter.gameHasStarted = true;
    game.FinishBatch();
    RunFrames(game, 1);
    return {death, &counter, &particles, &sprite, &pointLight};
}

// Fills in just the tag, by which the counter tells a lit zone from another trigger. The default
// is the tag of a lit zone.
Collision Zone(std::string_view tag = "LightButterfly") {
    Collision collision;
    collision.tag = tag;
    return collision;
}

// A death is recognised by the ragdoll it leaves behind.
bool Dead(Game& game) { return !Ragdolls(game).empty(); }

TEST(LumivarLightManager, LeavingTheLightKillsOnceFiveSecondsAndAFrameLater) {
    GameRig game;
    CounterRig rig = MakeRig(game);
    EXPECT_EQ(rig.particles->color, Color(255.0f, 255.0f, 255.0f, 1.0f));  // opaque is 255 per channel

    rig.counter->OnTriggerLeave(Zone());
    RunFrames(game, 1);  // the pending frame
    ASSERT_TRUE(rig.counter->startDeathTrigger);

    // 300 frames take t from 0 to 1; the frame after them writes alpha 0.
    RunFrames(game, 300);
    EXPECT_FALSE(Dead(game));
    EXPECT_GT(rig.particles->color.a, 0.0f);
    EXPECT_EQ(rig.sprite->color.a, rig.particles->color.a);
    // The intensity does not follow the alpha. Each of the 300 frames multiplies it by 1 - 0.5 /
    // 60, about 0.9917, which leaves about 0.081.
    EXPECT_NEAR(rig.pointLight->intensity, std::pow(1.0f - 0.5f * static_cast<float>(kFrame), 300.0f), 1e-3f);

    RunFrames(game, 1);
    EXPECT_EQ(rig.particles->color, Color(0.0f));
    EXPECT_EQ(Ragdolls(game).size(), 1u);
    EXPECT_FALSE(rig.counter->startDeathTrigger);

    // The counter cleared its trigger when it fired, so another second must not add a second
    // ragdoll.
    RunFrames(game, 60);
    EXPECT_EQ(Ragdolls(game).size(), 1u);
}

TEST(LumivarLightManager, WhatLeavingTheLightStarts) {
    struct Case {
        const char* what;
        bool torch;
        bool started;
        std::string_view tag;
        bool counts;
    };
    const Case cases[] = {
        {"a lit zone, no torch", false, true, "LightButterfly", true},
        {"a lit zone with the torch", true, true, "LightButterfly", false},
        {"another trigger", false, true, "Light", false},
        {"before play has started", false, false, "LightButterfly", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        CounterRig rig = MakeRig(game);
        rig.counter->playerHasTorch = c.torch;
        rig.counter->gameHasStarted = c.started;
        rig.counter->OnTriggerLeave(Zone(c.tag));
        RunFrames(game, 3);  // pending, the counter's first frame (still opaque), the fade
        EXPECT_EQ(rig.counter->startDeathTrigger, c.counts);
        // Alpha has to drop in exactly the cases that count, so a fade without a running counter
        // fails as well.
        EXPECT_EQ(rig.particles->color.a < 1.0f, c.counts);
    }
}

TEST(LumivarLightManager, CrossingFromOneLitZoneIntoTheNextInOneStepStartsNothing) {
    GameRig game;
    CounterRig rig = MakeRig(game);
    BoxCollider& first = AddBox(game, "Zone A", "LightButterfly", Vec3(3.0f, 1.5f, 0.0f), Vec2(4.0f, 4.0f));
    BoxCollider& second = AddBox(game, "Zone B", "LightButterfly", Vec3(13.0f, 1.5f, 0.0f), Vec2(4.0f, 4.0f));
    first.SetTrigger(true);
    second.SetTrigger(true);
    // Gives the physics time to register the character inside the first zone; without that contact
    // the jump below would produce no leave.
    RunSeconds(game, 0.1);

    // One jump leaves the first zone and enters the second. The enter clears the pending flag that
    // the leave set, so no fade begins.
    rig.death.character.character->GetTransform().SetPosition(Vec3(13.0f, 1.5f, 0.0f));
    RunSeconds(game, 1.0);
    EXPECT_FALSE(rig.counter->startDeathTrigger);
    EXPECT_EQ(rig.particles->color.a, 1.0f);

    // Here he lands in neither zone, so no enter cancels the leave and the counter starts.
    rig.death.character.character->GetTransform().SetPosition(Vec3(30.0f, 1.5f, 0.0f));
    RunSeconds(game, 1.0);
    EXPECT_TRUE(rig.counter->startDeathTrigger);
}

TEST(LumivarLightManager, ReEnteringTheLightRestoresItOverFiveSecondsFromWhereItWas) {
    GameRig game;
    CounterRig rig = MakeRig(game);
    rig.counter->OnTriggerLeave(Zone());
    RunSeconds(game, 3.0);
    const float reached = rig.particles->color.a;
    // Three of the five seconds are gone: 1 - 3 / 5 = 0.4.
    ASSERT_NEAR(reached, 0.4f, 0.01f);

    rig.counter->OnTriggerEnter(Zone());
    EXPECT_FALSE(rig.counter->startDeathTrigger);
    RunSeconds(game, 2.5);
    // Halfway through the restore alpha is 0.4 + 0.6 * 0.5 = 0.7. The way back takes the full five
    // seconds even though only part of the light was lost.
    EXPECT_NEAR(rig.particles->color.a, reached + (1.0f - reached) * 0.5f, 0.01f);
    EXPECT_TRUE(rig.counter->revertDeathSequence);

    RunSeconds(game, 2.6);
    EXPECT_EQ(rig.particles->color, Color(255.0f, 255.0f, 255.0f, 1.0f));
    EXPECT_EQ(rig.sprite->color, Color(1.0f, 0.9f, 0.6f, 1.0f));
    EXPECT_FALSE(rig.counter->revertDeathSequence);
    EXPECT_FALSE(Dead(game));
}

TEST(LumivarLightManager, TakingTheTorchStopsARunningCounterAtTheNextTriggerEntered) {
    GameRig game;
    CounterRig rig = MakeRig(game);
    rig.counter->OnTriggerLeave(Zone());
    RunSeconds(game, 2.0);
    rig.counter->playerHasTorch = true;
    RunSeconds(game, 0.5);
    EXPECT_TRUE(rig.counter->startDeathTrigger);  // the torch alone does not stop it

    // With the torch in hand even an untagged trigger stops the counter and starts the restore.
    // The 8 seconds that follow run well past the moment when death was due.
    rig.counter->OnTriggerEnter(Zone("Untagged"));
    EXPECT_FALSE(rig.counter->startDeathTrigger);
    EXPECT_TRUE(rig.counter->revertDeathSequence);
    RunSeconds(game, 8.0);
    EXPECT_FALSE(Dead(game));
}

TEST(LumivarLightManager, EnteringTheLightWhileOpaqueOnlyClearsThePendingCounter) {
    GameRig game;
    CounterRig rig = MakeRig(game);
    rig.counter->OnTriggerLeave(Zone());
    // No frame has run since the leave, so alpha is still 1 and there is nothing to restore; that
    // is why revertDeathSequence stays false.
    rig.counter->OnTriggerEnter(Zone());
    RunFrames(game, 2);
    EXPECT_FALSE(rig.counter->startDeathSequence);
    EXPECT_FALSE(rig.counter->startDeathTrigger);
    EXPECT_FALSE(rig.counter->revertDeathSequence);
}

TEST(LumivarLightManager, CapturedAlphaDecidesNothingButTheStartingPoint) {
    struct Case {
        float alpha;
        int framesToDeath;  // counted from the counter's first frame
    };
    // From alpha 0.5 death still takes 301 frames, because the fraction runs from 0 to 1 whatever
    // the alpha was. From alpha 0 the first write is already zero, so the counter kills in its
    // first frame.
    const Case cases[] = {{0.5f, 301}, {0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        GameRig game;
        CounterRig rig = MakeRig(game);
        rig.particles->color.a = c.alpha;
        rig.counter->OnTriggerLeave(Zone());
        // This is the pending frame, which framesToDeath does not include.
        RunFrames(game, 1);
        RunFrames(game, c.framesToDeath - 1);
        EXPECT_FALSE(Dead(game));
        RunFrames(game, 1);
        EXPECT_TRUE(Dead(game));
    }
}

TEST(LumivarLightManager, TimeScaleZeroFreezesTheCounter) {
    GameRig game;
    CounterRig rig = MakeRig(game);
    rig.counter->OnTriggerLeave(Zone());
    RunSeconds(game, 1.0);
    game.SetTimeScale(0.0f);
    RunFrames(game, 1);  // writes the fraction the last running frame reached
    const Color reached = rig.particles->color;
    const float intensity = rig.pointLight->intensity;

    // Ten seconds is twice the length of the fade, so a counter that ignored the time scale would
    // have killed by now.
    RunSeconds(game, 10.0);
    EXPECT_EQ(rig.particles->color.a, reached.a);
    EXPECT_EQ(rig.pointLight->intensity, intensity);
    EXPECT_FALSE(Dead(game));
}

}  // namespace
}  // namespace lumivar
