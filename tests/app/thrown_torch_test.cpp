/*
 * Loads the shipped scene 0 in the test's own process and follows the torch from the hand to the
 * ground and back. Operations sent to the character by name play the part of the doe, and RunFor
 * lets the game act on them between the steps. The checks then cover the torch's parent, place,
 * physics and flame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "camera_light/lumivar_light_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/player_interaction_manager.h"

namespace lumivar {
namespace {

// Steps the game in fixed frames of 1/60 s, dropping any part of a frame: 1.5 s gives 90 frames.
void RunFor(Game& game, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) game.RunFrame(1.0 / 60.0);
}

// The shipped scene 0: the doe knocks the carried torch away, and taking it
// again puts it back in his hand, where it goes with him to the branch.
TEST(ThrownTorch, TakenAgainItIsBackInHisHandAndGoesWithHim) {
    GameSetup setup;
    std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    ASSERT_TRUE(game->LoadSceneNow(0, error)) << error;
    RunFor(*game, 0.1);

    SceneObject& character = *game->Find("Character");
    PlayerInteractionManager& inventory = *character.GetComponent<PlayerInteractionManager>();
    SceneObject& torch = *inventory.playerTorch;
    // Taken relative to the parent before the throw, so it can be compared exactly once the torch
    // is back.
    const Vec3 carried = torch.GetTransform().LocalPosition();
    inventory.PickUpTorch();

    game->SendOperation(character, "DeerThrowPlayer", {});
    RunFor(*game, 1.5);
    game->SendOperation(character, "PlayerFallFromDeer", {});
    ASSERT_EQ(torch.GetTransform().Parent(), nullptr) << "knocked into the world";

    inventory.PickUpTorch();

    EXPECT_EQ(torch.GetTransform().Parent(), &character.GetTransform());
    EXPECT_EQ(torch.GetTransform().LocalPosition(), carried);
    EXPECT_TRUE(torch.GetComponent<RigidBody>()->IsKinematic());
    EXPECT_FALSE(torch.GetComponent<BoxCollider>()->Enabled()) << "its landing collider would push him";
    EXPECT_TRUE(character.GetComponent<LumivarLightManager>()->playerHasTorch);

    character.GetTransform().SetPosition(character.GetTransform().Position() + Vec3(3.0f, 0.0f, 0.0f));
    RunFor(*game, 0.5);
    // Worked out after the frames have run, so any movement of the character in that half second
    // is included.
    const Vec3 hand = character.GetTransform().TransformPoint(carried);
    EXPECT_NEAR(torch.GetTransform().Position().x, hand.x, 1e-3f);
    EXPECT_NEAR(torch.GetTransform().Position().y, hand.y, 1e-3f);
    const Vec3 flame = game->Find("TorchFire")->GetTransform().Position();
    // The flame is a separate object and gets a wider margin than the torch, but 0.5 is still far
    // less than the 3 units moved, so a flame left behind fails.
    EXPECT_NEAR(flame.x, hand.x, 0.5f) << "the flame that lights the branch is in his hand too";
}

}  // namespace
}  // namespace lumivar
