#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// One small level (tests/fixtures/explore/NAME/scenes/1.json) and the rule
// its layout must break, or "" for none.
struct RuleCase {
    const char* level;
    const char* breaks;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.level; }

const RuleCase kCases[] = {
    {"room", ""},                            // walls all round: nothing breaks
    {"gap", "out-of-world"},                 // a gap with nothing below to catch the fall
    {"hanging_gate", "set-piece-skipped"},   // a required trigger he walks under
    {"tall_gate", ""},                       // the same trigger from the ground up
    {"pit", "stuck"},                        // walls higher than his jump a step each way
    {"no_controls", "no-control"},           // a set piece that never gives control back
    {"held_in_pit", "no-control"},           // the pit, held by a set piece with the controls shown: not stuck
    {"walled_off", "no-way-on"},             // the next required trigger beyond a wall
    {"faulty", "fault"},                     // a hazard whose death manager is missing
};

class ExplorerRule : public ::testing::TestWithParam<RuleCase> {};

// Three seeds of two minutes each find the broken rule, and only that one.
TEST_P(ExplorerRule, FiresExactlyWhereTheLevelBreaksIt) {
    const RuleCase& c = GetParam();
    LumivarProcess lumivar;
    const std::string out = (lumivar.Home() / "out").string();
    const RunResult run = lumivar.Run({"explore", "--scene", "1", "--minutes", "2", "--seeds", "3", "--jobs", "1",
                                       "--content", std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/explore/" + c.level,
                                       "--out", out});
    const std::string expected = c.breaks;
    EXPECT_EQ(run.status, expected.empty() ? 0 : 1) << run.out << run.err;

    JsonValue summary;
    JsonError error;
    ASSERT_TRUE(ParseJson(ReadText(out + "/summary.json"), summary, error)) << error.message;
    const std::vector<JsonValue>& violations = summary.Find("violations")->items;
    EXPECT_EQ(violations.empty(), expected.empty()) << run.out;
    for (const JsonValue& violation : violations)
        EXPECT_EQ(violation.Find("rule")->string, expected) << violation.Find("what")->string;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExplorerRule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             std::string name = info.param.level;
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace lumivar
