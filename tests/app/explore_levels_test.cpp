#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using namespace testing_app;

// Where the explorer starts: a new game, a level-selection entry, or a level
// key. Levels 2 to 4 add their rows as their levels keep the rules.
struct Start {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

const Start kStarts[] = {
    {"Scene0", {"--scene", "0"}},     {"Entry0", {"--entry", "0"}}, {"Entry1", {"--entry", "1"}},
    {"Entry2", {"--entry", "2"}},     {"Entry3", {"--entry", "3"}}, {"Entry4", {"--entry", "4"}},
    {"Entry5", {"--entry", "5"}},     {"Entry6", {"--entry", "6"}}, {"Entry7", {"--entry", "7"}},
    {"Entry8", {"--entry", "8"}},     {"Entry9", {"--entry", "9"}}, {"Entry10", {"--entry", "10"}},
    // Levels 2 and 3 from their start and from each level key, and Level 4.
    {"Scene1", {"--scene", "1"}},
    {"Scene1Key1", {"--scene", "1", "--key", "1"}}, {"Scene1Key2", {"--scene", "1", "--key", "2"}},
    {"Scene1Key3", {"--scene", "1", "--key", "3"}}, {"Scene1Key4", {"--scene", "1", "--key", "4"}},
    {"Scene1Key5", {"--scene", "1", "--key", "5"}},
    {"Scene2", {"--scene", "2"}},
    {"Scene2Key1", {"--scene", "2", "--key", "1"}}, {"Scene2Key2", {"--scene", "2", "--key", "2"}},
    {"Scene2Key3", {"--scene", "2", "--key", "3"}}, {"Scene2Key4", {"--scene", "2", "--key", "4"}},
    {"Scene2Key5", {"--scene", "2", "--key", "5"}},
    {"Scene3", {"--scene", "3"}},
};

class ExploredLevel : public ::testing::TestWithParam<Start> {};

// A short, fixed budget of curious play from each start breaks no rule:
// three seeds of two minutes each (the long runs are in the notes).
TEST_P(ExploredLevel, KeepsEveryRuleForAShortBudgetOfSeeds) {
    LumivarProcess lumivar;
    std::vector<std::string> args = {"explore", "--minutes", "2", "--seeds", "3", "--jobs", "1",
                                     "--out", (lumivar.Home() / "out").string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const RunResult run = lumivar.Run(args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(Starts, ExploredLevel, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivar
