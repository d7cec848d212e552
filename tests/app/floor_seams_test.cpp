#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "platform/core/time.h"
#include "platform/physics/rigid_body.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "shell/save_keys.h"

namespace lumivar {
namespace {

// Where two floor pieces meet flush, a flat-soled foot can catch on the
// corner of the next piece and stop dead while the walk is still held.
// Whether it catches depends on where his strides fall (0.3 units a physics
// step at walking speed) to within a few thousandths, so every seam is
// walked into from a hundred starts spread over one stride, both ways.
struct Seam {
    const char* name;
    int scene;
    std::string_view key;  // the level key of a respawn point near the seam
    int value;
    float x;               // where the two pieces meet
};

constexpr float kStride = PlayerController::kWalkSpeed * Time::kFixedDeltaTime;
constexpr int kStarts = 100;

TEST(FloorSeams, WalkingCarriesHimOverEverySeamFromEveryStrideAndEitherWay) {
    const Seam seams[] = {
        {"Level 2, the upper ground onto the breaking branch at the hell entrance", 1, save_keys::kLevel2Checkpoint, 5,
         340.0f},
        {"Level 3, the convoy's road onto the pass below the boss", 2, save_keys::kLevel3Checkpoint, 4, 260.0f},
    };
    for (const Seam& seam : seams) {
        for (const float direction : {1.0f, -1.0f}) {
            for (int start = 0; start < kStarts; ++start) {
                const float from = seam.x - direction * (4.0f + kStride * static_cast<float>(start) / kStarts);
                SCOPED_TRACE(std::string(seam.name) + (direction > 0 ? ", walking right" : ", walking left") +
                             ", from x = " + std::to_string(from));
                std::unique_ptr<Game> game = CreateGame(GameSetup{});
                System(*game).Preferences().SetInt(seam.key, seam.value);
                std::string error;
                ASSERT_TRUE(game->LoadSceneNow(seam.scene, error)) << error;
                auto run = [&](double seconds) {
                    for (const double until = game->GetTime().RealTime() + seconds;
                         game->GetTime().RealTime() < until;)
                        game->RunFrame(1.0 / 60.0);
                };
                run(0.05);

                SceneObject& character = *game->Find("Character");
                RigidBody& body = *character.GetComponent<RigidBody>();
                const Vec3 at = character.GetTransform().Position();
                character.GetTransform().SetPosition(Vec3(from, at.y, at.z));
                body.SetVelocity(Vec2(0.0f, 0.0f));
                run(0.2);
                const float standing = body.Position().y;

                PlayerController& controller = *character.GetComponent<PlayerController>();
                if (direction > 0)
                    controller.PressedMoveRight();
                else
                    controller.PressedMoveLeft();
                float highest = standing;
                for (int frame = 0; frame < 24; ++frame) {
                    run(1.0 / 60.0);
                    highest = std::max(highest, body.Position().y);
                }

                EXPECT_GT(direction * (body.Position().x - seam.x), 1.0f) << "he stopped at x = " << body.Position().x;
                EXPECT_LT(highest - standing, 0.15f) << "the seam threw him up";
            }
        }
    }
}

}  // namespace
}  // namespace lumivar
