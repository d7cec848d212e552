#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/app/scenario_run.h"

namespace lumivar {
namespace {

using namespace testing_app;

// A headless run of the shipped game with `script` (a line a press), the
// trace on standard output and one dump at each of `moments`, read back
// through `dumps`.
RunResult Played(const LumivarProcess& lumivar, const std::vector<std::string>& extra, const std::string& script,
                 double seconds, const std::vector<double>& moments) {
    const std::string file = lumivar.Home() / "play.txt";
    WriteText(file, script);
    std::vector<std::string> args{"--headless", "--quiet", "--seconds", std::to_string(seconds), "--script", file,
                                  "--trace", "-", "--prefs", lumivar.Home() / "p.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    for (size_t i = 0; i < moments.size(); ++i) {
        args.push_back("--dump");
        args.push_back((lumivar.Home() / ("at" + std::to_string(i) + ".json")).string() + "@" + std::to_string(moments[i]));
    }
    return lumivar.Run(args);
}

Dump DumpAt(const LumivarProcess& lumivar, size_t index) {
    return Dump(lumivar.Home() / ("at" + std::to_string(index) + ".json"));
}

// The game opens from black: the start panel over the menu fades out and
// hides itself as its fade ends, and the menu's keys work beneath it.
TEST(StartPanel, TheMenuOpensFromBlackAndThePanelHidesItselfWhenItsFadeEnds) {
    LumivarProcess lumivar;
    const RunResult run = Played(lumivar, {}, "0.2 key Return\n", 1.0, {0.02, 0.6});
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump opening = DumpAt(lumivar, 0);
    ASSERT_TRUE(opening.Active("MenuCanvas/StartPanel"));
    EXPECT_GT(opening.Field("MenuCanvas/StartPanel", "Panel", "color").items[3].number, 0.9) << "black at first";
    EXPECT_FALSE(DumpAt(lumivar, 1).Active("MenuCanvas/StartPanel")) << "gone once its fade has played";
    EXPECT_TRUE(Has(run.out, R"("object":"Character","parameter":"StartFall")")) << "Return during the fade started a game";
}

// The opening's fall: the camera lowers with the character, easing in, and
// hands over to the follow once he has landed.
TEST(OpeningCamera, TheCameraLowersWithTheFallingCharacterAndLetsTheFollowTakeOver) {
    LumivarProcess lumivar;
    const RunResult run = Played(lumivar, {}, "0.5 click StartButton\n", 13.0, {1.6, 6.0, 9.2, 12.5});
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump easing = DumpAt(lumivar, 0), onBranch = DumpAt(lumivar, 1), landed = DumpAt(lumivar, 2),
               playing = DumpAt(lumivar, 3);
    EXPECT_TRUE(easing.Enabled("Main Camera", "CameraDescend"));
    EXPECT_GT(easing.Y("Main Camera"), easing.Y("Character") + 2.0f) << "it eases in while he drops away";
    EXPECT_LT(std::abs(onBranch.Y("Main Camera") - onBranch.Y("Character")), 2.0f) << "at his height on the branch";
    EXPECT_FALSE(landed.Enabled("Main Camera", "CameraDescend"));
    EXPECT_LT(std::abs(landed.Y("Main Camera") - landed.Y("Character")), 0.5f) << "he is in the middle of the view";
    EXPECT_TRUE(playing.Enabled("Main Camera", "CameraFollow"));
    EXPECT_NEAR(playing.Y("Main Camera") - playing.Y("Character"), 5.0f, 0.5f) << "the follow's own height";
}

// The game's last shot: the camera moves in on the crouching girl, centres
// her, and drifts slowly on toward the light as the screen fades.
TEST(EndingCamera, TheLastShotDriftsTowardTheLightAsTheScreenFades) {
    LumivarProcess lumivar;
    const RunResult run = Played(lumivar, {"--scene", "3"}, "0.5 down RightButton\n", 21.0, {14.7, 21.0});
    ASSERT_EQ(run.status, 0) << run.err;
    const Dump centred = DumpAt(lumivar, 0), last = DumpAt(lumivar, 1);
    EXPECT_FALSE(centred.Enabled("Main Camera", "CameraMove"));
    EXPECT_NEAR(centred.X("Main Camera"), centred.X("Girl"), 0.2f);
    EXPECT_TRUE(last.Enabled("Main Camera", "CameraMove"));
    EXPECT_FALSE(last.Enabled("Main Camera", "CameraFollow"));
    EXPECT_GT(last.X("Main Camera"), last.X("Girl") + 2.0f) << "toward the light, on her right";
    EXPECT_LT(last.X("Main Camera"), last.X("Lumivar Light")) << "slowly: the light is still ahead";
}

}  // namespace
}  // namespace lumivar
