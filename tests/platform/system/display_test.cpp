/*
 * Checks how Display turns requested settings into the ones it reports, with no backend attached.
 * Refusals come in two kinds. The setters for resolution and sleep timeout return false and leave
 * the earlier state whole, while those for quality, anti-aliasing, vsync and frame rate replace a
 * bad number with a usable one. Each test builds its own Display, but within a test later checks
 * build on values set before.
 */
#include "platform/system/display.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

TEST(DisplayTest, WithoutABackendOffersCommonModesAndRunsInOne) {
    const Display display;

    EXPECT_EQ(display.SupportedResolutions(),
              (std::vector<Resolution> {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}}));
    EXPECT_EQ(display.CurrentResolution(), (Resolution {1280, 720, 60}));
    EXPECT_EQ(display.TargetFrameRate(), -1);
    EXPECT_EQ(display.SleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_TRUE(display.CursorVisible());
}

TEST(DisplayTest, SetResolutionTakesTheBestRefreshRateOfThatSize) {
    Display display;
    // The 144 Hz mode stands between the other two of its size, so taking the first or the last
    // match would fail.
    display.SetSupportedResolutions({{1920, 1080, 60}, {1920, 1080, 144}, {1920, 1080, 120}, {2560, 1440, 75}});

    EXPECT_TRUE(display.SetResolution(1920, 1080, true));
    EXPECT_EQ(display.CurrentResolution(), (Resolution {1920, 1080, 144}));
    EXPECT_TRUE(display.FullScreen());

    // No supported mode has this size, so there is no refresh rate to look up and the 144 of the
    // call before stays.
    EXPECT_TRUE(display.SetResolution(1000, 700, false)) << "a window may have any size";
    EXPECT_EQ(display.CurrentResolution(), (Resolution {1000, 700, 144})) << "refresh rate kept";
    EXPECT_FALSE(display.FullScreen());

    // Both refused calls ask for full screen, so the checks below also show that a bad size leaves
    // the full-screen flag alone.
    EXPECT_FALSE(display.SetResolution(0, 700, true));
    EXPECT_FALSE(display.SetResolution(1000, -1, true));
    EXPECT_EQ(display.CurrentResolution(), (Resolution {1000, 700, 144}));
    EXPECT_FALSE(display.FullScreen());
}

TEST(DisplayTest, ThreeQualityLevelsAndTheLevelStaysAmongThem) {
    Display display;
    EXPECT_EQ(Display::QualityNames(), (std::array<std::string_view, 3> {"Low", "Medium", "High"}));
    EXPECT_EQ(display.QualityLevel(), 2);

    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {100, 2}, {-1, 0}};
    for (const auto& [requested, level] : cases) {
        display.SetQualityLevel(requested);
        EXPECT_EQ(display.QualityLevel(), level) << requested;
    }
}

TEST(DisplayTest, OutOfRangeSettingsBecomeTheNearestMeaningfulOne) {
    Display display;
    // Counts round down to 0, 2, 4 or 8: 7 becomes 4 although 8 is closer, and 64 stops at 8.
    const std::pair<int, int> antiAliasing[] = {
        {0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {64, 8}, {-4, 0},
    };
    for (const auto& [requested, samples] : antiAliasing) {
        display.SetAntiAliasing(requested);
        EXPECT_EQ(display.AntiAliasing(), samples) << requested;
    }
    const std::pair<int, int> vSync[] = {{0, 0}, {1, 1}, {4, 4}, {5, 4}, {-1, 0}};
    for (const auto& [requested, count] : vSync) {
        display.SetVSyncCount(requested);
        EXPECT_EQ(display.VSyncCount(), count) << requested;
    }
    // Zero and negative rates all become -1, the value a new Display starts with.
    const std::pair<int, int> frameRate[] = {{300, 300}, {0, -1}, {-5, -1}, {30, 30}, {-1, -1}};
    for (const auto& [requested, rate] : frameRate) {
        display.SetTargetFrameRate(requested);
        EXPECT_EQ(display.TargetFrameRate(), rate) << requested;
    }
}

TEST(DisplayTest, SleepTimeoutTakesSecondsOrOneOfTheTwoSpecialValues) {
    Display display;
    EXPECT_TRUE(display.SetSleepTimeout(SleepTimeout::NeverSleep));
    EXPECT_EQ(display.SleepTimeout(), -1);
    EXPECT_TRUE(display.SetSleepTimeout(30));
    EXPECT_EQ(display.SleepTimeout(), 30);

    // The special values are -1 and -2, so not every negative number is refused: -3 is the first
    // one below them.
    EXPECT_FALSE(display.SetSleepTimeout(0));
    EXPECT_FALSE(display.SetSleepTimeout(-3));
    EXPECT_EQ(display.SleepTimeout(), 30);
    EXPECT_TRUE(display.SetSleepTimeout(SleepTimeout::SystemSetting));
    EXPECT_EQ(display.SleepTimeout(), -2);
}

TEST(DisplayTest, TheSystemLanguageComesFromTheGivenEnvironment) {
    const std::map<std::string, std::string> german {{"LANG", "de_DE.UTF-8"}};
    const Display display([&](std::string_view name) -> std::optional<std::string> {
        const auto it = german.find(std::string(name));
        // The second branch names the optional type because nullopt and a plain string have no
        // common type.
        return it == german.end() ? std::nullopt : std::optional<std::string>(it->second);
    });

    EXPECT_EQ(display.SystemLanguage(), SystemLanguage::German);
    EXPECT_EQ(Display().SystemLanguage(), SystemLanguage::English);
}

}  // namespace
}  // namespace lumivar
