/*
 * Checks a light that jumps to a waypoint chosen by the checkpoint state, turns toward the
 * character and slides two child objects along its own x axis. MakeRig fills in the state and the
 * references before the first frame, because the light is already placed in that frame. The chosen
 * waypoint index is kept per game and reached through a static method, so the tests can write it
 * directly and watch a placement replace it.
 */
#include <gtest/gtest.h>

#include "camera_light/lumivar_light_follow_player.h"
#include "platform/core/math.h"
#include "shell/checkpoint_manager.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::kFrame;
using testing::RunFrames;
using testing::TestGame;

struct LightRig {
    SceneObject* character;
    SceneObject* light;
    LumivarLightFollowPlayer* follow;
    CheckpointManager* checkpoints;
};

// A light at (10, 0, 0) with its glow and ray, three waypoints at x = 100,
// 200 and 300, a checkpoint manager at `state` and the character at `at`.
LightRig MakeRig(Game& game, int state, Vec3 at = Vec3(0.0f)) {
    game.BeginBatch();
    SceneObject& manager = game.CreateObject("CheckpointManager");
    manager.SetTag("CheckpointManager");
    CheckpointManager& checkpoints = manager.AddComponent<CheckpointManager>();
    checkpoints.checkpointState = state;

    SceneObject& character = game.CreateObject("Player");
    character.GetTransform().SetPosition(at);

    SceneObject& light = game.CreateObject("LumivarLight");
    light.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    LumivarLightFollowPlayer& follow = light.AddComponent<LumivarLightFollowPlayer>();
    follow.target = character.SelfRef();
    follow.childLight = game.CreateObject("Glow", &light).SelfRef();
    follow.childRay = game.CreateObject("Ray", &light).SelfRef();
    // Names count from 1 and the array from 0: point 0 is LL_1 at x = 100 and point 2 is LL_3 at x
    // = 300.
    for (int point = 0; point < LumivarLightFollowPlayer::kWaypointCount; ++point) {
        SceneObject& waypoint = game.CreateObject("LL_" + std::to_string(point + 1));
        waypoint.GetTransform().SetPosition(Vec3(100.0f * static_cast<float>(point + 1), 5.0f, 0.0f));
        follow.lumivarLightPoints[static_cast<size_t>(point)] = waypoint.SelfRef();
    }
    game.FinishBatch();
    return {&character, &light, &follow, &checkpoints};
}

float ZDegrees(const SceneObject& object) { return EulerDegrees(object.GetTransform().Rotation()).z; }

TEST(LumivarLightFollowPlayer, PlacesTheLightOnTheWaypointOfTheCheckpointState) {
    struct Case {
        int state;
        int waypoint;
        float x;  // where the light stands after its first frame
    };
    // States 0 and 3 give -1, no waypoint, and leave the light at x = 10. States 4 to 6 belong to
    // waypoint 0, 7 to 9 to waypoint 1, and 10 and 11 to waypoint 2, so most cases sit at the edge
    // of a band, where an off-by-one would show.
    const Case cases[] = {{0, -1, 10}, {3, -1, 10}, {4, 0, 100}, {6, 0, 100}, {7, 1, 200},
                          {8, 1, 200}, {9, 1, 200}, {10, 2, 300}, {11, 2, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TestGame game;
        LumivarLightFollowPlayer::lumivarLightCheckpoint(game) = 1;  // stale, from an earlier placement
        LightRig rig = MakeRig(game, c.state);
        RunFrames(game, 1);
        EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), c.waypoint);
        EXPECT_FLOAT_EQ(rig.light->GetTransform().Position().x, c.x);
    }
}

TEST(LumivarLightFollowPlayer, PlacementOnDemandOverwritesTheValueASetPieceLeft) {
    TestGame game;
    LightRig rig = MakeRig(game, 3);
    RunFrames(game, 1);
    LumivarLightFollowPlayer::lumivarLightCheckpoint(game) = 0;  // the first puzzle moved the light on
    rig.checkpoints->checkpointState = 3;

    // No frame runs between the call and the check, so the placement must take effect at once.
    // State 3 has no waypoint, yet it must still replace the 0 with -1.
    rig.follow->UpdateLumivarLightPosition();
    EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), -1);

    rig.checkpoints->checkpointState = 11;
    // Reaches the same method by its name, so renaming the method means changing this string too.
    game.SendOperation(*rig.light, "UpdateLumivarLightPosition", {});
    EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), 2);
    EXPECT_FLOAT_EQ(rig.light->GetTransform().Position().x, 300.0f);
}

TEST(LumivarLightFollowPlayer, GlowAndRayReachOutByTheDistanceLessTheirMargins) {
    struct Case {
        float characterX;  // the light stands at x = 10
        float glow;
        float ray;
    };
    // The glow stops 4 short of the character and the ray 32 short: a distance of 40 gives 36 and
    // 8. The results are not clamped at zero, so a distance of 2 gives -2 and -30.
    const Case cases[] = {{50, 36, 8}, {14, 0, -28}, {12, -2, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characterX);
        TestGame game;
        LightRig rig = MakeRig(game, 0, Vec3(c.characterX, 0.0f, 0.0f));
        RunFrames(game, 1);
        EXPECT_FLOAT_EQ(rig.follow->childLightOffset, c.glow);
        EXPECT_EQ(rig.follow->childLight->GetTransform().LocalPosition(), Vec3(c.glow, 0.0f, -1.0f));
        EXPECT_EQ(rig.follow->childRay->GetTransform().LocalPosition(), Vec3(c.ray, 0.0f, 0.0f));
    }
}

TEST(LumivarLightFollowPlayer, TurnsTowardTheCharacterAtSixPerSecond) {
    TestGame game;
    LightRig rig = MakeRig(game, 0, Vec3(10.0f, 40.0f, 0.0f));  // straight above: 90 degrees
    RunFrames(game, 1);
    // With frames of 1/60 second the first one turns the light by 90 * 6 / 60 = 9 degrees.
    EXPECT_NEAR(ZDegrees(*rig.light), 90.0f * 6.0f * static_cast<float>(kFrame), 0.01f);

    RunFrames(game, 120);
    EXPECT_NEAR(ZDegrees(*rig.light), 90.0f, 0.01f);
}

TEST(LumivarLightFollowPlayer, AtTimeScaleZeroTheLightHoldsItsTurnButTheChildrenFollow) {
    TestGame game;
    LightRig rig = MakeRig(game, 0, Vec3(10.0f, 40.0f, 0.0f));
    game.SetTimeScale(0.0f);
    RunFrames(game, 30);
    EXPECT_NEAR(ZDegrees(*rig.light), 0.0f, 1e-4f);

    // The distance drops from 40 to 20, so the glow offset must become 20 - 4 = 16 although the
    // clock stands still. The turn depends on elapsed time; the offset does not.
    rig.character->GetTransform().SetPosition(Vec3(10.0f, 20.0f, 0.0f));
    RunFrames(game, 1);
    EXPECT_FLOAT_EQ(rig.follow->childLightOffset, 16.0f);
}

}  // namespace
}  // namespace lumivar
