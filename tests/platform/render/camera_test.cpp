/*
 * Checks the camera's mapping between world and screen, and how the main camera is chosen. The
 * fixture puts one tagged camera at z = -33 looking along +z at the plane z = 0. Tests change its
 * field of view, transform or viewport and read the result straight away through WorldToScreen and
 * ScreenToWorld, with no frame run in between. Expected values are worked out from the frustum by
 * hand, so the projection is not checked against itself alone.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/render/render_types.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::TestGame;

// Screen values run to 1280, so float rounding is larger there than in world units and needs the
// wider tolerance.
constexpr float kPixelTolerance = 0.01f;
constexpr float kWorldTolerance = 1e-3f;

// Gives each test a fresh game with a camera at (4, 7, -33). Being off the origin in x and y, it
// would expose a projection that forgets the camera's position.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        RegisterRenderTypes(game.Types());
        SceneObject& object = game.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(Vec3(4.0f, 7.0f, -33.0f));
        camera = &object.AddComponent<Camera>();
    }

    TestGame game;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenToWorldAndBackRoundTripsAtThePlayFieldsOfView) {
    const Vec3 points[] = {{4.0f, 7.0f, 0.0f}, {-3.5f, 12.25f, 0.0f}, {15.0f, -2.0f, 0.0f}};
    for (const float fieldOfView : {30.0f, 35.0f}) {
        for (const float roll : {0.0f, 10.0f}) {
            camera->fieldOfView = fieldOfView;
            // Rolling about the view axis turns the picture but leaves the depth of each point
            // alone, so the 33 below holds for both angles.
            camera->GetTransform().SetRotation(QuatFromZDegrees(roll));
            for (const Vec3& point : points) {
                SCOPED_TRACE(::testing::Message() << "fov " << fieldOfView << " roll " << roll << " point "
                                                  << point.x << "," << point.y);
                const Vec3 screen = camera->WorldToScreen(point);
                // The z of a screen point is the depth in front of the camera: 0 - (-33) = 33.
                EXPECT_NEAR(screen.z, 33.0f, kWorldTolerance);
                const auto back = camera->ScreenToWorld(Vec2(screen.x, screen.y));
                ASSERT_TRUE(back.has_value());
                EXPECT_NEAR(back->x, point.x, kWorldTolerance);
                EXPECT_NEAR(back->y, point.y, kWorldTolerance);
                // Compared exactly: the returned point must lie on the plane, not merely near it.
                EXPECT_EQ(back->z, 0.0f);
            }
        }
    }
}

TEST_F(CameraTest, FieldOfViewFramesTheScreenEdges) {
    for (const float fieldOfView : {30.0f, 35.0f, 60.0f}) {
        SCOPED_TRACE(::testing::Message() << "fov " << fieldOfView);
        camera->fieldOfView = fieldOfView;
        // Half the height seen at distance 33. For 30 degrees this is 33 * tan(15°), about 8.84,
        // and the 16:9 viewport makes the half width about 15.72.
        const float halfHeight = 33.0f * std::tan(fieldOfView * 0.5f * kDegToRad);
        const float halfWidth = halfHeight * 1280.0f / 720.0f;

        const Vec3 centre = camera->WorldToScreen(Vec3(4.0f, 7.0f, 0.0f));
        EXPECT_NEAR(centre.x, 640.0f, kPixelTolerance);
        EXPECT_NEAR(centre.y, 360.0f, kPixelTolerance);

        const Vec3 top = camera->WorldToScreen(Vec3(4.0f, 7.0f + halfHeight, 0.0f));
        EXPECT_NEAR(top.x, 640.0f, kPixelTolerance);
        EXPECT_NEAR(top.y, 720.0f, kPixelTolerance);  // y grows upward, as the UI's and the pointer's

        const Vec3 bottomRight = camera->WorldToScreen(Vec3(4.0f + halfWidth, 7.0f - halfHeight, 0.0f));
        EXPECT_NEAR(bottomRight.x, 1280.0f, kPixelTolerance);
        EXPECT_NEAR(bottomRight.y, 0.0f, kPixelTolerance);

        // A nearer point at the same screen spot: the view is a frustum, not a box.
        const Vec3 nearer = camera->WorldToScreen(Vec3(4.0f, 7.0f + halfHeight * 0.5f, -16.5f));
        // Here the depth is 16.5, half of 33, so half the height offset is enough to reach the
        // same top edge.
        EXPECT_NEAR(nearer.y, 720.0f, kPixelTolerance);
    }
}

TEST_F(CameraTest, ViewportSizeComesFromTheWindow) {
    EXPECT_EQ(camera->ViewportWidth(), Camera::kDefaultViewportWidth);
    EXPECT_EQ(camera->ViewportHeight(), Camera::kDefaultViewportHeight);
    // A zero width is refused and the old size stays, which keeps the aspect ratio usable.
    EXPECT_FALSE(camera->SetViewportSize(0, 600));
    EXPECT_EQ(camera->ViewportWidth(), 1280);

    ASSERT_TRUE(camera->SetViewportSize(800, 800));
    camera->fieldOfView = 35.0f;
    // About 10.4 units. The field of view is vertical, so in a square viewport the same half size
    // applies to both axes.
    const float half = 33.0f * std::tan(17.5f * kDegToRad);
    const Vec3 right = camera->WorldToScreen(Vec3(4.0f + half, 7.0f, 0.0f));  // square: as wide as high
    EXPECT_NEAR(right.x, 800.0f, kPixelTolerance);
    EXPECT_NEAR(right.y, 400.0f, kPixelTolerance);
    const auto corner = camera->ScreenToWorld(Vec2(0.0f, 0.0f));  // the bottom left
    ASSERT_TRUE(corner.has_value());
    EXPECT_NEAR(corner->x, 4.0f - half, kWorldTolerance);
    EXPECT_NEAR(corner->y, 7.0f - half, kWorldTolerance);
}

TEST_F(CameraTest, NoPlanePointWhenTheCameraDoesNotLookAtThePlane) {
    camera->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));  // on the plane
    // With the camera on the plane itself, the depth to it is zero and no point can be given.
    EXPECT_FALSE(camera->ScreenToWorld(Vec2(640.0f, 360.0f)).has_value());
    camera->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 10.0f));  // beyond it, looking away
    EXPECT_FALSE(camera->ScreenToWorld(Vec2(640.0f, 360.0f)).has_value());
    // A point behind the camera is recognised by a depth that is not positive; its x and y are not
    // checked.
    EXPECT_LE(camera->WorldToScreen(Vec3(1.0f, 1.0f, 0.0f)).z, 0.0f);  // behind the camera
}

TEST_F(CameraTest, MainCameraIsTheLiveCameraTaggedMainCamera) {
    SceneObject& untagged = game.CreateObject("Preview");
    untagged.AddComponent<Camera>();
    // The tag decides, so a live camera without it is passed over.
    EXPECT_EQ(MainCamera(game), camera);

    camera->SetEnabled(false);
    // The disabled camera does not count, and the untagged one is no fallback: the result is null,
    // which callers must expect.
    EXPECT_EQ(MainCamera(game), nullptr);

    SceneObject& second = game.CreateObject("Cutscene Camera");
    second.SetTag("MainCamera");
    Camera& cutscene = second.AddComponent<Camera>();
    EXPECT_EQ(MainCamera(game), &cutscene);

    camera->SetEnabled(true);
    EXPECT_EQ(MainCamera(game), camera);  // the first in the scene wins
}

TEST_F(CameraTest, FieldOfViewWrittenByAClipTakesEffectAtOnce) {
    const FieldInfo* field = camera->Type().FindField("fieldOfView");
    ASSERT_NE(field, nullptr);
    // The kind must be confirmed before the address is cast to float*; with another field type the
    // writes below would be invalid.
    ASSERT_EQ(field->kind, FieldKind::Float);
    const Vec3 point(4.0f, 12.0f, 0.0f);
    *static_cast<float*>(field->address(*camera)) = 30.0f;
    // The write goes to the raw field and no setter runs, so a projection kept from an earlier
    // call would be stale. The point is 5 above the centre: about y = 564 at 30 degrees and 533 at
    // 35.
    const float atThirty = camera->WorldToScreen(point).y;
    *static_cast<float*>(field->address(*camera)) = 35.0f;
    EXPECT_LT(camera->WorldToScreen(point).y, atThirty);  // a wider view pulls it down toward the centre
}

}  // namespace
}  // namespace lumivar
