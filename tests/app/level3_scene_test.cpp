#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/physics/rigid_body.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "shell/save_keys.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;


// The player's way through Level 3 as far as the sword, from the menu's
// level selection (entry 17 is checkpoint 16, the opening): walk onto the
// bridge and let go, take the fox right as soon as it is ours, tap jump at
// each climbable wall, and take the sword with Return once the convoy drops it.
const char* kLevel3Play =
    "0.5 click MenuButton\n"
    "1.0 click Entry 17\n"
    "4.0 down RightButton\n"
    "6.7 up RightButton\n"
    "18.5 down FoxRightButton\n"
    "20.5 down FoxJumpButton\n"
    "25.0 down FoxJumpButton\n"
    "44.0 key Return\n";

// Offsets of each fragment in `trace`, which must appear in this order.
void ExpectInOrder(const std::string& trace, const std::vector<std::string>& fragments) {
    // The search position only moves forward, so a fragment that occurs too early in the trace
    // does not count, and unrelated events between two fragments are allowed.
    size_t at = 0;
    for (const std::string& fragment : fragments) {
        const size_t found = trace.find(fragment, at);
        // ASSERT leaves only this helper. The calling test is marked as failed but carries on with
        // its next line, and the fragments after the missing one are not searched for.
        ASSERT_NE(found, std::string::npos) << fragment << " after offset " << at << "\n" << trace.substr(at, 4000);
        // Stepping past the match makes a repeated fragment need its own occurrence: the two "fox
        // climb" entries in the climbing test need two climbs, not one found twice.
        at = found + fragment.size();
    }
}

// Carries the path of the preferences file along with the result, so that a test can ask for a
// stored key once the run is over.
struct Level3Run {
    RunResult run;
    std::string prefs;
};

Level3Run PlayFromTheMenu(const LumivarProcess& lumivar, const char* seconds) {
    const std::string script = lumivar.Home() / "level3.txt";
    WriteText(script, kLevel3Play);
    const std::string prefs = lumivar.Home() / "p.json";
    // The unlocked count has to be stored before the game starts, because the script clicks Entry
    // 17 one second in. The bridge test then expects the run itself to raise the count from 18 to
    // 19.
    EXPECT_EQ(lumivar.Run({"prefs", "set", "UnlockedCheckpoints", "18", "--prefs", prefs}).status, 0);
    return {lumivar.Run({"--headless", "--seconds", seconds, "--script", script, "--trace", "-", "--prefs", prefs}), prefs};
}

TEST(Level3Scene, ShippedContentPassesTheCheck) {
    std::vector<std::string> args = {"check", kContent + "/scenes/2.json"};
    for (const char* folder : {"/prefabs", "/levels/level3", "/controllers/level3", "/clips/level3"})
        for (const auto& entry : std::filesystem::directory_iterator(kContent + folder)) args.push_back(entry.path());
    args.push_back(kContent + "/controllers/level_canvas.json");
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run(args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(Level3Scene, TheCheckRefusesARopeOfFewerThanTwoPointsWithItsLine) {
    LumivarProcess lumivar;
    const std::string file = lumivar.Home() / "rope.json";
    WriteText(file,
              "{\"objects\": [\n"
              "  {\"id\": 1, \"name\": \"Rope\", \"components\": [\n"
              "     {\"type\": \"LineRenderer\"},\n"
              "     {\"type\": \"RopeController\", \"StartPoint\": \"@1\", \"EndPoint\": \"@1\", \"segmentLength\": 1}]}]}\n");
    // Both ends of the rope are the object itself, so there is no distance to divide into segments
    // of length 1. The RopeController stands on the fourth line of the text written above, which
    // is the 4 expected in the message.
    const RunResult run = lumivar.Run({"check", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE((run.out + run.err).find(file + ":4: object 'Rope': field 'RopeController.segmentLength'"), std::string::npos)
        << run.out << run.err;
}

TEST(Level3Scene, FromCheckpoint16TheBridgeBreaksAndTheFoxTakesOver) {
    LumivarProcess lumivar;
    // Twelve seconds end before the script's first fox input at 18.5, so the fox's StartWalk and
    // StopWalk expected below come without a button press.
    const Level3Run play = PlayFromTheMenu(lumivar, "12");
    ASSERT_EQ(play.run.status, 0) << play.run.err;
    ExpectInOrder(play.run.out, {
        R"("event":"scene_loaded")", R"("scene":2)",
        R"("object":"Rope Bridge","clip":"rope snap")",
        R"("key":"Level 3 Checkpoint","value":1)",
        R"("object":"Slot 7","clip":"sequence 1")",
        R"("key":"UnlockedCheckpoints","value":19)",
        R"("key":"Continue","value":18)",
        R"("object":"Fox","parameter":"StartWalk")",
        R"("object":"Fox","parameter":"StopWalk")",
    });
}

TEST(Level3Scene, TheFoxClimbsRaisesTheCreaturesAndTheDemonsStrikeEndsInTheConvoy) {
    LumivarProcess lumivar;
    const Level3Run play = PlayFromTheMenu(lumivar, "47");
    ASSERT_EQ(play.run.status, 0) << play.run.err;
    ExpectInOrder(play.run.out, {
        R"("object":"Fox","parameter":"StopWalk")",
        R"("object":"Climb Sound","clip":"fox climb")",
        R"("object":"Music Cue","clip":"hell cue")",
        R"("object":"Rise Trigger","clip":"rising")",
        R"("object":"Climb Sound","clip":"fox climb")",
        R"("object":"First Rise Trigger","clip":"rising")",
        R"("object":"Second Rise Trigger","clip":"rising")",
        R"("object":"Demon","parameter":"Hit")",
        R"("key":"Level 3 Checkpoint","value":2)",
        R"("object":"Fox","parameter":"Jump")",
        R"("object":"Demon","clip":"hit fox")",
        R"("object":"Character","parameter":"Demon")",
        R"("object":"Demon Convoy","clip":"Demon Convoy")",
        R"("object":"Character","parameter":"Drop Leg")",
        R"("object":"Demon Sword","clip":"Sword Fall")",
        R"("key":"Continue","value":19)",
    });
    // Both searches give the offset where the key begins, so they agree only if the first record
    // of 19 is also the last record of Continue. A later write of any value would move the second
    // offset.
    EXPECT_EQ(play.run.out.find(R"("key":"Continue","value":19)"), play.run.out.rfind(R"("key":"Continue")"))
        << "nothing records after the convoy";
    EXPECT_EQ(lumivar.Run({"prefs", "get", "Continue", "--prefs", play.prefs}).out, "19\n");
}

// The shipped scene 2 in this process, with the given save keys.
std::unique_ptr<Game> LoadLevel3(const std::vector<std::pair<std::string_view, int>>& keys,
                                 std::optional<InputScript> script = std::nullopt) {
    GameSetup setup;
    setup.inputScript = std::move(script);
    std::unique_ptr<Game> game = CreateGame(setup);
    // The keys are stored before the scene loads, so whatever reads them during the load already
    // finds them.
    for (const auto& [key, value] : keys) System(*game).Preferences().SetInt(key, value);
    std::string error;
    // A failed load is reported here, but the game is still returned and the caller goes on with
    // it.
    EXPECT_TRUE(game->LoadSceneNow(2, error)) << error;
    return game;
}

void RunFor(Game& game, double seconds) {
    // The frame count is cut to a whole number: 43.0 seconds give 2580 frames and 10.0 give 600.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) game.RunFrame(1.0 / 60.0);
}

TEST(Level3Scene, TheCharacterIsOnHisFeetAgainAndTakesTheSword) {
    InputScript script;
    std::vector<std::string> errors;
    // As from the menu, less the menu's 2.5 s and the clicks.
    ASSERT_TRUE(ParseInputScript("1.5 down RightButton\n4.2 up RightButton\n16.0 down FoxRightButton\n"
                                 "18.0 down FoxJumpButton\n22.5 down FoxJumpButton\n41.5 key Return\n",
                                 "level3.txt", script, errors));
    std::unique_ptr<Game> game = LoadLevel3({}, script);
    RunFor(*game, 43.0);

    SceneObject& character = *game->Find("Character");
    EXPECT_EQ(character.GetTransform().Parent(), nullptr) << "let go by the convoy";
    EXPECT_TRUE(character.GetComponent<PlayerController>()->Enabled());
    const RigidBody& body = *character.GetComponent<RigidBody>();
    EXPECT_TRUE(body.IsDynamic());
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-3f);
    EXPECT_TRUE(character.GetTransform().Find("Sword")->Object().ActiveSelf()) << "the sword is in his hand";
    EXPECT_EQ(game->FindIncludingInactive("Demon Sword"), nullptr) << "and no longer on the ground";
    EXPECT_EQ(game->Find("Convoy Demon")->GetComponent<RigidBody>(), nullptr) << "the dying demon let go of it";
}

TEST(Level3Scene, TheGrassOfTheMeadowBendsAsTheCharacterWalksThroughAndComesToRest) {
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseInputScript("0.5 down RightButton\n1.0 up RightButton\n", "walk.txt", script, errors));
    std::unique_ptr<Game> game = LoadLevel3({}, script);
    const AnimationController& tuft = *game->Find("Grass Tuft 1")->GetComponent<AnimationController>();
    bool bentLeft = false;
    bool bentRight = false;
    // Ninety frames are one and a half seconds, and the button is released at 1.0, which leaves
    // about half a second to come to rest. The flags are gathered on every frame because each bend
    // may be over before the loop ends.
    for (int frame = 0; frame < 90; ++frame) {
        game->RunFrame(1.0 / 60.0);
        bentLeft = bentLeft || tuft.GetBool("left");
        bentRight = bentRight || tuft.GetBool("right");
    }
    EXPECT_TRUE(bentLeft && bentRight) << "through both sides";
    EXPECT_FALSE(tuft.GetBool("left") || tuft.GetBool("right")) << "and still once he is past";
}

TEST(Level3Scene, AReloadAfterTheConvoyReplaysItWithoutMovingContinueBack) {
    struct Case {
        int levelKey;
        int continueAfter;
    };
    // Continue starts at 21 in each case. With level key 2 it is expected to read 19 after the
    // replay, with 3 and 5 still 21, while the unlocked count stays at 22 throughout.
    for (const Case c : {Case{2, 19}, Case{3, 21}, Case{5, 21}}) {
        SCOPED_TRACE(c.levelKey);
        std::unique_ptr<Game> game = LoadLevel3({{save_keys::kUnlockedCheckpoints, 22},
                                                 {save_keys::kContinue, 21},
                                                 {save_keys::kLevel3Checkpoint, c.levelKey}});
        // What the Level 3 loader does for these keys.
        AnimationPlayer& convoy = *game->Find("Demon Convoy")->GetComponent<AnimationPlayer>();
        convoy.Play();
        convoy.SetNormalizedSpeed("Demon Convoy", 0.96f);
        RunFor(*game, 10.0);
        // The clip must have ended within the ten seconds; otherwise the keys below would be read
        // before the replay had finished writing them.
        EXPECT_FALSE(convoy.IsPlaying());
        EXPECT_EQ(System(*game).Preferences().GetInt(save_keys::kContinue), c.continueAfter);
        EXPECT_EQ(System(*game).Preferences().GetInt(save_keys::kUnlockedCheckpoints), 22);
    }
}

}  // namespace
}  // namespace lumivar
