/*
 * Checks the state that render components hold and report, without drawing anything. Tests create
 * components in a TestGame, write their public fields or call their methods, and read back the
 * effective value, such as a combined colour, a world position or a clamped intensity. Several
 * fields are written directly, as an animation would do, so the components have to apply limits
 * and combinations when they are read. Particle tests also run frames, because playing time
 * advances with the game's clock. The last test checks that the fields can be reached by name.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/post_processing_volume.h"
#include "platform/render/render_types.h"
#include "platform/render/shadow_caster_2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

// The types are registered in the constructor so that tests can look up components and fields by
// name.
class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest() { RegisterRenderTypes(game.Types()); }

    // Builds in a batch so fields are set before the component goes live.
    template <typename T, typename Setup>
    T& Make(const char* name, Setup setup, bool active = true) {
        game.BeginBatch();
        SceneObject& object = game.CreateObject(name);
        // Set before the component is added, so an object made inactive never has a live
        // component, not even when the batch ends.
        object.SetActive(active);
        T& component = object.AddComponent<T>();
        setup(component);
        game.FinishBatch();
        return component;
    }

    TestGame game;
};

TEST_F(RenderComponentsTest, SpritesSharingAMaterialShowItsColourTimesTheirOwn) {
    Material& particles = game.CreateObject("LumivarParticles").AddComponent<Material>();
    SpriteRenderer& glow = game.CreateObject("Glow").AddComponent<SpriteRenderer>();
    SpriteRenderer& halo = game.CreateObject("Halo").AddComponent<SpriteRenderer>();
    glow.material = particles.SelfRef<Material>();
    halo.material = particles.SelfRef<Material>();
    halo.color = Color(0.5f, 1.0f, 0.25f, 1.0f);

    particles.color = Color(255.0f, 255.0f, 255.0f, 1.0f);  // kept as written, not squeezed to 1
    EXPECT_EQ(particles.color, Color(255.0f, 255.0f, 255.0f, 1.0f));
    particles.color = Color(1.0f, 0.8f, 0.6f, 0.5f);  // one write fades both
    // The glow's own colour was left at its default, which lets the material's colour through
    // unchanged.
    EXPECT_EQ(glow.DisplayedColor(), Color(1.0f, 0.8f, 0.6f, 0.5f));
    // Multiplied channel by channel: 0.5 * 1, 1 * 0.8, 0.25 * 0.6 = 0.15 and 1 * 0.5 for alpha.
    EXPECT_EQ(halo.DisplayedColor(), Color(0.5f, 0.8f, 0.15f, 0.5f));

    game.DestroyImmediate(particles.Object());
    // The halo still holds its reference to the destroyed material. It must be noticed as gone,
    // leaving the sprite's own colour.
    EXPECT_EQ(halo.DisplayedColor(), halo.color);
}

TEST_F(RenderComponentsTest, LineRendererKeepsItsPositions) {
    LineRenderer& line = game.CreateObject("Rope").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    EXPECT_EQ(line.PositionCount(), 3);
    // Points that were added by raising the count start at zero.
    EXPECT_EQ(line.GetPosition(2), Vec3(0.0f));

    line.SetPosition(1, Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(line.GetPosition(1), Vec3(1.0f, 2.0f, 0.0f));

    const std::array<Vec3, 4> rope = {Vec3(0.0f, 5.0f, 0.0f), Vec3(1.0f, 4.5f, 0.0f), Vec3(2.0f, 4.4f, 0.0f),
                                      Vec3(3.0f, 4.6f, 0.0f)};
    line.SetPositions(rope);  // more points than the count: the count wins
    EXPECT_EQ(line.PositionCount(), 3);
    // With a count of 3, rope[0] to rope[2] are stored and rope[3] is dropped. The count has to be
    // raised first to take all four, as done next.
    EXPECT_EQ(line.GetPosition(2), rope[2]);

    line.SetPositionCount(4);
    line.SetPositions(rope);
    EXPECT_EQ(line.Positions(), std::vector<Vec3>(rope.begin(), rope.end()));
    line.SetPositionCount(2);  // shrinking keeps the first points
    EXPECT_EQ(line.GetPosition(1), rope[1]);
}

TEST_F(RenderComponentsTest, LineRendererIgnoresIndicesOutsideItsPoints) {
    LineRenderer& line = game.CreateObject("Outline").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    // Valid indices are 0 and 1. Writes one past the end and below zero must change nothing, and
    // the first is looked for in the log below.
    line.SetPosition(2, Vec3(9.0f));
    line.SetPosition(-1, Vec3(9.0f));
    EXPECT_EQ(line.Positions(), std::vector<Vec3>(2, Vec3(0.0f)));
    // Reading out of range gives a zero vector instead of failing.
    EXPECT_EQ(line.GetPosition(5), Vec3(0.0f));
    EXPECT_TRUE(game.Log().Contains("SetPosition index 2 out of range"));
    line.SetPositionCount(-3);
    // A negative count is treated as 0, which empties the line.
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(RenderComponentsTest, LocalSpaceLinesFollowTheirObject) {
    LineRenderer& line = game.CreateObject("Wobbler").AddComponent<LineRenderer>();
    line.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    line.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    line.SetPositionCount(1);
    line.SetPosition(0, Vec3(1.0f, 1.0f, 0.0f));

    line.useWorldSpace = false;
    // The object's scale comes first, then its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(line.WorldPosition(0), Vec3(12.0f, 2.0f, 0.0f));
    line.useWorldSpace = true;
    // The stored point was not converted; the flag only changes how it is read, so switching back
    // gives the original numbers.
    EXPECT_EQ(line.WorldPosition(0), Vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(RenderComponentsTest, ParticleSystemPlaysWhenShownAndStopsWhenHidden) {
    // Created inactive, so the later SetActive(true) is the first time it is shown.
    ParticleSystem& dust = Make<ParticleSystem>("Dust", [](ParticleSystem&) {}, false);
    EXPECT_FALSE(dust.IsPlaying());
    dust.Object().SetActive(true);  // "show slideParticle"
    EXPECT_TRUE(dust.IsPlaying());

    dust.Stop();  // the object stays shown
    EXPECT_FALSE(dust.IsPlaying());
    EXPECT_TRUE(dust.Object().ActiveSelf());

    dust.Play();
    dust.Object().SetActive(false);
    EXPECT_FALSE(dust.IsPlaying());
    dust.Play();  // hidden: ignored
    EXPECT_FALSE(dust.IsPlaying());
    EXPECT_TRUE(game.Log().Contains("particle system not played"));

    // playOnEnable has to be false before the component goes live, or it would already be playing;
    // the batch inside Make allows for that.
    ParticleSystem& fire = Make<ParticleSystem>("Fire", [](ParticleSystem& p) { p.playOnEnable = false; });
    EXPECT_FALSE(fire.IsPlaying());
    // Starts the system by the operation's name, with no typed reference to it. The object is
    // active, so unlike the hidden case above the call takes effect.
    EXPECT_EQ(game.SendOperation(fire.Object(), "Play", {}), 1);
    EXPECT_TRUE(fire.IsPlaying());
}

TEST_F(RenderComponentsTest, OneShotParticlesRunTheirDurationInGameTime) {
    ParticleSystem& burst = Make<ParticleSystem>("HellEntrance", [](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1.0f;
    });
    // Thirty frames are half a second, as the elapsed time checked below shows, so the burst is
    // midway through its duration of 1.
    RunFrames(game, 30);
    EXPECT_TRUE(burst.IsPlaying());

    game.SetTimeScale(0.0f);  // paused: the effect holds
    RunFrames(game, 120);
    EXPECT_TRUE(burst.IsPlaying());
    // The 120 paused frames added nothing to the 0.5 seconds.
    EXPECT_NEAR(burst.Elapsed(), 0.5f, 1e-3f);

    game.SetTimeScale(1.0f);
    // One frame more than the missing half second: 61 frames in all are about 1.017 seconds, clear
    // of rounding at exactly 1.
    RunFrames(game, 31);
    EXPECT_FALSE(burst.IsPlaying());

    burst.looping = true;  // read fresh
    burst.Play();
    // Two seconds, twice the duration, so a system that ignored the changed looping flag would
    // have stopped.
    RunFrames(game, 120);
    EXPECT_TRUE(burst.IsPlaying());
}

TEST_F(RenderComponentsTest, VignetteIntensityTakesEffectOnlyWhenOverridden) {
    PostProcessingVolume& volume = game.CreateObject("Global Volume").AddComponent<PostProcessingVolume>();
    volume.vignetteIntensity = 0.4f;
    // The field keeps 0.4, but the getter gives 0 as long as the override flag is off.
    EXPECT_EQ(volume.VignetteIntensity(), 0.0f);  // authored but not overridden

    volume.OverrideVignetteIntensity(1.0f);  // the trailer moment
    EXPECT_TRUE(volume.overrideVignette);
    EXPECT_EQ(volume.VignetteIntensity(), 1.0f);
    volume.OverrideVignetteIntensity(0.37f);
    EXPECT_EQ(volume.VignetteIntensity(), 0.37f);

    volume.OverrideVignetteIntensity(1.8f);
    // The getter limits the result to the range 0 to 1, so 1.8 reads as 1.
    EXPECT_EQ(volume.VignetteIntensity(), 1.0f);
    volume.vignetteIntensity = -0.5f;  // a curve writing the raw field
    // A direct write passes by OverrideVignetteIntensity, so the lower limit has to be applied on
    // reading. The override flag is still on from the calls above; the 0 comes from the clamp.
    EXPECT_EQ(volume.VignetteIntensity(), 0.0f);
}

TEST_F(RenderComponentsTest, RefreshingAColliderRefreshesItsObjectsShadowCaster) {
    SceneObject& outline = game.CreateObject("Outline");
    Behaviour& collider = outline.AddComponent<LineRenderer>();  // any component stands in for the collider
    ShadowCaster2D& caster = outline.AddComponent<ShadowCaster2D>();

    EXPECT_TRUE(RefreshShadowCaster(collider));
    EXPECT_TRUE(RefreshShadowCaster(collider));
    // Two calls give two refreshes: repeated requests are not merged.
    EXPECT_EQ(caster.RefreshCount(), 2u);

    Behaviour& bare = game.CreateObject("Bare").AddComponent<LineRenderer>();
    // An object without a shadow caster is a normal case, reported by false.
    EXPECT_FALSE(RefreshShadowCaster(bare));
}

TEST_F(RenderComponentsTest, SceneFilesReachEveryAnimatedField) {
    // One field that must be found by name, with the kind it must have. Renaming a field or
    // changing its type breaks its row here.
    struct Case {
        const char* type;
        const char* field;
        FieldKind kind;
    };
    const Case cases[] = {
        {"Camera", "fieldOfView", FieldKind::Float},
        {"Camera", "postProcessing", FieldKind::Bool},
        {"SpriteRenderer", "color", FieldKind::Color},
        {"SpriteRenderer", "shape", FieldKind::Enum},
        {"SpriteRenderer", "material", FieldKind::ComponentRef},
        {"Material", "color", FieldKind::Color},
        {"PointLight2D", "intensity", FieldKind::Float},
        {"ParticleSystem", "looping", FieldKind::Bool},
        {"LineRenderer", "positions", FieldKind::Vec3List},
        {"PostProcessingVolume", "vignetteIntensity", FieldKind::Float},
    };
    for (const Case& c : cases) {
        const TypeInfoBase* type = game.Types().Find(c.type);
        // Stops the test on a missing type, since the next line uses the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        const FieldInfo* field = type->FindField(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        EXPECT_EQ(field->kind, c.kind) << c.type << "." << c.field;
    }

    PointLight2D& light = game.CreateObject("PointLight").AddComponent<PointLight2D>();
    *static_cast<float*>(light.Type().FindField("intensity")->address(light)) = 0.08f;
    // The address found by name must be that of the live member, not of a copy, so the write shows
    // up in the field itself.
    EXPECT_EQ(light.intensity, 0.08f);
}

}  // namespace
}  // namespace lumivar
