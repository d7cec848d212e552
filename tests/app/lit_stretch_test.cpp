#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/physics/rigid_body.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "player/player_death_timer.h"
#include "shell/save_keys.h"

namespace lumivar {
namespace {

// Level 2's "Light" zones from the throw-out to the branch lie close enough
// that a player walking on at the character's own speed reaches each next
// one with at least half of the darkness timer's three seconds left.
TEST(LitStretch, WalkingLevel2sStretchReachesEachLightWithHalfTheDarknessTimerToSpare) {
    std::unique_ptr<Game> game = CreateGame(GameSetup{});
    System(*game).Preferences().SetInt(save_keys::kLevel2Checkpoint, 1);
    std::string error;
    ASSERT_TRUE(game->LoadSceneNow(1, error)) << error;
    game->RunFrame(1.0 / 60.0);

    SceneObject& character = *game->Find("Character");
    const RigidBody& body = *character.GetComponent<RigidBody>();
    const PlayerDeathTimer& timer = *character.GetComponent<PlayerDeathTimer>();
    ASSERT_TRUE(timer.Enabled()) << "respawn point 1 runs the timer";
    character.GetComponent<PlayerController>()->PressedMoveRight();

    // Respawn point 2, in the branch's light, past the last gap.
    const float branch = game->Find("Respawn Point 2")->GetTransform().Position().x;
    float least = timer.deathCounter;
    for (int frame = 0; frame < 60 * 8 && body.Position().x < branch; ++frame) {
        game->RunFrame(1.0 / 60.0);
        least = std::min(least, timer.deathCounter);
    }
    EXPECT_GE(body.Position().x, branch) << "he walked the stretch";
    EXPECT_GE(least, PlayerDeathTimer::kSecondsInTheDark / 2) << "a light came too late";
}

}  // namespace
}  // namespace lumivar
