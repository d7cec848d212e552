/*
 * Tests concave outlines at two levels: first the decomposer that cuts a path into convex pieces,
 * then the collider that uses such paths in a running world. The decomposer's output is checked by
 * geometry alone, with corner directions and summed areas, so no particular way of cutting is
 * required. The collider is checked by where a ball or crate comes to rest, including after its
 * path has been rewritten between steps.
 */
#include <cmath>

#include "platform/physics/convex_decomposition.h"
#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

// Sums the cross products of neighbouring points and halves the result. The sign tells the
// winding: the unit square gives +1 counter-clockwise and -1 clockwise. An empty path gives 0.
float Area(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[i].y * p[(i + 1) % p.size()].x;
    return 0.5f * a;
}

float Area(const ConvexPiece& piece) {
    return Area(std::vector<Vec2>(piece.points, piece.points + piece.count));
}

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverThePolygon) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
    };
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, take turns at radius 3 and radius 1, so every second
        // corner points inwards.
        const float a = 0.6283185f * static_cast<float>(i);
        const float r = i % 2 == 0 ? 3.0f : 1.0f;
        star.push_back(Vec2(r * std::cos(a), r * std::sin(a)));
    }
    std::vector<Vec2> circle;
    // Convex already, but with many corners: the limit of kMaxConvexVertices for each piece must
    // hold here too.
    for (int i = 0; i < 20; ++i) circle.push_back(Vec2(std::cos(0.314159f * i), std::sin(0.314159f * i)));
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"clockwise L", {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}}},
        {"U", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb", {{0, 0}, {6, 0}, {6, 2}, {5, 2}, {5, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}},
        {"star", star},
        {"twenty-gon", circle},
        {"with a duplicate and a straight corner", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    ConvexDecomposer decomposer(0.005f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConvexPiece> pieces;
        decomposer.Decompose(c.path.data(), c.path.size(), pieces);
        ASSERT_FALSE(pieces.empty());
        float total = 0.0f;
        for (const ConvexPiece& piece : pieces) {
            // ASSERT, because the corner and area checks below mean nothing for fewer than three
            // points.
            ASSERT_GE(piece.count, 3);
            ASSERT_LE(piece.count, kMaxConvexVertices);
            for (int i = 0; i < piece.count; ++i) {
                const Vec2 a = piece.points[i], b = piece.points[(i + 1) % piece.count],
                           d = piece.points[(i + 2) % piece.count];
                // The cross product of the edges a-b and b-d is positive for a left turn. A
                // straight corner gives 0 and fails too, so pieces must be counter-clockwise
                // without needless points, even when the path was clockwise.
                EXPECT_GT((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), 0.0f) << "corner turns right";
            }
            total += Area(piece);
        }
        // The path's own area may be negative: the clockwise L gives -7 while its pieces add up to
        // +7. A missing piece would lower the sum and an overlap would raise it.
        EXPECT_NEAR(total, std::fabs(Area(c.path)), 1e-3f);
    }
}

TEST(ConvexDecomposition, DegenerateAndBrokenPathsGiveNoPiecesOrSomePieces) {
    ConvexDecomposer decomposer(0.005f);
    std::vector<ConvexPiece> pieces;
    const std::vector<Vec2> line = {{0, 0}, {1, 0}, {2, 0}};
    decomposer.Decompose(line.data(), line.size(), pieces);
    // All its sides are shorter than the 0.005 given to the decomposer.
    const std::vector<Vec2> speck = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
    decomposer.Decompose(speck.data(), speck.size(), pieces);
    const std::vector<Vec2> notANumber = {{0, 0}, {1, 0}, {std::nanf(""), 1}};
    decomposer.Decompose(notANumber.data(), notANumber.size(), pieces);
    EXPECT_TRUE(pieces.empty());

    // A bow tie crosses itself: still pieces, not a hang or a crash.
    const std::vector<Vec2> bowTie = {{0, 0}, {4, 4}, {4, 0}, {0, 1}};
    // Only the presence of pieces is checked. The signed area of a crossing path is no measure for
    // them, as one lobe counts against the other: here it comes to -6.
    decomposer.Decompose(bowTie.data(), bowTie.size(), pieces);
    EXPECT_FALSE(pieces.empty());
}

using PolygonColliderTest = PhysicsTest;

TEST_F(PolygonColliderTest, BallLandsInsideAConcaveCup) {
    SceneObject& cup = Object("Cup", Vec2(0.0f, 0.0f));
    PolygonCollider& outline = cup.AddComponent<PolygonCollider>();
    outline.SetPathCount(1);
    // The walls are 1 thick and leave an opening from -2 to 2, wide enough for the ball of
    // diameter 1. Filled up to its hull, the cup would stop the ball at 3.5 instead of 1.5.
    outline.SetPath(0, {{-3, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {-2, 1}, {-2, 3}, {-3, 3}});
    SceneObject& ball = Object("Ball", Vec2(0.0f, 5.0f));
    ball.AddComponent<CircleCollider>().SetRadius(0.5f);
    Body(ball);
    Steps(150);
    // On the cup's floor (y = 1), not on its rim or its hull (y = 3).
    EXPECT_NEAR(PositionOf(ball).y, 1.5f, 0.05f);
}

TEST_F(PolygonColliderTest, RewritingPathZeroReshapesTheColliderAtTheNextStep) {
    SceneObject& floor = Object("Floor", Vec2(0.0f, 0.0f));
    PolygonCollider& outline = floor.AddComponent<PolygonCollider>();
    // The count comes first: SetPath refuses an index past it.
    outline.SetPathCount(2);
    outline.SetPath(0, {{-2, -1}, {2, -1}, {2, 0}, {-2, 0}});
    outline.SetPath(1, {{10, -1}, {12, -1}, {12, 0}, {10, 0}});  // far away, untouched
    SceneObject& crate = Crate("Crate", Vec2(0.0f, 2.0f));
    EventLog& log = Log(crate);
    Steps(100);
    EXPECT_NEAR(PositionOf(crate).y, 0.5f, 0.05f);
    EXPECT_EQ(log.Count("ContactBegin"), 1);

    // Raised by a metre: the crate is lifted onto the new top.
    const uint32_t version = outline.ShapeVersion();
    // A copy, so moving its points changes nothing in the collider until SetPath hands them back.
    std::vector<Vec2> points = outline.Path(0);
    for (Vec2& p : points) p.y += 1.0f;
    outline.SetPath(0, points);
    // The version changes with the call itself, before any step has run.
    EXPECT_NE(outline.ShapeVersion(), version);
    Steps(60);
    EXPECT_NEAR(PositionOf(crate).y, 1.5f, 0.05f);
    EXPECT_EQ(log.Count("ContactEnd"), 0);  // the crate never left it

    // Moved away under the crate: it falls.
    for (Vec2& p : points) p.x += 20.0f;
    outline.SetPath(0, points);
    Steps(60);
    // Sixty steps are 1.2 seconds, a fall of about 7 from the height of 1.5.
    EXPECT_LT(PositionOf(crate).y, -5.0f);
    EXPECT_EQ(log.Count("ContactEnd"), 1);
}

TEST_F(PolygonColliderTest, BadPathsAreRefused) {
    SceneObject& floor = Object("Floor", Vec2(0.0f, 0.0f));
    PolygonCollider& outline = floor.AddComponent<PolygonCollider>();
    // A new collider has no paths, so even index 0 is out of range.
    outline.SetPath(0, {{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(outline.PathCount(), 0u);
    outline.SetPathCount(1);
    outline.SetPath(0, {{0, 0}, {1, 0}});
    // The slot made by SetPathCount exists but stays empty, as the two points were not taken.
    EXPECT_TRUE(outline.Path(0).empty());
    EXPECT_TRUE(game.Log().Contains("path 0 is past the path count 0"));
    EXPECT_TRUE(game.Log().Contains("a path needs at least 3 points"));
}

}  // namespace
}  // namespace lumivar::physics_test
