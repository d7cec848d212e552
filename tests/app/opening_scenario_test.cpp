#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"
#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;

const std::string kScripts = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/opening/";

Scenario Play(LumivarProcess& lumivar, const std::string& script, double seconds, double dumpAt,
              int unlocked = 0) {
    return PlayScenario(lumivar, kScripts + script, seconds, dumpAt, unlocked);
}

double EventTime(const std::string& trace, const std::string& event, size_t from = 0) {
    const size_t at = trace.find("\"event\":\"" + event + "\"", from);
    if (at == std::string::npos) return -1.0;
    const size_t t = trace.find("\"t\":", at);
    return std::stod(trace.substr(t + 4));
}

// The opening plays, the character walks out of the light past the first two
// checkpoints and dies five seconds later; the reload skips the opening and
// puts him at "Light_Butterfly_3" with the light where the scene placed it.
TEST(OpeningScenario, ANewGameFallsWalksIntoTheDarkDiesAndRestartsAtTheLastCheckpoint) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "walk_into_the_dark.txt", 22, 21.5);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    const std::string& trace = s.run.out;

    EXPECT_NE(trace.find(R"("object":"Character","parameter":"StartFall")"), std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Main Camera","clip":"CameraDescend")"), std::string::npos);
    EXPECT_NE(trace.find(R"("object":"Controls","parameter":"Chapter1")"), std::string::npos);
    const double death = EventTime(trace, "death");
    ASSERT_GT(death, 17.5) << "five seconds in the dark, not sooner";
    EXPECT_LT(death, 18.5);
    const size_t reload = trace.find(R"("event":"scene_loaded")", trace.find(R"("event":"death")"));
    ASSERT_NE(reload, std::string::npos) << "the death reloads scene 0";
    EXPECT_EQ(trace.find("StartFall", reload), std::string::npos) << "the reload skips the opening";

    const Dump dump(s.dump);
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 3);
    EXPECT_FLOAT_EQ(dump.X("Character"), dump.X("Light_Butterfly_3"));
    EXPECT_TRUE(dump.Field("Character", "PlayerController", "canJump").boolean) << "standing on the ground";
    EXPECT_TRUE(dump.Field("Character", "LumivarLightManager", "gameHasStarted").boolean);
    EXPECT_FALSE(dump.Field("Character", "LumivarLightManager", "startDeathTrigger").boolean);
    EXPECT_FLOAT_EQ(dump.X("LumivarLight"), -5.0f) << "state 3 keeps the light at its own place";
    EXPECT_TRUE(dump.Object("LumivarLight")->Find("active")->boolean);
    EXPECT_EQ(dump.Field("Main Camera", "Camera", "fieldOfView").number, 35);
    EXPECT_TRUE(dump.Object("MenuCanvas/Controls")->Find("active")->boolean);
    EXPECT_FALSE(dump.Object("MenuCanvas/MainButtons")->Find("active")->boolean) << "no menu after a death";
}

// With the torch taken the dark no longer kills: eight seconds beyond the
// lit zones he still stands, the light fully bright.
TEST(OpeningScenario, TheTorchCarriesTheCharacterThroughTheDark) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "take_the_torch.txt", 23, 22.5);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_EQ(s.run.out.find(R"("event":"death")"), std::string::npos) << s.run.out;
    EXPECT_NE(s.run.out.find(R"("object":"Torch","clip":"torch fire")"), std::string::npos);

    const Dump dump(s.dump);
    EXPECT_TRUE(dump.Field("Character", "LumivarLightManager", "playerHasTorch").boolean);
    EXPECT_TRUE(dump.Object("Character/Torch")->Find("active")->boolean);
    EXPECT_EQ(dump.Object("TorchInTheWorld"), nullptr) << "taken from the world";
    EXPECT_GT(dump.X("Character"), 0.0f) << "out in the dark";
    EXPECT_EQ(dump.Field("LumivarLight", "Material", "color").items[3].number, 1.0);
}

// A Level 1 checkpoint from the level selection: no scene load, the
// character at "Light_Butterfly_3", the checkpoint fall from the opening
// moved above him, and play handed over with the light shown.
TEST(OpeningScenario, TheLevelSelectionPlaysTheCheckpointFallAboveTheChosenCheckpoint) {
    LumivarProcess lumivar;
    const Scenario s = Play(lumivar, "level_selection.txt", 8, 7.5, 5);
    ASSERT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_NE(s.run.out.find(R"("object":"Character","parameter":"StartCheckpointFall")"), std::string::npos);
    EXPECT_NE(s.run.out.find(R"("object":"Controls","parameter":"Checkpoint")"), std::string::npos);
    EXPECT_EQ(s.run.out.find(R"("event":"scene_loaded","t":1)"), std::string::npos) << "no scene load";

    const Dump dump(s.dump);
    EXPECT_EQ(dump.Field("CheckpointManager", "CheckpointManager", "checkpointState").number, 3);
    EXPECT_FLOAT_EQ(dump.X("Character"), dump.X("Light_Butterfly_3"));
    EXPECT_EQ(dump.Field("Character", "RigidBody", "bodyType").string, "Dynamic");
    EXPECT_TRUE(dump.Field("Character", "LumivarLightManager", "gameHasStarted").boolean);
    EXPECT_TRUE(dump.Object("LumivarLight")->Find("active")->boolean);
    EXPECT_FALSE(dump.Object("StartSequence")->Find("active")->boolean);
    EXPECT_EQ(dump.Field("Main Camera", "Camera", "fieldOfView").number, 35);
}

}  // namespace
}  // namespace lumivar
