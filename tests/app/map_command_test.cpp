#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/shapes.h"
#include "app/game_setup.h"
#include "app/map_command.h"
#include "app/map_painter.h"
#include "tests/app/decoded_png.h"
#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using namespace map_colours;

const std::string kFixture = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/map";

// Only red, green and blue are compared; alpha is ignored.
bool Same(const SDL_Color& a, const Color& b) {
    const SDL_Color c = ToSdlColor(b);
    return a.r == c.r && a.g == c.g && a.b == c.b;
}

std::string Describe(const SDL_Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The fixture scene, as the map command loads it.
std::unique_ptr<Game> LoadFixture() {
    GameSetup setup;
    setup.contentRoot = kFixture;
    // Every environment lookup comes back empty, so settings on the machine that runs the tests do
    // not reach the game.
    setup.environment = [](std::string_view) { return std::nullopt; };
    std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    EXPECT_TRUE(game->LoadSceneNow(0, error)) << error;
    return game;
}

// The game is declared before the picture, so it is built first and destroyed last. A constructor
// cannot use ASSERT, so a failed drawing is only noted there, and each test asserts the picture
// again before using it.
class MapOverview : public ::testing::Test {
protected:
    MapOverview() : game(LoadFixture()) {
        std::string error;
        picture = MapPicture::Draw(*game, 800, game->Log(), error);
        EXPECT_NE(picture, nullptr) << error;
    }

    SDL_Color At(const Vec2& world) const {
        const Vec2 p = picture->PixelOf(world);
        return picture->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<MapPicture> picture;
};

TEST_F(MapOverview, EachThingStandsWhereItsWorldPositionSaysInItsColour) {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 800);
    struct Case {
        const char* what;
        Vec2 world;
        const Color& colour;
    };
    const Case cases[] = {
        {"the static floor", Vec2(2.0f, -1.5f), kStatic},
        {"the dynamic crate", Vec2(3.0f, 6.0f), kDynamic},
        {"the trigger's left edge", Vec2(6.0f, 2.7f), kTrigger},
        {"the trigger's bottom edge", Vec2(7.3f, 2.0f), kTrigger},
        {"the lit zone's edge", Vec2(-4.0f, 2.7f), kLitZone},
        {"the checkpoint object", Vec2(-7.0f, 2.0f), kCheckpoint},
    };
    for (const Case& c : cases) {
        const SDL_Color got = At(c.world);
        EXPECT_TRUE(Same(got, c.colour)) << c.what << ": got " << Describe(got);
    }
    // A trigger is an outline: inside it the grid shows through.
    EXPECT_FALSE(Same(At(Vec2(7.3f, 3.3f)), kTrigger));
    // A lit zone is shaded: warmer than the night around it.
    const SDL_Color lit = At(Vec2(-3.3f, 3.3f));
    const SDL_Color dark = At(Vec2(-5.7f, 3.3f));
    // The margin of 40 in red makes the shading clearly visible, so a slight difference between
    // the two points is not enough.
    EXPECT_GT(lit.r, dark.r + 40) << Describe(lit) << " against " << Describe(dark);
    // The template is left out.
    EXPECT_FALSE(Same(At(Vec2(0.3f, 6.3f)), kStatic));
}

TEST_F(MapOverview, PlayedToAMomentTheCommandDrawsThatMoment) {
    ASSERT_NE(picture, nullptr);
    testing::TempFolder folder;
    const std::string script = (folder / "script.txt").string();
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the command opens it.
    std::ofstream(script) << "0.5 key Return\n";
    MapCommand command;
    command.picture = (folder / "later.png").string();
    command.sceneFile = kFixture + "/scenes/0.json";
    command.scriptPath = script;
    command.at = 3.0;
    command.width = 800;
    std::ostringstream out, err;
    ASSERT_EQ(RunMapCommand(command, out, err), 0) << err.str();

    testing_app::DecodedPng png;
    ASSERT_TRUE(testing_app::ReadPng(command.picture, png));
    ASSERT_EQ(png.width, picture->Width());
    // The lambda below places world points with the first picture's mapping, which fits the new
    // image only while size and bounds are the same. That is why both dimensions are asserted
    // before a pixel is read.
    ASSERT_EQ(png.height, picture->Height()) << "the post keeps the scene's bounds";
    auto at = [&](const Vec2& world) {
        const Vec2 p = picture->PixelOf(world);
        return png.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Three seconds on, the crate rests on the floor, no longer where it started.
    EXPECT_TRUE(Same(at(Vec2(3.0f, 0.5f)), kDynamic)) << Describe(at(Vec2(3.0f, 0.5f)));
    // This is the crate's place in the undisturbed scene, where the first test finds the dynamic
    // colour; it must be gone from there as well as present on the floor.
    EXPECT_FALSE(Same(at(Vec2(3.0f, 6.0f)), kDynamic));
}

TEST(MapCommand, ASceneThatDoesNotLoadGivesTheLoadersFaultsAndNoPicture) {
    testing::TempFolder folder;
    MapCommand command;
    command.picture = (folder / "bad.png").string();
    command.sceneFile = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/content/bad_objects.json";
    std::ostringstream out, err;
    EXPECT_EQ(RunMapCommand(command, out, err), 1);
    EXPECT_NE(err.str().find("bad_objects.json:2: "), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(command.picture));
}

}  // namespace
}  // namespace lumivar

namespace lumivar {
namespace {

// An explorer's visits shade their cells and its violations are marked
// where they broke, even outside the level, which the picture then takes in.
TEST(MapExplored, VisitedCellsAreShadedAndViolationsMarkedWhereTheyBroke) {
    const std::unique_ptr<Game> game = LoadFixture();
    MapOverlay overlay;
    overlay.cellSize = 2.0f;
    overlay.visitedCells = {Vec2(60.0f, 40.0f)};
    overlay.violations = {{Vec2(-30.0f, -20.0f), "stuck"}};
    std::string error;
    const std::unique_ptr<MapPicture> picture = MapPicture::Draw(*game, 800, game->Log(), error, &overlay);
    ASSERT_NE(picture, nullptr) << error;
    auto at = [&](const Vec2& world) {
        const Vec2 p = picture->PixelOf(world);
        return picture->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const SDL_Color visited = at(Vec2(61.0f, 41.0f));
    EXPECT_FALSE(Same(visited, kBackground) || Same(visited, kGridMinor) || Same(visited, kGridMajor))
        << Describe(visited);
    EXPECT_TRUE(Same(at(Vec2(-30.0f, -20.0f)), kViolation)) << Describe(at(Vec2(-30.0f, -20.0f)));
}

TEST(MapExplored, AFolderWithoutASummaryIsRefused) {
    testing::TempFolder folder;
    MapCommand command;
    command.picture = (folder / "map.png").string();
    command.sceneFile = kFixture + "/scenes/0.json";
    command.exploreDir = folder.Path().string();
    std::ostringstream out, err;
    EXPECT_EQ(RunMapCommand(command, out, err), 1);
    EXPECT_NE(err.str().find("--explore:"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(command.picture));
}

}  // namespace
}  // namespace lumivar
