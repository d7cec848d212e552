#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Game> LoadLevel3(const char* script) {
    GameSetup setup;
    InputScript input;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseInputScript(script, "walk.txt", input, errors));
    setup.inputScript = std::move(input);
    std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    EXPECT_TRUE(game->LoadSceneNow(2, error)) << error;
    return game;
}

std::vector<const RigidBody*> Planks(Game& game) {
    std::vector<const RigidBody*> planks;
    for (int i = 0; i < 10; ++i) planks.push_back(game.Find("Plank " + std::to_string(i))->GetComponent<RigidBody>());
    return planks;
}

struct Motion {
    float fastest = 0.0f;  // units per second
    float lowest = 0.0f;   // the lowest plank's centre
    int awake = 0;
};

Motion Measure(const std::vector<const RigidBody*>& planks) {
    Motion m{0.0f, planks.front()->Position().y, 0};
    for (const RigidBody* plank : planks) {
        m.fastest = std::max(m.fastest, glm::length(plank->Velocity()));
        m.lowest = std::min(m.lowest, plank->Position().y);
        m.awake += plank->IsAwake() ? 1 : 0;
    }
    return m;
}

// Nobody on it, the bridge hangs in a slight curve and stops swinging within
// seconds of the load (it used to bounce 70 cm for ever, pulled taut); then
// its planks sleep. He walks onto it: it wakes and sags under him, and once
// he has walked back off it comes to rest again.
TEST(RopeBridgeRest, IdleItSleepsHisStepsWakeAndSagItAndItRestsAgain) {
    std::unique_ptr<Game> game =
        LoadLevel3("6.0 down RightButton\n8.3 up RightButton\n8.8 down LeftButton\n11.0 up LeftButton\n");
    const std::vector<const RigidBody*> planks = Planks(*game);
    for (int frame = 0; frame < 5 * 60; ++frame) game->RunFrame(kFrame);
    const Motion idle = Measure(planks);
    EXPECT_EQ(idle.awake, 0) << "fastest plank " << idle.fastest;
    EXPECT_LT(idle.fastest, 0.01f);
    EXPECT_LT(idle.lowest, -0.5f) << "it hangs with some slack";
    EXPECT_GT(idle.lowest, -2.5f) << "not in a deep curve";

    Motion underHim;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        game->RunFrame(kFrame);
        const Motion now = Measure(planks);
        underHim.awake = std::max(underHim.awake, now.awake);
        underHim.fastest = std::max(underHim.fastest, now.fastest);
        underHim.lowest = std::min(underHim.lowest, now.lowest);
    }
    EXPECT_EQ(underHim.awake, 10) << "his steps wake the whole bridge";
    EXPECT_GT(underHim.fastest, 0.1f) << "it sways under him";
    EXPECT_LT(underHim.lowest, idle.lowest - 0.1f) << "and sags under his weight";
    ASSERT_NE(game->Find("Character"), nullptr) << "he stayed short of where it breaks";

    for (int frame = 0; frame < 6 * 60; ++frame) game->RunFrame(kFrame);
    EXPECT_LT(game->Find("Character")->GetTransform().Position().x, 29.0f) << "back on the meadow";
    EXPECT_EQ(Measure(planks).awake, 0) << "and the bridge rests again";
}

}  // namespace
}  // namespace lumivar
