/*
 * Checks that PolyWobbler moves the corners of a polygon's first path and passes the result on to
 * a line and a shadow caster. MakeOutline puts all of these on one object, and the tests compare
 * the collider's path with the line's positions after some frames, once without strength and once
 * with it.
 */
#include <gtest/gtest.h>

#include "platform/physics/polygon_collider.h"
#include "platform/render/shadow_caster_2d.h"
#include "props/poly_wobbler.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

const std::vector<Vec2> kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<Vec2> kTriangle = {{5, 5}, {7, 5}, {6, 7}};

struct WobbleRig {
    PolygonCollider* poly;
    LineRenderer* line;
    ShadowCaster2D* shadow;
};

// The second path is there to show that it is left alone. Wobbles is the strength, set before the
// batch finishes.
WobbleRig MakeOutline(Game& game, float wobbles) {
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Outline");
    PolygonCollider& poly = object.AddComponent<PolygonCollider>();
    poly.SetPathCount(2);
    poly.SetPath(0, kSquare);
    poly.SetPath(1, kTriangle);
    LineRenderer& line = object.AddComponent<LineRenderer>();
    ShadowCaster2D& shadow = object.AddComponent<ShadowCaster2D>();
    object.AddComponent<PolyWobbler>().Wobbles = wobbles;
    game.FinishBatch();
    return {&poly, &line, &shadow};
}

TEST(PolyWobbler, WithoutStrengthKeepsTheShapeButStillRefreshesEveryFrame) {
    GameRig game;
    WobbleRig rig = MakeOutline(game, 0.0f);
    RunFrames(game, 10);
    EXPECT_EQ(rig.poly->Path(0), kSquare);
    EXPECT_EQ(rig.shadow->RefreshCount(), 10u);
    // Four corners give four positions, so the first corner is not repeated at the end to close
    // the outline.
    ASSERT_EQ(rig.line->PositionCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.line->GetPosition(i), Vec3(kSquare[static_cast<size_t>(i)], 0.0f));
}

TEST(PolyWobbler, OnlyPathZeroDriftsAndTheLineDrawsIt) {
    GameRig game;
    WobbleRig rig = MakeOutline(game, 1.0f);
    RunFrames(game, 60);
    const std::vector<Vec2>& drifted = rig.poly->Path(0);
    ASSERT_EQ(drifted.size(), kSquare.size());
    float moved = 0.0f;
    for (size_t i = 0; i < drifted.size(); ++i) {
        // Summed over all corners, so the check below needs just some movement and does not fail
        // if one corner happens to end where it began.
        moved += glm::length(drifted[i] - kSquare[i]);
        EXPECT_LE(glm::length(drifted[i] - kSquare[i]), 1.0f + 1e-4f);  // at most 1 unit a second
        EXPECT_EQ(rig.line->GetPosition(static_cast<int>(i)), Vec3(drifted[i], 0.0f));
    }
    EXPECT_GT(moved, 0.0f);
    EXPECT_EQ(rig.poly->Path(1), kTriangle);
}

}  // namespace
}  // namespace lumivar
