/*
 * Shakes an object that hangs below a parent and checks that its local position stays within the
 * magnitude, returns exactly at the end and makes no headway while time is stopped. A shake is a
 * named sequence, started by a method or by sending its name to the object, and IsSequenceRunning
 * with that name tells when it is over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera_light/camera_shake.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::RunSeconds;
using testing::TestGame;

const Vec3 kHome{1.0f, 2.0f, -33.0f};

// The parent stands at x = 50 so that local and world positions differ; a shake that mixed up the
// two would fail the comparisons with kHome.
CameraShake& MakeShake(Game& game) {
    SceneObject& parent = game.CreateObject("Main Camera");
    parent.GetTransform().SetPosition(Vec3(50.0f, 0.0f, 0.0f));
    SceneObject& holder = game.CreateObject("Shake", &parent);
    holder.GetTransform().SetLocalPosition(kHome);
    return holder.AddComponent<CameraShake>();
}

TEST(CameraShake, DisplacesWithinItsMagnitudeAndRestoresExactly) {
    struct Case {
        const char* name;
        float duration;
        float magnitude;
    };
    const Case cases[] = {{"ShakeNormal", 0.5f, 0.15f}, {"ShakeSuper", 0.15f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        RunFrames(game, 1);
        CameraShake& shake = MakeShake(game);
        Transform& t = shake.GetTransform();

        game.SendOperation(shake.Object(), c.name, OperationArg{});
        EXPECT_TRUE(shake.IsSequenceRunning(c.name));
        EXPECT_NE(t.LocalPosition(), kHome) << "the first displacement comes in the starting frame";

        bool moved = false;
        while (shake.IsSequenceRunning(c.name)) {
            const Vec3 p = t.LocalPosition();
            // For ShakeNormal x stays within 0.85 to 1.15 and y within 1.85 to 2.15; the extra
            // 1e-6 allows for float rounding.
            EXPECT_LE(std::fabs(p.x - kHome.x), c.magnitude + 1e-6f);
            EXPECT_LE(std::fabs(p.y - kHome.y), c.magnitude + 1e-6f);
            EXPECT_EQ(p.z, kHome.z);
            moved = moved || p != kHome;
            RunFrames(game, 1);
            // Leaves the test instead of looping forever; the longer shake lasts only 0.5 seconds.
            ASSERT_LT(game.GetTime().GameTime(), 2.0) << "the shake never ended";
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(t.LocalPosition(), kHome);
    }
}

TEST(CameraShake, OverlappingShakesEachRestoreWhatTheyFound) {
    TestGame game;
    RunFrames(game, 1);
    CameraShake& shake = MakeShake(game);
    Transform& t = shake.GetTransform();

    shake.StartShakeSuper();
    RunFrames(game, 2);
    const Vec3 foundByNormal = t.LocalPosition();  // displaced by the super shake
    ASSERT_NE(foundByNormal, kHome);
    shake.StartShakeNormal();

    // The super shake ends first, but the normal one ends last, after about 0.53 seconds, and
    // writes back the displaced position it found on starting. That is why the end value is not
    // kHome.
    RunSeconds(game, 1.0);
    EXPECT_FALSE(shake.IsSequenceRunning("ShakeSuper"));
    EXPECT_FALSE(shake.IsSequenceRunning("ShakeNormal"));
    EXPECT_EQ(t.LocalPosition(), foundByNormal);
}

TEST(CameraShake, MakesNoProgressWhileTimeIsStopped) {
    TestGame game;
    RunFrames(game, 1);
    CameraShake& shake = MakeShake(game);
    game.SetTimeScale(0.0f);
    RunFrames(game, 1);
    shake.StartShakeSuper();
    RunSeconds(game, 2.0);
    EXPECT_TRUE(shake.IsSequenceRunning("ShakeSuper"));

    game.SetTimeScale(1.0f);
    RunSeconds(game, 0.5);
    EXPECT_FALSE(shake.IsSequenceRunning("ShakeSuper"));
    EXPECT_EQ(shake.GetTransform().LocalPosition(), kHome);
}

}  // namespace
}  // namespace lumivar
