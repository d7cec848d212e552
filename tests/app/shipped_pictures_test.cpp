// Pictures of the shipped scenes, drawn offscreen as the window draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/desktop/debug_colours.h"
#include "app/desktop/offscreen.h"
#include "app/desktop/surface_rows.h"
#include "app/game_setup.h"
#include "platform/core/game.h"
#include "platform/core/json.h"
#include "platform/core/scene_dump.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "tests/app/decoded_png.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Game> PlayShipped(int scene, const std::string& script, double seconds) {
    GameSetup setup;
    setup.preferencePath.clear();
    setup.environment = [](std::string_view) { return std::nullopt; };
    if (!script.empty()) {
        InputScript input;
        std::vector<std::string> faults;
        EXPECT_TRUE(ParseInputScript(script, "test", input, faults));
        setup.inputScript = std::move(input);
    }
    std::unique_ptr<Game> game = CreateGame(setup);
    std::string error;
    EXPECT_TRUE(game->LoadSceneNow(scene, error)) << error;
    while (game->GetTime().RealTime() + 1e-9 < seconds) game->RunFrame(kFrame);
    return game;
}

std::unique_ptr<OffscreenTarget> Target(Game& game) {
    std::string error;
    auto target = OffscreenTarget::Create(kWidth, kHeight, game.Log(), error);
    EXPECT_NE(target, nullptr) << error;
    return target;
}

bool Same(SDL_Color a, const Color& b) {
    const SDL_Color c = ToSdlColor(b);
    return a.r == c.r && a.g == c.g && a.b == c.b;
}

int CountOf(const OffscreenTarget& target, const Color& colour) {
    int count = 0;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) count += Same(target.PixelAt(x, y), colour) ? 1 : 0;
    return count;
}

int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

TEST(ShippedPictures, APlayFrameShowsNoneOfTheDebugOverlaysColours) {
    struct Moment {
        int scene;
        double seconds;
    };
    // The menu over the opening, the mine's wagon, the blizzard's meadow, the girl's meadow.
    for (const Moment moment : {Moment{0, 1.6}, Moment{1, 1.0}, Moment{2, 1.0}, Moment{3, 1.0}}) {
        SCOPED_TRACE("scene " + std::to_string(moment.scene));
        std::unique_ptr<Game> game = PlayShipped(moment.scene, "", moment.seconds);
        std::unique_ptr<OffscreenTarget> target = Target(*game);
        target->Draw(*game);
        for (const Color& colour : {kDebugTrigger, kDebugLitZone, kDebugCollider})
            EXPECT_EQ(CountOf(*target, colour), 0);
        target->Renderer().SetDebugDraw(true);
        target->Draw(*game);
        EXPECT_GT(CountOf(*target, kDebugTrigger) + CountOf(*target, kDebugCollider), 0) << "the overlay shows";
    }
}

TEST(ShippedPictures, DebugDrawOnTheCommandLinePutsTheOverlayInTheScreenshot) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumivar-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    testing_app::LumivarProcess lumivar;
    for (const bool debug : {false, true}) {
        const std::string png = (folder / (debug ? "debug.png" : "play.png")).string();
        std::vector<std::string> args{"--headless", "--quiet", "--scene", "2", "--seconds", "1.1", "--screenshot",
                                      png + "@1"};
        if (debug) args.insert(args.begin(), "--debug-draw");
        ASSERT_EQ(lumivar.Run(args).status, 0);
        testing_app::DecodedPng picture;
        ASSERT_TRUE(testing_app::ReadPng(png, picture));
        int overlay = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                overlay += Same(picture.At(x, y), kDebugTrigger) || Same(picture.At(x, y), kDebugCollider) ? 1 : 0;
        EXPECT_EQ(overlay > 0, debug) << png;
    }
    std::filesystem::remove_all(folder);
}

// Where the scene dump puts the character, and what the picture shows there.
TEST(ShippedPictures, TheCharactersFigureIsDrawnWhereTheDumpSaysHeStands) {
    // The playthrough's opening: the fall, the hand-over, the walk to the torch.
    std::unique_ptr<Game> game = PlayShipped(0, "0.5 click StartButton\n12.3 hold RightArrow 0.02\n", 14.0);
    JsonValue dump;
    JsonError error;
    ASSERT_TRUE(ParseJson(DumpSceneTree(*game), dump, error));
    std::optional<Vec3> stands;
    for (const JsonValue& object : dump.Find("objects")->items)
        if (object.Find("path")->string == "Character") {
            const JsonValue& p = *object.Find("position");
            stands = Vec3(p.items[0].number, p.items[1].number, p.items[2].number);
        }
    ASSERT_TRUE(stands.has_value());

    // The figure is what changes when he is taken out of the picture.
    std::unique_ptr<OffscreenTarget> target = Target(*game);
    target->Draw(*game);
    std::vector<SDL_Color> with;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) with.push_back(target->PixelAt(x, y));
    // His parts go, he stays: the grass in front keeps below his feet either way.
    Transform& character = game->Find("Character")->GetTransform();
    for (size_t i = 0; i < character.ChildCount(); ++i) character.Child(i).Object().SetActive(false);
    target->Draw(*game);
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const SDL_Color a = with[static_cast<size_t>(y) * kWidth + x], b = target->PixelAt(x, y);
            if (std::abs(Brightness(a) - Brightness(b)) < 24) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "nothing of him is drawn";

    const Camera& camera = *MainCamera(*game);
    auto surfaceOf = [&](Vec3 world) {
        const Vec3 screen = camera.WorldToScreen(world);
        return SurfaceFromScreen(Vec2(screen.x, screen.y), static_cast<float>(kHeight));
    };
    const Vec2 feet = surfaceOf(*stands - Vec3(0.0f, 1.1f, 0.0f)), head = surfaceOf(*stands + Vec3(0.0f, 1.2f, 0.0f));
    const float height = feet.y - head.y, slack = 0.25f * height;
    EXPECT_NEAR((left + right) * 0.5f, feet.x, 0.5f * height) << "across";
    EXPECT_GE(top, head.y - slack);
    EXPECT_LE(bottom, feet.y + slack);
    EXPECT_GT(bottom - top, 0.6f * height) << "his whole height, not a part of him";
}

TEST(ShippedPictures, TheMenuFrameShowsTheTitle) {
    std::unique_ptr<Game> game = PlayShipped(0, "", 1.6);
    std::unique_ptr<OffscreenTarget> target = Target(*game);
    target->Draw(*game);
    const SceneObject* title = game->Find("MenuCanvas/MainButtons/Title");
    ASSERT_NE(title, nullptr);
    const std::optional<ScreenRect> rect = game->FindModule<UiSystem>()->ScreenRectOf(*title);
    ASSERT_TRUE(rect.has_value());
    const SDL_FRect box = SurfaceFromScreen(*rect, static_cast<float>(kHeight));
    int lit = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
            lit += Brightness(target->PixelAt(x, y)) > 500 ? 1 : 0;
    EXPECT_GT(lit, 200) << "the title's letters are drawn bright over the dark";
}

TEST(ShippedPictures, TheOnScreenControlsShowAfterATouchAndHideAfterAKey) {
    // Level 3 after its title: the character's controls are on screen.
    std::unique_ptr<Game> game = PlayShipped(2, "", 2.0);
    std::unique_ptr<OffscreenTarget> target = Target(*game);
    target->Draw(*game);  // lays the interface out on the target
    const SceneObject* left = game->Find("LeftButton");
    ASSERT_NE(left, nullptr);
    const std::optional<ScreenRect> rect = game->FindModule<UiSystem>()->ScreenRectOf(*left);
    ASSERT_TRUE(rect.has_value());
    const Vec2 centre = SurfaceFromScreen((rect->min + rect->max) * 0.5f, static_cast<float>(kHeight));
    // A point inside the button's box but beside its label.
    const int x = static_cast<int>(centre.x + rect->Size().x * 0.35f), y = static_cast<int>(centre.y);
    auto drawn = [&] {
        target->Draw(*game);
        return target->PixelAt(x, y);
    };
    InputSystem& input = *game->FindModule<InputSystem>();
    const SDL_Color before = drawn();

    // Each frame is drawn as the window draws it, so the renderer sees every press.
    input.PointerDown(Vec2(kWidth * 0.5f, kHeight * 0.9f), 7);  // a finger, away from every control
    game->RunFrame(kFrame);
    drawn();
    input.PointerUp(Vec2(kWidth * 0.5f, kHeight * 0.9f), 7);
    game->RunFrame(kFrame);
    const SDL_Color touched = drawn();
    EXPECT_GT(std::abs(Brightness(touched) - Brightness(before)), 30) << "shown after a touch";

    input.PressKey(Key::A);
    game->RunFrame(kFrame);
    drawn();
    input.ReleaseKey(Key::A);
    game->RunFrame(kFrame);
    EXPECT_LT(std::abs(Brightness(drawn()) - Brightness(before)), 30) << "hidden after a key";
}

}  // namespace
}  // namespace lumivar
