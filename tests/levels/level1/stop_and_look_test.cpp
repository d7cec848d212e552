/*
 * Tests the title moment in a scene loaded from a fixture file, where the character loses control,
 * rubble falls, and the logo and release date appear. LoadTitleMoment loads the scene and gathers
 * the parts to watch. The first test walks the character into the trigger through physics, while
 * the second calls the handler directly so that its timing starts at a known instant.
 */
#include <gtest/gtest.h>

#include "camera_light/camera_follow.h"
#include "levels/level1/stop_and_look_behaviour.h"
#include "platform/content/scene_loader.h"
#include "player/player_controller.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// The title moment in a scene of its own: it never gives control back, so
// no level's path goes through it.
struct TitleMoment {
    PlayerController* controller;
    AnimationController* animator;
    CameraFollow* follow;
    // In the order Rubble1 to Rubble3, which the first test relies on when it picks pieces by
    // index.
    std::vector<RigidBody*> rubble;
    SceneObject* dust;
    SceneObject* logo;
    SceneObject* releaseDate;
};

TitleMoment LoadTitleMoment(GameRig& game) {
    // Set before the load, so content the scene names is looked up among the fixtures.
    game.SetContentRoot(std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures");
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadSceneFile(game, std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/levels/stop_and_look.json", errors))
        << (errors.empty() ? "" : errors.front());
    TitleMoment m{};
    SceneObject& character = *game.Find("Character");
    m.controller = character.GetComponent<PlayerController>();
    m.animator = character.GetComponent<AnimationController>();
    m.follow = game.Find("Main Camera")->GetComponent<CameraFollow>();
    for (const char* name : {"Rubble1", "Rubble2", "Rubble3"}) m.rubble.push_back(game.Find(name)->GetComponent<RigidBody>());
    // These three are hidden until the moment reveals them, so the lookup has to include inactive
    // objects.
    m.dust = game.FindIncludingInactive("Dust");
    m.logo = game.FindIncludingInactive("Logo");
    m.releaseDate = game.FindIncludingInactive("ReleaseDate");
    return m;
}

TEST(StopAndLook, WalkingIntoTheSpotDropsTheRubbleStopsHimAndNeverGivesControlBack) {
    GameRig game;
    TitleMoment m = LoadTitleMoment(game);
    RunSeconds(game, 0.5);
    // The pieces start differently: the first is not simulated, the third already is. The entry
    // must leave all of them simulated.
    ASSERT_FALSE(m.rubble[0]->Simulated());
    ASSERT_TRUE(m.rubble[2]->Simulated());

    m.controller->PressedMoveRight();
    RunSeconds(game, 0.5);  // six units at fifteen a second: into the trigger
    EXPECT_FALSE(m.controller->Enabled());
    EXPECT_TRUE(m.controller->movingRight) << "his flags are left as they are";
    for (RigidBody* piece : m.rubble) EXPECT_TRUE(piece->Simulated());
    EXPECT_TRUE(m.dust->ActiveSelf());
    EXPECT_TRUE(m.animator->IsTriggerSet("Look Up"));
    EXPECT_FLOAT_EQ(m.animator->GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(m.follow->smoothTime, 2.0f);

    // A long wait, to show that no delayed step hands control back.
    RunSeconds(game, 20.0);
    EXPECT_FALSE(m.controller->Enabled());
    EXPECT_LT(m.rubble[0]->Object().GetTransform().Position().y, 2.0f) << "the rubble fell";
}

TEST(StopAndLook, TheLogoComesThreeAndTheReleaseDateFiveSecondsLaterInScaledTime) {
    GameRig game;
    TitleMoment m = LoadTitleMoment(game);
    RunFrames(game, 2);
    StopAndLookBehaviour& moment = *game.Find("StopAndLook")->GetComponent<StopAndLookBehaviour>();
    Collision player;
    player.tag = "Player";
    moment.OnTriggerEnter(player);

    RunSeconds(game, 1.0);
    // With the time scale at zero, the next 2.5 s must not count. In unscaled time the entry would
    // be 3.5 s old and the logo already out.
    game.SetTimeScale(0.0f);
    RunSeconds(game, 2.5);  // a pause holds the moment
    game.SetTimeScale(1.0f);
    // 1.0 + 1.9 = 2.9 s of scaled time, just before the logo; the next step makes 3.1 s.
    RunSeconds(game, 1.9);
    EXPECT_FALSE(m.logo->ActiveSelf());
    RunSeconds(game, 0.2);
    EXPECT_TRUE(m.logo->ActiveSelf());
    EXPECT_FALSE(m.releaseDate->ActiveSelf());
    // 5.1 s since the entry: the release date's five seconds count from the entry, not from the
    // logo.
    RunSeconds(game, 2.0);
    EXPECT_TRUE(m.releaseDate->ActiveSelf());
}

}  // namespace
}  // namespace lumivar
