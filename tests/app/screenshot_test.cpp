/*
 * Renders a game to PNG files with RenderOffscreen and checks the picture, the state of the game
 * afterwards, and the errors for places and sizes that cannot work. The tests write into a folder
 * that SetUp makes and TearDown removes with all it holds. The folder's name carries the process
 * id, so test processes running at the same time do not share it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/screenshot.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/ui_system.h"
#include "tests/app/decoded_png.h"
#include "tests/app/desktop_fixture.h"

namespace lumivar::desktoptest {
namespace {

using testing_app::DecodedPng;
using testing_app::ReadPng;

class ScreenshotTest : public OffscreenFixture {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("lumivar-screenshot-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(ScreenshotTest, RenderOffscreenWritesTheFrameAsAPng) {
    AddSprite("Centre", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, kRed);
    const std::string path = (folder / "frame.png").string();
    std::string error;
    ASSERT_TRUE(RenderOffscreen(game, 200, 100, path, error)) << error;

    DecodedPng png;
    ASSERT_TRUE(ReadPng(path, png));
    EXPECT_EQ(png.width, 200);
    EXPECT_EQ(png.height, 100);
    // In a picture of 200 x 100, pixel (100, 50) is the middle, where the sprite at the origin
    // lands. Pixel (5, 5) lies near a corner, clear of it.
    EXPECT_TRUE(SameColour(png.At(100, 50), kRed));
    EXPECT_TRUE(SameColour(png.At(5, 5), kGreyboxBackground));
    EXPECT_EQ(png.At(5, 5).a, 255);
}

TEST_F(ScreenshotTest, TakingThePictureLeavesTheRunAsItWas) {
    InputModules modules = AddInputModules(game);
    // The window's size differs from the 320 x 180 picture below in both directions, so a size
    // left over from the rendering would show.
    modules.ui.SetScreenSize({1920.0f, 1080.0f});
    camera.SetViewportSize(1920, 1080);
    std::string error;
    ASSERT_TRUE(RenderOffscreen(game, 320, 180, (folder / "frame.png").string(), error)) << error;
    EXPECT_EQ(camera.ViewportWidth(), 1920);
    EXPECT_EQ(camera.ViewportHeight(), 1080);
    EXPECT_EQ(modules.ui.ScreenSize(), Vec2(1920.0f, 1080.0f));
}

TEST_F(ScreenshotTest, AnUnwritablePlaceIsAnErrorAndLeavesNothing) {
    const std::filesystem::path missingFolder = folder / "no-such-folder";
    std::string error;
    EXPECT_FALSE(RenderOffscreen(game, 64, 64, (missingFolder / "frame.png").string(), error));
    EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    // A good picture is written first, so the search at the end covers what a success leaves
    // behind as well as a failure.
    const std::string existing = (folder / "kept.png").string();
    ASSERT_TRUE(RenderOffscreen(game, 64, 64, existing, error)) << error;
    const std::string directory = (folder / "a-folder").string();
    std::filesystem::create_directories(directory);
    EXPECT_FALSE(RenderOffscreen(game, 64, 64, directory, error)) << "a folder is not a file";
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

TEST_F(ScreenshotTest, ASizeBelowOnePixelIsRefused) {
    std::string error;
    // The height is valid, so the zero width alone has to cause the refusal.
    EXPECT_FALSE(RenderOffscreen(game, 0, 100, (folder / "frame.png").string(), error));
    EXPECT_NE(error.find("0 x 100"), std::string::npos) << error;
}

}  // namespace
}  // namespace lumivar::desktoptest
