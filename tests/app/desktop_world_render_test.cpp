#include <cmath>
#include <set>
#include <string>

#include "app/desktop/debug_colours.h"
#include "app/desktop/figures.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/render_types.h"
#include "platform/render/post_processing_volume.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/system_module.h"
#include "tests/app/desktop_fixture.h"

namespace lumivar::desktoptest {
namespace {

using WorldRender = OffscreenFixture;

// Half the view's height and width on the world plane, 10 units from the camera.
const float kHalfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
// The view reaches about 5.77 units up and 10.26 across from the middle, so one unit on the world
// plane is about 15.6 pixels.
const float kHalfWidth = kHalfHeight * 320.0f / 180.0f;

TEST_F(WorldRender, ProjectsThroughThePerspectiveCamera) {
    AddSprite("Centre", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, kRed);
    // A sprite of 0.3 units is about 4.7 pixels across, and its centre lies half its size inside
    // the view, so it covers just the outermost rows or columns.
    AddSprite("Top edge", {0.0f, kHalfHeight - 0.15f, 0.0f}, {0.3f, 0.3f}, kGreen);
    AddSprite("Right edge", {kHalfWidth - 0.15f, 0.0f, 0.0f}, {0.3f, 0.3f}, kBlue);
    // Twice as far away, the same x shows half-way out: only perspective puts it there.
    AddSprite("Far", {kHalfWidth, 0.0f, 10.0f}, {0.6f, 0.6f}, kYellow);
    Draw();

    EXPECT_TRUE(SameColour(Pixel(160, 90), kRed));
    EXPECT_TRUE(SameColour(Pixel(160, 1), kGreen));
    EXPECT_TRUE(SameColour(Pixel(160, 178), kGreyboxBackground)) << "world up is screen up";
    EXPECT_TRUE(SameColour(Pixel(318, 90), kBlue));
    EXPECT_TRUE(SameColour(Pixel(240, 90), kYellow));
    EXPECT_TRUE(SameColour(Pixel(316, 90), kBlue)) << "the far sprite does not reach the edge";
}

TEST_F(WorldRender, MovingTheCameraMovesTheWorldTheOtherWay) {
    AddSprite("Box", {2.0f, 1.0f, 0.0f}, {0.5f, 0.5f}, kRed);
    // Without the move the box would sit about 31 pixels right of the middle and 16 above it, and
    // the middle would be empty.
    camera.GetTransform().SetPosition({2.0f, 1.0f, -10.0f});
    Draw();
    EXPECT_TRUE(SameColour(Pixel(160, 90), kRed));
}

TEST_F(WorldRender, SortingOrderThenDistanceDecideWhatIsInFront) {
    // In both pairs the sprite expected in front is added first, so drawing in order of creation
    // would fail. The far sprite is also larger, so that it could hide the near one: at 11 units
    // from the camera its 3 shrink to about 2.7.
    AddSprite("Front by order", {-3.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, kBlue, 1);
    AddSprite("Behind by order", {-3.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, kRed, 0);
    AddSprite("Near", {3.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, kGreen, 0);
    AddSprite("Far", {3.0f, 0.0f, 1.0f}, {3.0f, 3.0f}, kYellow, 0);
    Draw();
    EXPECT_TRUE(SameColour(PixelOf({-3.0f, 0.0f, 0.0f}), kBlue));
    EXPECT_TRUE(SameColour(PixelOf({3.0f, 0.0f, 0.0f}), kGreen));
}

TEST_F(WorldRender, SpritesFollowTheirTransformHierarchy) {
    // A parent turned a quarter to the left and scaled 2: the child's local x
    // runs up the screen, twice as long.
    SceneObject& parent = game.CreateObject("Parent");
    parent.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalRotation(glm::angleAxis(3.14159265f / 2.0f, Vec3(0, 0, 1)));
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The child's centre goes from (1, 0) to (2, 0) by the scale, to (0, 2) by the turn and to (3,
    // 2) by the parent's place. Its 1 by 0.2 become 0.4 wide and 2 high, covering x 2.8..3.2 and y
    // 1..3.
    AddSprite("Child", {1.0f, 0.0f, 0.0f}, {1.0f, 0.2f}, kRed, 0, &parent);
    Draw();
    EXPECT_TRUE(SameColour(PixelOf({3.0f, 2.8f, 0.0f}), kRed));
    EXPECT_TRUE(SameColour(PixelOf({3.0f, 1.2f, 0.0f}), kRed));
    EXPECT_TRUE(SameColour(PixelOf({3.6f, 2.0f, 0.0f}), kGreyboxBackground));
    EXPECT_TRUE(SameColour(PixelOf({4.0f, 0.0f, 0.0f}), kGreyboxBackground)) << "unrotated place stays empty";
}

TEST_F(WorldRender, EllipsesAreRoundAndMaterialsTint) {
    SpriteRenderer& ellipse = AddSprite("Ellipse", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f}, kYellow);
    ellipse.shape = SpriteShape::Ellipse;
    Material& material = game.CreateObject("Material").AddComponent<Material>();
    material.color = {1.0f, 0.0f, 1.0f, 1.0f};  // keeps red, drops green
    ellipse.material = material.SelfRef<Material>();
    Draw();
    EXPECT_TRUE(SameColour(PixelOf({0.0f, 0.0f, 0.0f}), kRed));
    // The point is inside the 4 by 4 square but about 2.6 from the middle, beyond the ellipse's
    // radius of 2.
    EXPECT_TRUE(SameColour(PixelOf({1.85f, 1.85f, 0.0f}), kGreyboxBackground)) << "the corner is outside";
}

TEST_F(WorldRender, InactiveAndDisabledThingsAreNotDrawn) {
    AddSprite("Hidden", {-3.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, kRed).Object().SetActive(false);
    AddSprite("Disabled", {3.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, kRed).SetEnabled(false);
    Draw();
    EXPECT_TRUE(SameColour(PixelOf({-3.0f, 0.0f, 0.0f}), kGreyboxBackground));
    EXPECT_TRUE(SameColour(PixelOf({3.0f, 0.0f, 0.0f}), kGreyboxBackground));
}

TEST_F(WorldRender, LinesAreDrawnAtTheirWidths) {
    LineRenderer& line = game.CreateObject("Rope").AddComponent<LineRenderer>();
    line.color = kGreen;
    // Growing evenly over 12 units, the line is about 0.28 wide at x = -5 and 1.16 at x = 5.5. A
    // point 0.4 off its middle is therefore outside at the first place and inside at the second.
    line.startWidth = 0.2f;
    line.endWidth = 1.2f;
    line.SetPositionCount(3);
    line.SetPosition(0, {-6.0f, -2.0f, 0.0f});
    line.SetPosition(1, {0.0f, -2.0f, 0.0f});
    line.SetPosition(2, {6.0f, -2.0f, 0.0f});
    Draw();
    EXPECT_TRUE(SameColour(PixelOf({-5.0f, -2.0f, 0.0f}), kGreen));
    EXPECT_TRUE(SameColour(PixelOf({-5.0f, -2.4f, 0.0f}), kGreyboxBackground)) << "thin at the start";
    EXPECT_TRUE(SameColour(PixelOf({5.5f, -2.4f, 0.0f}), kGreen)) << "wide at the end";
}

TEST_F(WorldRender, PointLightsBrightenByTheirIntensity) {
    PointLight2D& light = game.CreateObject("Light").AddComponent<PointLight2D>();
    light.radius = 3.0f;
    // With no intensity the light must leave no trace. The later checks compare only which picture
    // is brighter, so they do not depend on exact blending.
    light.intensity = 0.0f;
    Draw();
    EXPECT_TRUE(SameColour(Pixel(160, 90), kGreyboxBackground));

    light.intensity = 0.5f;
    Draw();
    const int half = Brightness(Pixel(160, 90));
    light.intensity = 1.0f;
    Draw();
    const int full = Brightness(Pixel(160, 90));
    EXPECT_GT(half, Brightness(Background()));
    EXPECT_GT(full, half);
    EXPECT_TRUE(SameColour(PixelOf({3.2f, 0.0f, 0.0f}), kGreyboxBackground)) << "nothing beyond the radius";
}

TEST_F(WorldRender, ParticleSystemsPuffOnlyWhilePlaying) {
    ParticleSystem& smoke = game.CreateObject("Smoke").AddComponent<ParticleSystem>();
    smoke.color = kYellow;
    auto puffPixels = [&] {
        // Counts over a region, from 50 rows above the emitter's row to 9 below it, so the test
        // does not depend on the exact place of a puff.
        int count = 0;
        for (int y = 40; y < 100; ++y)
            for (int x = 130; x < 190; ++x)
                if (!SameColour(Pixel(x, y), kGreyboxBackground)) ++count;
        return count;
    };
    ASSERT_TRUE(smoke.IsPlaying());
    Draw();
    EXPECT_GT(puffPixels(), 20);
    smoke.Stop();
    Draw();
    EXPECT_EQ(puffPixels(), 0);
}

TEST_F(WorldRender, TheQualityLevelDropsGlowsThenPuffs) {
    // The lookup finds nothing, so variables set on the machine cannot change the outcome.
    SystemModule& system =
        game.AddModule(std::make_unique<SystemModule>(game, "", [](std::string_view) { return std::nullopt; }));
    PointLight2D& light = game.CreateObject("Light").AddComponent<PointLight2D>();
    light.radius = 3.0f;
    light.intensity = 1.0f;
    SceneObject& smokeObject = game.CreateObject("Smoke");
    // About 94 pixels left of the light and outside its radius of 3, so glow and puffs are judged
    // apart.
    smokeObject.GetTransform().SetPosition({-6.0f, 0.0f, 0.0f});
    smokeObject.AddComponent<ParticleSystem>().color = kYellow;

    struct Case {
        int quality;
        bool glow;
        bool puffs;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.quality);
        system.GetDisplay().SetQualityLevel(c.quality);
        Draw();
        EXPECT_EQ(!SameColour(PixelOf({0.0f, 0.0f, 0.0f}), kGreyboxBackground), c.glow);
        EXPECT_EQ(!SameColour(PixelOf({-6.0f, 0.0f, 0.0f}), kGreyboxBackground), c.puffs);
    }
}

TEST_F(WorldRender, VignetteDarkensTheBorderWhenPostProcessingIsOn) {
    AddSprite("Backdrop", {0.0f, 0.0f, 0.0f}, {30.0f, 20.0f}, {0.8f, 0.8f, 0.8f, 1.0f});
    PostProcessingVolume& volume = game.CreateObject("Volume").AddComponent<PostProcessingVolume>();
    volume.OverrideVignetteIntensity(1.0f);

    Draw();
    // The evenly grey backdrop fills the view of about 20.5 by 11.5 units, so corner and middle
    // start equally bright and the middle can be checked against this value too.
    const int cornerWithout = Brightness(Pixel(1, 1));
    camera.postProcessing = true;
    Draw();
    EXPECT_LT(Brightness(Pixel(1, 1)), cornerWithout / 4);
    EXPECT_EQ(Brightness(Pixel(160, 90)), cornerWithout) << "the middle keeps its colour";

    volume.OverrideVignetteIntensity(0.0f);
    Draw();
    EXPECT_EQ(Brightness(Pixel(1, 1)), cornerWithout);
}

TEST_F(WorldRender, CollidersAreGreyShapesAndTriggersOnlyInTheDebugOverlay) {
    SceneObject& ground = game.CreateObject("Ground");
    ground.GetTransform().SetPosition({-4.0f, -2.0f, 0.0f});
    BoxCollider& box = ground.AddComponent<BoxCollider>();
    box.SetSize({3.0f, 1.0f});
    box.SetOffset({0.0f, 1.0f});

    SceneObject& zone = game.CreateObject("Zone");
    zone.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    CircleCollider& circle = zone.AddComponent<CircleCollider>();
    circle.SetRadius(1.5f);
    circle.SetTrigger(true);

    // An L: the notch at its upper right is no part of it.
    SceneObject& ledge = game.CreateObject("Ledge");
    ledge.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    PolygonCollider& polygon = ledge.AddComponent<PolygonCollider>();
    polygon.SetPathCount(1);
    polygon.SetPath(0, {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
    Draw();

    EXPECT_FALSE(SameColour(PixelOf({-4.0f, -1.0f, 0.0f}), kGreyboxBackground)) << "the box, at its offset";
    EXPECT_TRUE(SameColour(PixelOf({-4.0f, -2.0f, 0.0f}), kGreyboxBackground)) << "not at the object itself";
    EXPECT_TRUE(SameColour(PixelOf({4.0f, 0.0f, 0.0f}), kGreyboxBackground)) << "a trigger is not filled";
    EXPECT_TRUE(SameColour(PixelOf({5.5f, 0.0f, 0.0f}), kGreyboxBackground)) << "nor outlined in play";
    EXPECT_FALSE(SameColour(PixelOf({-0.5f, 2.5f, 0.0f}), kGreyboxBackground)) << "the L's upright";
    EXPECT_FALSE(SameColour(PixelOf({0.5f, 1.5f, 0.0f}), kGreyboxBackground)) << "the L's foot";
    EXPECT_TRUE(SameColour(PixelOf({0.5f, 2.5f, 0.0f}), kGreyboxBackground)) << "the notch stays empty";

    target->Renderer().SetDebugDraw(true);
    Draw();
    EXPECT_TRUE(SameColour(PixelOf({5.5f, 0.0f, 0.0f}), kDebugTrigger)) << "the overlay outlines the trigger";
    EXPECT_TRUE(SameColour(PixelOf({4.0f, 0.0f, 0.0f}), kGreyboxBackground)) << "without filling it";
    EXPECT_TRUE(SameColour(PixelOf({-1.0f, 2.0f, 0.0f}), kDebugCollider)) << "and edges the solid ones";
}

TEST_F(WorldRender, NoMainCameraDrawsNoWorld) {
    AddSprite("Centre", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f}, kRed);
    // The camera stays in place; only the tag by which it is found goes.
    camera.Object().SetTag("Untagged");
    Draw();
    EXPECT_TRUE(SameColour(Pixel(160, 90), kGreyboxBackground));
}

TEST(Figures, EveryFigureASceneMayNameIsDrawnAsOneOfItsOwn) {
    // The loader's list and the window's drawings are kept apart; a name on
    // the list the window does not know would load and be drawn plain.
    std::set<Figure> drawn;
    for (const std::string& name : SpriteFigureNames()) {
        const Figure figure = FigureNamed(name);
        if (name != "plain") {
            EXPECT_NE(figure, Figure::Plain) << "\"" << name << "\" is drawn as its plain shape";
        }
        EXPECT_TRUE(drawn.insert(figure).second) << "\"" << name << "\" is drawn as another name's figure";
    }
}

TEST_F(WorldRender, WhatASpriteIsDrawnAsFollowsItsNameBeforeItsSeeThroughColour) {
    SceneObject& rain = game.CreateObject("VillageRain");
    SceneObject& plants = game.CreateObject("Hell Plants");
    const struct {
        const char* name;
        SceneObject* parent;
        float alpha;
        Figure figure;
    } cases[] = {
        {"VillageHellCreature", nullptr, 0.8f, Figure::HellCreature},  // a creature fading in is still one
        {"Rain1", &rain, 0.15f, Figure::Hidden},                        // the weather draws the rain
        {"Hell Plants", nullptr, 0.1f, Figure::Hidden},                 // the bed; its plants are drawn
        {"Hell Plant 2", &plants, 1.0f, Figure::HellPlant},
        {"Hint", nullptr, 0.5f, Figure::Effect},
        {"Fog", nullptr, 0.3f, Figure::Effect},
        {"Crate", nullptr, 1.0f, Figure::Plain},
    };
    for (const auto& c : cases) {
        const SpriteRenderer& sprite = AddSprite(c.name, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f},
                                                 Color(0.5f, 0.5f, 0.5f, c.alpha), 0, c.parent);
        EXPECT_EQ(FigureOf(sprite), c.figure) << c.name;
    }
}

TEST(Figures, ASpritesFigureIsANameTheWindowDrawsOrTheSceneDoesNotLoad) {
    const auto scene = [](const char* figure) {
        return std::string(R"({"objects": [
  {"id": 1, "name": "Stand-in",
   "components": [{"type": "SpriteRenderer", "figure": )") +
               figure + "}]}]}";
    };
    testing::TestGame game;
    RegisterRenderTypes(game.Types());
    std::vector<std::string> faults;
    ASSERT_TRUE(LoadSceneText(game, "good.json", scene("\"boar\""), faults)) << faults.front();
    EXPECT_EQ(game.Find("Stand-in")->GetComponent<SpriteRenderer>()->figure, "boar");

    const struct {
        const char* value;
        const char* fault;
    } bad[] = {
        {"\"dragon\"", "3: object 'Stand-in': field 'SpriteRenderer.figure': unknown name \"dragon\" (one of plain, head,"},
        {"\"Boar\"", "field 'SpriteRenderer.figure': unknown name \"Boar\""},  // names are compared exactly
        {"7", "field 'SpriteRenderer.figure': expected a string, got number 7"},
    };
    for (const auto& c : bad) {
        testing::TestGame fresh;
        RegisterRenderTypes(fresh.Types());
        faults.clear();
        EXPECT_FALSE(LoadSceneText(fresh, "bad.json", scene(c.value), faults)) << c.value;
        ASSERT_EQ(faults.size(), 1u) << c.value;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        EXPECT_EQ(faults[0].rfind("bad.json:", 0), 0u) << faults[0];
        EXPECT_EQ(fresh.FindIncludingInactive("Stand-in"), nullptr) << "nothing of a bad scene is built";
    }
}

}  // namespace
}  // namespace lumivar::desktoptest
