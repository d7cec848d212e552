/*
 * Lets a camera follow a character in a simulated game and checks where it settles, how quickly it
 * gets there and when it must stay put. MakeRig wires the character, the camera and the
 * CameraFollow together without running a frame, so a test can still change scale or target first.
 * The rig holds plain pointers to objects of the game passed in, so it is usable only while that
 * game lives.
 */
#include <gtest/gtest.h>

#include "camera_light/camera_follow.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::RunSeconds;
using testing::TestGame;

struct FollowRig {
    SceneObject* character;
    SceneObject* camera;
    CameraFollow* follow;
};

// A character at (100, 20, 0) and a camera at the origin following it.
FollowRig MakeRig(Game& game, Vec3 offset, float smoothTime) {
    SceneObject& character = game.CreateObject("Player");
    character.GetTransform().SetPosition(Vec3(100.0f, 20.0f, 0.0f));
    SceneObject& camera = game.CreateObject("Main Camera");
    game.BeginBatch();
    CameraFollow& follow = camera.AddComponent<CameraFollow>();
    // The facing is read from player and the position from target. Both start as the character,
    // and a test may point target elsewhere on its own.
    follow.player = character.SelfRef();
    follow.target = character.SelfRef();
    follow.cameraOffset = offset;
    follow.smoothTime = smoothTime;
    game.FinishBatch();
    return {&character, &camera, &follow};
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraFollow, SettlesOnTheOffsetMirroredByTheFollowedFacing) {
    struct Case {
        const char* what;
        Vec3 playerScale;
        bool separateTarget;  // follow an unscaled object beside the character
        Vec3 expectedFromTarget;
    };
    // Facing left gives x' = -10 in the target's local space; when the target
    // is the flipped character itself, its scale turns x' back to world +10.
    const Case cases[] = {
        {"facing right", {1, 1, 1}, false, {10, 5, -33}},
        {"facing left, target the character", {-1, 1, 1}, false, {10, 5, -33}},
        {"facing left, unscaled target", {-1, 1, 1}, true, {-10, 5, -33}},
        {"facing right, unscaled target", {1, 1, 1}, true, {10, 5, -33}},
        {"scale not exactly (-1, 1, 1)", {-1, 2, 1}, true, {10, 5, -33}},
    };
    // With the anchor at (-40, 3, 0) and the character facing left, the offset becomes (-10, 5,
    // -33) and the camera ends at (-50, 8, -33). Scale (-1, 2, 1) does not count as facing left,
    // so there x ends at -30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        FollowRig rig = MakeRig(game, Vec3(10, 5, -33), 0.3f);
        rig.character->GetTransform().SetLocalScale(c.playerScale);
        Vec3 targetPosition = rig.character->GetTransform().Position();
        if (c.separateTarget) {
            SceneObject& anchor = game.CreateObject("Anchor");
            anchor.GetTransform().SetPosition(Vec3(-40.0f, 3.0f, 0.0f));
            // The player reference stays on the character, whose scale still decides the
            // mirroring.
            rig.follow->target = anchor.SelfRef();
            targetPosition = anchor.GetTransform().Position();
        }
        RunSeconds(game, 5.0);
        ExpectNear(rig.camera->GetTransform().Position(), targetPosition + c.expectedFromTarget, 0.01f);
    }
}

TEST(CameraFollow, SmoothTimeDecidesHowFastTheGoalIsReached) {
    const Vec3 goal(100, 25, -33);
    TestGame snapGame;
    FollowRig snap = MakeRig(snapGame, Vec3(0, 5, -33), 0.01f);
    const float start = glm::length(goal - snap.camera->GetTransform().Position());
    RunFrames(snapGame, 2);
    // The start distance is about 108, so two frames must bring the camera to within about 3.25
    // units of the goal.
    EXPECT_LT(glm::length(goal - snap.camera->GetTransform().Position()), 0.03f * start);
    RunFrames(snapGame, 3);
    ExpectNear(snap.camera->GetTransform().Position(), goal, 0.01f);

    TestGame lagGame;
    FollowRig lag = MakeRig(lagGame, Vec3(0, 5, -33), 2.0f);
    RunSeconds(lagGame, 2.0);
    // Still far short of 100 after two seconds, but getting there.
    const float x = lag.camera->GetTransform().Position().x;
    EXPECT_GT(x, 20.0f);
    EXPECT_LT(x, 80.0f);
}

TEST(CameraFollow, StandsStillWhileTimeIsStoppedOrTheFollowIsDisabled) {
    TestGame game;
    FollowRig rig = MakeRig(game, Vec3(0, 5, -33), 0.3f);
    RunFrames(game, 3);
    const Vec3 before = rig.camera->GetTransform().Position();

    game.SetTimeScale(0.0f);
    RunFrames(game, 30);
    // Compared exactly, without a tolerance: a stopped clock may not shift the camera at all.
    EXPECT_EQ(rig.camera->GetTransform().Position(), before);

    game.SetTimeScale(1.0f);
    rig.follow->SetEnabled(false);
    RunFrames(game, 30);
    EXPECT_EQ(rig.camera->GetTransform().Position(), before);

    // Enabled again it resumes from where the camera is, with its kept velocity.
    const Vec3 keptVelocity = rig.follow->velocity;
    // Three frames into the approach the camera was still moving, so a zero here would mean that
    // disabling had cleared the velocity.
    EXPECT_NE(keptVelocity, Vec3(0.0f));
    rig.follow->SetEnabled(true);
    RunSeconds(game, 5.0);
    ExpectNear(rig.camera->GetTransform().Position(), Vec3(100, 25, -33), 0.01f);
}

TEST(CameraFollow, OffsetPresetsForTheFoxAndThePlayer) {
    // Built without a game or an object, so the presets have to work on the component's own field
    // alone.
    CameraFollow follow;
    follow.SetFoxOffset();
    EXPECT_EQ(follow.cameraOffset, Vec3(40, 8, 0));
    follow.SetPlayerOffset();
    EXPECT_EQ(follow.cameraOffset, Vec3(0, 5, -33));
}

}  // namespace
}  // namespace lumivar
