/*
 * Checks small components that need little more than an object to sit on: one places and aims
 * itself, one spins at a steady rate, and two remove their own object, by time or on a call.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "props/ray_tracing.h"
#include "props/self_removal.h"
#include "props/speen.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddPart;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

float ZDegrees(const Transform& transform) { return EulerDegrees(transform.Rotation()).z; }

TEST(RayTracing, SitsOnTheCrownKeepingItsDepthAndPointsFortyDegreesShortOfTheTarget) {
    struct Case {
        Vec3 target;
        float degrees;
    };
    // From the crown at (1, 2) the third target lies (-4, -4) away, which is -135 degrees; less 40
    // that is -175, written here as 185.
    for (const Case c : {Case{{5.0f, 2.0f, 0.0f}, -40.0f}, Case{{1.0f, 6.0f, 0.0f}, 50.0f},
                         Case{{-3.0f, -2.0f, 0.0f}, -135.0f - 40.0f + 360.0f}}) {
        GameRig game;
        SceneObject& crown = game.CreateObject("Crown");
        crown.GetTransform().SetPosition(Vec3(1.0f, 2.0f, 7.0f));
        SceneObject& target = game.CreateObject("Target");
        target.GetTransform().SetPosition(c.target);
        RayTracing& ray = AddPart<RayTracing>(game, "Ray");
        ray.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -1.0f));
        ray.playerCrown = crown.SelfRef();
        ray.target = target.SelfRef();

        RunFrames(game, 1);

        EXPECT_EQ(ray.GetTransform().Position(), Vec3(1.0f, 2.0f, -1.0f));
        // DeltaAngle compares the two as turns, so 185 and -175 count as equal.
        EXPECT_NEAR(DeltaAngle(ZDegrees(ray.GetTransform()), c.degrees), 0.0f, 0.01f) << c.target.x;
    }
}

TEST(Speen, TurnsAHundredDegreesASecondTimesItsSpeed) {
    for (const float speed : {1.0f, 0.5f, -2.0f}) {
        GameRig game;
        Speen& spinner = AddPart<Speen>(game, "Spinner");
        spinner.speed = speed;
        RunSeconds(game, 0.5);
        // Half a second at speed -2 is a turn of -100 degrees.
        EXPECT_NEAR(DeltaAngle(0.0f, ZDegrees(spinner.GetTransform())), DeltaAngle(0.0f, 50.0f * speed), 0.5f)
            << speed;
    }
}

TEST(SelfRemoval, TheEffectGoesAfterOneSecondAndTheObjectAtItsEvent) {
    GameRig game;
    DestroyParticleSystem& burst = AddPart<DestroyParticleSystem>(game, "Burst");
    // The refs turn false once their objects are gone, so they can still be asked after the
    // removal, when `burst` and `splash` must not be touched.
    const Ref<SceneObject> burstObject = burst.Object().SelfRef();
    DestroyObject& splash = AddPart<DestroyObject>(game, "Splash");
    const Ref<SceneObject> splashObject = splash.Object().SelfRef();
    // Stops just inside the first second; the 0.1 s run further down ends at about 1.05 s, past
    // the burst's time.
    RunSeconds(game, 0.95);
    EXPECT_TRUE(burstObject);
    EXPECT_TRUE(splashObject);

    splash.SelfDestruct();
    RunSeconds(game, 0.1);

    EXPECT_FALSE(burstObject);
    EXPECT_FALSE(splashObject);
}

}  // namespace
}  // namespace lumivar
