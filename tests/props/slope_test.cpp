/*
 * Puts a character, a camera, a stone and a dust effect around a slope and takes them through one
 * slide. The trigger handlers are called directly with a made-up collision, so the slope needs no
 * collider; entering starts the slide, leaving ends it, and the frames between show the speed
 * being held. The steps build on each other and have to stay in this order.
 */
#include <gtest/gtest.h>

#include "camera_light/camera_follow.h"
#include "platform/render/particle_system.h"
#include "props/slope_behaviour.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;
using testing::Touching;

TEST(SlopeBehaviour, SlidesStraightDownAndLeavingByAnyRouteLaunchesRight) {
    GameRig game;
    CharacterRig character = AddCharacter(game, Vec3(0.0f, 50.0f, 0.0f));
    game.BeginBatch();
    SceneObject& camera = game.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    CameraFollow& follow = camera.AddComponent<CameraFollow>();
    SceneObject& stone = game.CreateObject("Stone");
    RigidBody& stoneBody = stone.AddComponent<RigidBody>();
    // The stone starts out of the simulation so that the slide can be seen to switch it on.
    stoneBody.SetSimulated(false);
    SceneObject& dust = game.CreateObject("Slide Dust");
    ParticleSystem& particles = dust.AddComponent<ParticleSystem>();
    SceneObject& slopeObject = game.CreateObject("Slope");
    slopeObject.AddComponent<AudioSource>().SetClip(AudioClip("slide", 3.0));
    SlopeBehaviour& slope = slopeObject.AddComponent<SlopeBehaviour>();
    slope.rollingStones = {stone.SelfRef()};
    slope.player = character.character->SelfRef();
    slope.slideParticle = dust.SelfRef();
    game.FinishBatch();
    RunFrames(game, 1);
    EXPECT_FALSE(dust.ActiveSelf()) << "hidden before the first frame";

    slope.OnTriggerEnter(Touching("Fox"));
    EXPECT_FALSE(slope.slide);
    slope.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(slope.slide);
    EXPECT_FALSE(character.controller->Enabled());
    EXPECT_TRUE(character.animator->IsTriggerSet("SlopeStart"));
    EXPECT_EQ(follow.cameraOffset, Vec3(3.0f, 0.0f, -33.0f));
    EXPECT_EQ(follow.smoothTime, 0.7f);
    EXPECT_TRUE(stoneBody.Simulated());
    EXPECT_TRUE(dust.ActiveSelf());
    RunFrames(game, 10);
    EXPECT_EQ(character.body->Velocity().x, 0.0f);
    // Gravity may add a little after the speed is set, which the 0.2 allows for, but a pull that
    // built up over the ten frames would show.
    EXPECT_NEAR(character.body->Velocity().y, -35.0f, 0.2f) << "set whole every frame, gravity or not";

    slope.OnTriggerEnter(Touching("Player"));  // again: the stones stay on, nothing changes
    EXPECT_TRUE(stoneBody.Simulated());

    slope.OnTriggerLeave(Touching("Player"));
    EXPECT_FALSE(slope.slide);
    EXPECT_TRUE(character.controller->Enabled());
    EXPECT_TRUE(character.animator->IsTriggerSet("SlopeFinish"));
    // The fall is dropped whole: the speed goes from about (0, -35) to exactly (30, 0), with
    // nothing of the old motion carried over.
    EXPECT_EQ(character.body->Velocity(), Vec2(30.0f, 0.0f));
    EXPECT_EQ(follow.cameraOffset, Vec3(0.0f, 5.0f, -33.0f));
    EXPECT_EQ(follow.smoothTime, 0.3f);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(dust.ActiveSelf()) << "the dust settles, its object stays";
}

}  // namespace
}  // namespace lumivar
