/*
 * Checks which file DefaultPreferencePath picks for a table of environments. The variables come
 * from a lambda over a map instead of the process environment, so the result does not depend on
 * the machine.
 */
#include "platform/system/preference_path.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

TEST(PreferencePathTest, FollowsTheXdgDataHomeRule) {
    struct Case {
        std::map<std::string, std::string> environment;
        // Empty when neither variable gives an absolute folder.
        std::string expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "/data/lumivar/prefs.json"},
        {{{"XDG_DATA_HOME", "/data/"}}, "/data/lumivar/prefs.json"},
        {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/lumivar/prefs.json"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/lumivar/prefs.json"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/lumivar/prefs.json"},
        {{{"HOME", "not/absolute"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // An unset variable is nullopt, which keeps it apart from one that is set to an empty
        // value.
        const auto path = DefaultPreferencePath([&](std::string_view name) -> std::optional<std::string> {
            const auto it = c.environment.find(std::string(name));
            return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        // Normalising removes doubled separators, so a trailing slash in the variable does not
        // matter.
        EXPECT_EQ(path.lexically_normal().string(), c.expected) << ::testing::PrintToString(c.environment);
    }
}

}  // namespace
}  // namespace lumivar
