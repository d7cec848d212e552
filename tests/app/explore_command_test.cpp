#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

const std::string kFixtures = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/explore/";

// A guide that names an object the scene does not have is refused with the
// file, the guide and the field; the trigger that is there passes.
TEST(ExplorationGuideCheck, RefusesAMissingRequiredTrigger) {
    LumivarProcess lumivar;
    const RunResult run = lumivar.Run({"check", kFixtures + "guide_faults.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("object 'Guide': field 'ExplorationGuide.requiredTriggers[1]': \"@9\": no object has id 9"),
              std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("requiredTriggers[0]"), std::string::npos) << run.err;
}

struct BadExploreLine {
    std::vector<std::string> args;
    const char* says;
};

TEST(ExploreCommandLine, RefusesWhatCannotBeExplored) {
    const BadExploreLine kLines[] = {
        {{"explore", "--key", "2"}, "only scenes 1 and 2 have level keys"},
        {{"explore", "--scene", "1", "--key", "6"}, "not a level key"},
        {{"explore", "--entry", "3", "--key", "1"}, "not both"},
        {{"explore", "--scene", "0", "--entry", "3"}, "drop --scene"},
        {{"explore", "--minutes", "0"}, "above 0"},
        {{"explore", "--seeds"}, "needs a value"},
        {{"explore", "--fast", "1"}, "unknown explore option"},
    };
    for (const BadExploreLine& line : kLines) {
        const Command command = ParseCommandLine(line.args);
        const auto* usage = std::get_if<UsageError>(&command);
        ASSERT_NE(usage, nullptr) << line.args.back();
        EXPECT_NE(usage->message.find(line.says), std::string::npos) << usage->message;
    }
    const Command good = ParseCommandLine({"explore", "--scene", "2", "--key", "3", "--seed", "9", "--seeds", "4"});
    const auto* explore = std::get_if<ExploreCommand>(&good);
    ASSERT_NE(explore, nullptr);
    EXPECT_EQ(explore->scene, 2);
    EXPECT_EQ(*explore->key, 3);
    EXPECT_EQ(explore->seed, 9u);
    EXPECT_EQ(explore->seeds, 4);
}

// Two runs of one seed on the shipped scene 0 write the same summary.
TEST(ExploreCommand, IsTheSameRunForASeed) {
    LumivarProcess lumivar;
    const std::string first = (lumivar.Home() / "first").string();
    const std::string second = (lumivar.Home() / "second").string();
    const RunResult a = lumivar.Run({"explore", "--minutes", "3", "--seed", "5", "--out", first});
    const RunResult b = lumivar.Run({"explore", "--minutes", "3", "--seed", "5", "--out", second});
    ASSERT_TRUE(a.status == 0 || a.status == 1) << a.err;
    EXPECT_EQ(a.out, b.out);
    const std::string summary = ReadText(first + "/summary.json");
    EXPECT_EQ(summary, ReadText(second + "/summary.json"));

    JsonValue root;
    JsonError error;
    ASSERT_TRUE(ParseJson(summary, root, error)) << error.message;
    EXPECT_DOUBLE_EQ(root.Find("explored_minutes")->number, 3.0);
    EXPECT_GT(root.Find("places_visited")->integer, 10);
    EXPECT_EQ(a.status, root.Find("violations")->items.empty() ? 0 : 1);
}

// Each violation's recording replays headless and ends two seconds past it.
TEST(ExploreCommand, EachViolationHasARecordingCutJustPastIt) {
    LumivarProcess lumivar;
    const std::string out = (lumivar.Home() / "out").string();
    const RunResult run = lumivar.Run({"explore", "--scene", "1", "--content", kFixtures + "gap", "--minutes", "1",
                                       "--seeds", "2", "--out", out});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    JsonValue root;
    JsonError error;
    ASSERT_TRUE(ParseJson(ReadText(out + "/summary.json"), root, error)) << error.message;
    const std::vector<JsonValue>& violations = root.Find("violations")->items;
    ASSERT_FALSE(violations.empty());
    for (const JsonValue& violation : violations) {
        const std::string record = out + "/" + violation.Find("record")->string;
        const RunResult replay = lumivar.Run({"--replay", record, "--quiet", "--trace", "-"});
        EXPECT_EQ(replay.status, 0) << record << ": " << replay.err;
        const size_t end = replay.out.rfind(R"({"event":"end","t":)");
        ASSERT_NE(end, std::string::npos);
        const double endsAt = std::stod(replay.out.substr(end + 19));
        const double at = violation.Find("time")->number;
        EXPECT_GE(endsAt, at);
        EXPECT_LE(endsAt, at + 2.1);
    }
}

}  // namespace
}  // namespace lumivar
