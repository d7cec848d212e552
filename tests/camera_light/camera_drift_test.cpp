/*
 * Runs three camera components in a small simulated game and checks where they leave their
 * objects. Each test creates its objects, sets the component's fields before any frame runs, then
 * advances the clock and reads the world position back. The arrow-key test also sends key presses
 * through the input module, which it looks up in a GameRig.
 */
#include <gtest/gtest.h>

#include "camera_light/camer_controller.h"
#include "camera_light/camera_descend.h"
#include "camera_light/camera_move.h"
#include "platform/core/math.h"
#include "platform/input/input_system.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::TestGame;

TEST(CameraMove, DriftsAlongItsOwnXAxis) {
    TestGame game;
    SceneObject& camera = game.CreateObject("Drift");
    // A quarter turn points the camera's own x axis along world y, so 4 units a second for 2
    // seconds must give y = 8 and leave x at 0.
    camera.GetTransform().SetLocalRotation(QuatFromZDegrees(90.0f));
    camera.AddComponent<CameraMove>().speed = 4.0f;
    RunSeconds(game, 2.0);
    const Vec3 p = camera.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 8.0f, 1e-3f);
}

TEST(CameraDescend, EasesInAndSitsAtTheCharactersHeightAfterFiftySeconds) {
    TestGame game;
    SceneObject& character = game.CreateObject("Character");
    character.GetTransform().SetPosition(Vec3(5.0f, -20.0f, 0.0f));
    SceneObject& camera = game.CreateObject("Camera");
    camera.GetTransform().SetPosition(Vec3(1.0f, 40.0f, -33.0f));
    game.BeginBatch();
    camera.AddComponent<CameraDescend>().player = character.SelfRef();
    game.FinishBatch();

    auto height = [&] { return camera.GetTransform().Position().y; };
    RunSeconds(game, 0.5);
    const float afterHalf = height();
    RunSeconds(game, 0.5);
    const float afterOne = height();
    EXPECT_LT(40.0f - afterHalf, afterHalf - afterOne) << "slow at first, then faster";
    EXPECT_GT(afterOne, -20.0f);

    // Brings the total to 50.05 seconds, just past the full descent, so the height must equal the
    // character's -20 while x and z keep their starting values.
    RunSeconds(game, 49.0 + 0.05);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, -20.0f);
    EXPECT_EQ(camera.GetTransform().Position().x, 1.0f);
    EXPECT_EQ(camera.GetTransform().Position().z, -33.0f);
}

TEST(CamerController, ArrowKeysMoveItWithinItsBounds) {
    GameRig game;
    SceneObject& camera = game.CreateObject("Camera");
    camera.GetTransform().SetPosition(Vec3(2.0f, 0.0f, -33.0f));
    game.BeginBatch();
    CamerController& controller = camera.AddComponent<CamerController>();
    controller.speed = 10.0f;
    controller.clampLeft = -3.0f;
    controller.clampRight = 6.0f;
    game.FinishBatch();
    InputSystem& input = *game.FindModule<InputSystem>();
    RunFrames(game, 1);
    EXPECT_EQ(controller.cameraX, 2.0f);

    input.PressKey(Key::RightArrow);
    RunSeconds(game, 2.0);
    input.ReleaseKey(Key::RightArrow);
    const float right = camera.GetTransform().Position().x;
    EXPECT_GE(right, 6.0f);
    // The last step may cross the bound: 10 units a second at 60 frames a second is about 0.167 a
    // step, so the camera stops between 6 and 6.167.
    EXPECT_LT(right, 6.0f + 10.0f / 60.0f + 1e-4f) << "stops once past the bound";

    input.PressKey(Key::LeftArrow);
    RunSeconds(game, 3.0);
    input.ReleaseKey(Key::LeftArrow);
    const float left = camera.GetTransform().Position().x;
    EXPECT_LE(left, -3.0f);
    EXPECT_GT(left, -3.0f - 10.0f / 60.0f - 1e-4f);

    input.PressKey(Key::Space);
    RunFrames(game, 1);
    EXPECT_TRUE(game.Log().Contains("2"));
}

}  // namespace
}  // namespace lumivar
