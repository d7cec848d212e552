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

// Walking leaves the velocity when the control is let go; the character's
// feet are what stop him. Every level that uses the shared character needs
// him to stand still a moment after a release, not slide on to the next wall.
struct LevelStart {
    const char* name;
    int scene;
    std::vector<std::pair<std::string_view, int>> keys;
    const char* walk;  // one second to the right, once control is his
    double release;    // when the walk ends
};

TEST(CharacterStops, AMomentAfterTheControlIsLetGoInEveryLevel) {
    const LevelStart starts[] = {
        {"Level 2, respawn point 1", 1, {{save_keys::kLevel2Checkpoint, 1}}, "1.0 down RightButton\n2.0 up RightButton\n", 2.0},
        {"Level 3, the meadow", 2, {}, "1.5 down RightButton\n2.5 up RightButton\n", 2.5},
    };
    for (const LevelStart& start : starts) {
        SCOPED_TRACE(start.name);
        GameSetup setup;
        std::vector<std::string> errors;
        InputScript script;
        ASSERT_TRUE(ParseInputScript(start.walk, "walk.txt", script, errors));
        setup.inputScript = std::move(script);
        std::unique_ptr<Game> game = CreateGame(setup);
        for (const auto& [key, value] : start.keys) System(*game).Preferences().SetInt(key, value);
        std::string error;
        ASSERT_TRUE(game->LoadSceneNow(start.scene, error)) << error;

        const RigidBody& body = *game->Find("Character")->GetComponent<RigidBody>();
        auto runUntil = [&](double seconds) {
            while (game->GetTime().RealTime() < seconds) game->RunFrame(1.0 / 60.0);
        };
        runUntil(start.release);
        const float walked = body.Position().x;
        EXPECT_GT(body.Velocity().x, 10.0f) << "he was walking";

        runUntil(start.release + 1.0);
        EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-3f);
        EXPECT_LT(body.Position().x - walked, 6.0f) << "he came to rest within a few strides";
    }
}

}  // namespace
}  // namespace lumivar
