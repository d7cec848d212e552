#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {
namespace {

// The character (his body as the shipped scene has it) on a lift that a
// looping clip moves 3 units up and down again, easing in and out no harder
// than gravity pulls: through a whole round he stays on it, neither sinking
// in going up nor left behind going down.
TEST(CarriedRider, TheCharacterRidesAClipDrivenLiftUpAndDown) {
    GameSetup setup;
    setup.contentRoot = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/riders";
    setup.environment = [](std::string_view) { return std::nullopt; };
    const std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    ASSERT_TRUE(game->LoadSceneNow(0, error)) << error;
    const RigidBody* lift = game->Find("Lift")->GetComponent<RigidBody>();
    const SceneObject* character = game->Find("Character");

    float lowest = 0.0f;
    float highest = 0.0f;
    float liftHighest = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        game->RunFrame(1.0 / 60.0);
        if (frame < 30) continue;  // landed
        // His feet against the lift's top where the last step left it.
        const float gap = (character->GetTransform().Position().y - 1.15f) - (lift->Position().y + 0.25f);
        lowest = std::min(lowest, gap);
        highest = std::max(highest, gap);
        liftHighest = std::max(liftHighest, lift->Position().y);
    }
    EXPECT_GT(liftHighest, 2.9f) << "the clip drove the lift";
    EXPECT_GT(lowest, -0.01f) << "he sank into the lift";
    EXPECT_LT(highest, 0.03f) << "he came off the lift";
}

}  // namespace
}  // namespace lumivar
