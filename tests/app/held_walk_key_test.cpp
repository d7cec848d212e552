#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "levels/level1/village_entrance_trigger.h"
#include "platform/physics/rigid_body.h"
#include "player/player_controller.h"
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

// The village gates after a new game begun with Start: the on-screen
// controls are off exactly while the gates hold him (the menu's loop once
// kept them on), and the walk they stop stays stopped under a key held
// throughout, until the key is pressed again.
TEST(HeldWalkKey, TheVillageGatesHideTheControlsAndEndAHeldWalk) {
    GameSetup setup;
    std::vector<std::string> errors;
    InputScript script;
    ASSERT_TRUE(ParseInputScript("0.5 click StartButton\n14.0 hold RightArrow 12\n26.5 hold RightArrow 1\n",
                                 "gates.txt", script, errors));
    setup.inputScript = std::move(script);
    std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    ASSERT_TRUE(game->LoadSceneNow(0, error)) << error;
    const auto runUntil = [&](double t, const auto& eachFrame) {
        while (game->GetTime().RealTime() < t) {
            game->RunFrame(1.0 / 60.0);
            eachFrame();
        }
    };
    const SceneObject* gates = game->Find("VillageGate");
    SceneObject* character = game->Find("Character");
    ASSERT_NE(gates, nullptr);
    ASSERT_NE(character, nullptr);
    const SceneObject* controls = gates->GetComponent<VillageEntranceTrigger>()->controlsCanvas.Get();
    ASSERT_NE(controls, nullptr);
    const PlayerController* controller = character->GetComponent<PlayerController>();
    const RigidBody* body = character->GetComponent<RigidBody>();

    runUntil(3.0, [] {});
    EXPECT_FALSE(controls->ActiveSelf()) << "hidden while the opening's fall plays";
    runUntil(13.5, [] {});
    ASSERT_TRUE(controller->Enabled()) << "the opening has handed him control";
    character->GetTransform().SetPosition({29.6f, 1.165f, 0.0f});  // a stretch of ground short of the gates

    int stoppedFrames = 0;
    double shownWrongAt = -1.0;  // the first frame the controls disagreed with his control
    runUntil(26.0, [&] {
        if (!controller->Enabled()) ++stoppedFrames;
        if (shownWrongAt < 0.0 && controls->ActiveSelf() != controller->Enabled())
            shownWrongAt = game->GetTime().RealTime();
    });
    EXPECT_LT(shownWrongAt, 0.0) << "the controls show exactly while he has control; not so at " << shownWrongAt << " s";
    EXPECT_GT(stoppedFrames, 7 * 60) << "the gates held him";
    EXPECT_LT(std::abs(body->Velocity().x), 1.0f) << "the held key walks no more";
    runUntil(27.2, [] {});
    EXPECT_GT(body->Velocity().x, 10.0f) << "pressed again, he walks";
}

}  // namespace
}  // namespace lumivar
