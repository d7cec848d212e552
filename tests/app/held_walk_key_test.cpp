#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "platform/physics/rigid_body.h"
#include "platform/system/system_module.h"
#include "shell/save_keys.h"

namespace lumivar {
namespace {

// A walking key held from before control is taken away until after it
// returns: the character walks on once his controls are back, with no new
// press, as a player holding the key expects.
struct HeldThrough {
    const char* name;
    const char* script;  // from the menu's level selection, every checkpoint unlocked
    double at;           // a moment after control has returned
    float direction;     // the way the held key walks
    int scenesLoaded;    // the menu, the level, and a reload if the leg has one
};

TEST(HeldWalkKey, WalksOnWhenControlReturnsWithoutANewPress) {
    const HeldThrough legs[] = {
        // Stopped eight seconds at the gates; control back at 14.7 s.
        {"the village entrance", "0.5 click MenuButton\n1.5 click Entry 6\n6.0 hold RightArrow 14\n", 16.0, 1.0f, 1},
        // Into the dark beside the throw-out: dead at 7.3 s, the checkpoint's reload at 8.2 s.
        {"a death's reload in the mine", "0.5 click MenuButton\n1.0 click Entry 12\n3.5 hold LeftArrow 6\n", 9.0, -1.0f, 3},
        // Level 3's opening: the controls show at 3 s, his controller is enabled at 3.5 s.
        {"the blizzard's opening", "0.5 click MenuButton\n1.0 click Entry 17\n2.9 hold RightArrow 3\n", 5.0, 1.0f, 2},
    };
    for (const HeldThrough& leg : legs) {
        SCOPED_TRACE(leg.name);
        GameSetup setup;
        std::vector<std::string> errors;
        InputScript script;
        ASSERT_TRUE(ParseInputScript(leg.script, "held.txt", script, errors));
        setup.inputScript = std::move(script);
        std::unique_ptr<Game> game = CreateGame(setup);
        System(*game).Preferences().SetInt(save_keys::kUnlockedCheckpoints, 24);
        std::string error;
        ASSERT_TRUE(game->LoadSceneNow(0, error)) << error;

        while (game->GetTime().RealTime() < leg.at) game->RunFrame(1.0 / 60.0);
        EXPECT_EQ(game->ScenesLoaded(), leg.scenesLoaded);
        const SceneObject* character = game->Find("Character");
        ASSERT_NE(character, nullptr);
        EXPECT_GT(leg.direction * character->GetComponent<RigidBody>()->Velocity().x, 10.0f) << "he walks";
    }
}

}  // namespace
}  // namespace lumivar
