#include <SDL_ttf.h>

#include "app/desktop/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_modules.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/app/desktop_fixture.h"

namespace lumivar::desktoptest {
namespace {

// A canvas laid out in the surface's own pixels, so rectangles read as
// pixels measured from the bottom left.
class UiRender : public OffscreenFixture {
protected:
    InputModules modules = AddInputModules(game);
    Canvas& canvas = AddCanvas();

    Canvas& AddCanvas() {
        Canvas& c = game.CreateObject("Canvas").AddComponent<Canvas>();
        c.referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        return c;
    }

    SceneObject& AddBox(const std::string& name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = game.CreateObject(name, parent != nullptr ? parent : &canvas.Object());
        UiRect& rect = object.AddComponent<UiRect>();
        // Anchors and pivot all sit in the lower left corner, so position is the box's own lower
        // left corner and size its full extent. With {10, 140} and {60, 30} the box covers x
        // 10..70 and y 140..170.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.position = min;
        rect.size = size;
        return object;
    }

    // Pixels in a surface rectangle (top-down rows) that are not the background.
    int DrawnIn(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!SameColour(Pixel(x, y), kGreyboxBackground)) ++count;
        return count;
    }
};

TEST_F(UiRender, WidgetsSitWhereTheLayoutPutsThem) {
    AddBox("Button", {10.0f, 140.0f}, {60.0f, 30.0f}).AddComponent<Button>();
    Draw();
    // 140..170 from the bottom is rows 10..40 from the top.
    EXPECT_FALSE(SameColour(Pixel(40, 25), kGreyboxBackground));
    // Row 155 is 180 - 25, the middle of the button if the picture were upside down.
    EXPECT_TRUE(SameColour(Pixel(40, 155), kGreyboxBackground)) << "not mirrored to the bottom";
    EXPECT_TRUE(SameColour(Pixel(80, 25), kGreyboxBackground)) << "nothing beyond its width";
}

TEST_F(UiRender, AButtonIsDarkEnoughForTheGamesWhiteLabels) {
    AddBox("Button", {10.0f, 140.0f}, {60.0f, 30.0f}).AddComponent<Button>();
    Draw();
    EXPECT_LT(Brightness(Pixel(40, 25)), 3 * 255 / 2) << "white on a light fill cannot be read";
}

TEST_F(UiRender, InterfaceIsDrawnOverTheWorld) {
    // The high sorting order would put the sprite in front if widgets and world were sorted
    // together.
    AddSprite("Backdrop", {0.0f, 0.0f, 0.0f}, {30.0f, 20.0f}, kRed, 1000);
    AddBox("Button", {140.0f, 75.0f}, {40.0f, 30.0f}).AddComponent<Button>();
    Draw();
    EXPECT_FALSE(SameColour(Pixel(160, 90), kRed));
    EXPECT_TRUE(SameColour(Pixel(20, 20), kRed));
}

TEST_F(UiRender, HiddenBranchesAreNotDrawn) {
    // The button inside has no group of its own, so it stays hidden only if the zero alpha reaches
    // it from its parent.
    SceneObject& faded = AddBox("Faded", {0.0f, 0.0f}, {100.0f, 100.0f});
    faded.AddComponent<CanvasGroup>().alpha = 0.0f;
    AddBox("Button", {10.0f, 10.0f}, {50.0f, 50.0f}, &faded).AddComponent<Button>();
    AddBox("Inactive", {200.0f, 10.0f}, {50.0f, 50.0f}).AddComponent<Button>().Object().SetActive(false);
    Draw();
    EXPECT_EQ(DrawnIn(0, 80, 320, 180), 0);
}

TEST_F(UiRender, SliderFillsUpToItsValueAndToggleShowsItsState) {
    Slider& slider = AddBox("Slider", {20.0f, 100.0f}, {200.0f, 20.0f}).AddComponent<Slider>();
    // The samples below lie a quarter and three quarters along the slider, at x = 70 and x = 170,
    // so a value of 0.5 falls between them.
    slider.SetValueWithoutNotify(0.5f);
    Toggle& on = AddBox("On", {20.0f, 20.0f}, {40.0f, 40.0f}).AddComponent<Toggle>();
    Toggle& off = AddBox("Off", {100.0f, 20.0f}, {40.0f, 40.0f}).AddComponent<Toggle>();
    on.SetIsOnWithoutNotify(true);
    off.SetIsOnWithoutNotify(false);
    Draw();
    // The slider's row is 180 - 110 = 70 from the top.
    const SDL_Color filled = Pixel(20 + 50, 70), empty = Pixel(20 + 150, 70);
    EXPECT_NE(Brightness(filled), Brightness(empty));
    // The middle of each toggle's box (rows 120..160 from the top).
    EXPECT_NE(Brightness(Pixel(40, 140)), Brightness(Pixel(120, 140)));
}

TEST_F(UiRender, AnOpenDropdownShowsItsRowsOnTop) {
    Dropdown& dropdown = AddBox("Dropdown", {20.0f, 140.0f}, {120.0f, 30.0f}).AddComponent<Dropdown>();
    dropdown.AddOptions({"Low", "Medium", "High"});
    Draw();
    // The closed widget itself covers rows 10..40, so the count starts at 45 to leave it out.
    EXPECT_EQ(DrawnIn(20, 45, 140, 130), 0) << "closed: no rows";
    dropdown.Show();
    ASSERT_TRUE(dropdown.IsExpanded());
    // Counted from the top the three rows are 40..70, 70..100 and 100..130, and the samples 55, 85
    // and 115 are their middles.
    Draw();
    // Rows hang below: 110..140, 80..110, 50..80 from the bottom.
    for (const int row : {55, 85, 115}) EXPECT_FALSE(SameColour(Pixel(130, row), kGreyboxBackground)) << row;
}

class TextRender : public UiRender {
protected:
    TextLabel& AddLabel(const std::string& text, Vec2 min) {
        TextLabel& label = AddBox("Label", min, {150.0f, 40.0f}).AddComponent<TextLabel>();
        label.text = text;
        label.fontSize = 24;
        label.color = {1.0f, 1.0f, 1.0f, 1.0f};
        return label;
    }
};

TEST_F(TextRender, EveryInterfaceScriptHasGlyphsInTheFont) {
    ASSERT_TRUE(target->Renderer().Text().HasFont()) << "no font found on this machine";
    ASSERT_GT(TTF_WasInit(), 0);
    // A handle of the test's own, asked directly for its coverage. The checks in the loop do not
    // return on failure, so the font is closed even when a script is missing, and each missing one
    // is listed.
    TTF_Font* font = TTF_OpenFont(target->Renderer().Text().FontPath().c_str(), 16);
    ASSERT_NE(font, nullptr);
    // Latin with accents, Cyrillic, simplified and traditional Chinese.
    for (const Uint32 code : {0x00E9u /* é */, 0x0416u /* Ж */, 0x4F4Eu /* 低 */, 0x9AD8u /* 高 */, 0x8A9Eu /* 語 */})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, code)) << std::hex << code;
    TTF_CloseFont(font);
}

TEST_F(TextRender, LabelsDrawTheirTextInsideTheirBox) {
    AddLabel("Niedrig", {10.0f, 130.0f});
    AddLabel("Высокое", {170.0f, 130.0f});
    AddLabel("高", {10.0f, 10.0f});
    Draw();
    // The thresholds ask only for visible ink, not for certain letter shapes, since the font
    // depends on the machine. The last count covers a region without labels and catches text that
    // runs out of its box.
    EXPECT_GT(DrawnIn(10, 10, 160, 50), 20);
    EXPECT_GT(DrawnIn(170, 10, 320, 50), 20);
    EXPECT_GT(DrawnIn(10, 130, 160, 170), 10);
    EXPECT_EQ(DrawnIn(170, 60, 320, 170), 0);
}

TEST_F(TextRender, UnchangedLabelsReuseTheirTexture) {
    TextLabel& label = AddLabel("Paused", {10.0f, 130.0f});
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(target->Renderer().Text().CachedTextures(), 1u);
    label.text = "Resumed";
    Draw();
    // The texture of the old text still counts right after the change.
    EXPECT_EQ(target->Renderer().Text().CachedTextures(), 2u);
}

TEST_F(TextRender, ALabelThatFadesKeepsItsOneTexture) {
    // An end quote fading in over a second once kept a texture per step: 90 MB at 1080p.
    TextLabel& label = AddLabel("The end", {10.0f, 130.0f});
    label.color = {1.0f, 0.8f, 0.2f, 1.0f};
    Draw();
    const int opaque = DrawnIn(10, 10, 160, 50);  // the box's rows, counted from the top
    for (int i = 1; i <= 60; ++i) {
        label.color = {1.0f, 0.8f, 0.2f, i / 60.0f};
        Draw();
    }
    EXPECT_EQ(target->Renderer().Text().CachedTextures(), 1u);
    label.color = {1.0f, 0.8f, 0.2f, 0.02f};
    Draw();
    EXPECT_LT(DrawnIn(10, 10, 160, 50), opaque / 2) << "a faint label is drawn faint";
}

TEST_F(TextRender, WithoutAnyFontTextIsDrawnAsBoxesAndSaidOnce) {
    std::string error;
    const std::vector<std::string> none = {"/nonexistent/font.ttf"};
    // A second target whose only font path does not exist, writing to the game's log. It is drawn
    // twice so that a message repeated for each frame would be counted twice.
    auto bare = OffscreenTarget::Create(kWidth, kHeight, game.Log(), error, none);
    ASSERT_NE(bare, nullptr) << error;
    AddLabel("Start", {10.0f, 130.0f});
    bare->Draw(game);
    bare->Draw(game);
    int drawn = 0;
    // Counted by hand because DrawnIn() reads the fixture's picture and not this target's.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 160; ++x)
            if (!SameColour(bare->PixelAt(x, y), kGreyboxBackground)) ++drawn;
    EXPECT_GT(drawn, 20);
    int said = 0;
    for (const std::string& line : game.Log().Lines()) said += line.find("no font") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace lumivar::desktoptest
