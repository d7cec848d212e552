/*
 * Quits an Application with 3 and then with 0, and checks that the exit code stays 3 and that the
 * quit observer hears only of the first call.
 */
#include "platform/system/application.h"

#include <vector>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

TEST(ApplicationTest, TheFirstQuitDecidesTheExitCodeAndIsReportedOnce) {
    Application application;
    std::vector<int> reported;
    application.SetQuitObserver([&](int code) { reported.push_back(code); });
    EXPECT_FALSE(application.QuitRequested());

    application.Quit(3);
    application.Quit(0);

    EXPECT_TRUE(application.QuitRequested());
    EXPECT_EQ(application.ExitCode(), 3);
    EXPECT_EQ(reported, std::vector<int> {3});
}

}  // namespace
}  // namespace lumivar
