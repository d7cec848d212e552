#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/core/math.h"
#include "props/rope_controller.h"
#include "props/rope_steps.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

constexpr float kLink = RopeController::kSegmentRestLength;

struct RopeRig {
    SceneObject* start;
    SceneObject* end;
    RopeController* rope;
    LineRenderer* line;
};

// `points` counts points, not links: the default 45 makes 44 links, so 11 units of rope. The ends
// are placed before the rope component exists, ready for its set-up.
RopeRig MakeRope(Game& game, Vec3 start, Vec3 end, int points = 45) {
    SceneObject& startPoint = game.CreateObject("Rope Start");
    startPoint.GetTransform().SetPosition(start);
    SceneObject& endPoint = game.CreateObject("Rope End");
    endPoint.GetTransform().SetPosition(end);
    SceneObject& object = game.CreateObject("Rope");
    game.BeginBatch();
    LineRenderer& line = object.AddComponent<LineRenderer>();
    RopeController& rope = object.AddComponent<RopeController>();
    rope.StartPoint = startPoint.SelfRef();
    rope.EndPoint = endPoint.SelfRef();
    rope.segmentLength = points;
    game.FinishBatch();
    return {&startPoint, &endPoint, &rope, &line};
}

// One frame at 1/50 s: exactly one physics step, then the drawing.
void Step(Game& game, int steps = 1) { RunFrames(game, steps, 0.02); }

// A rope point as the in-order reference below keeps it.
struct Point {
    Vec2 posNow;
    Vec2 posOld;
};

std::vector<Point> PointsOf(const RopeController& rope) {
    std::vector<Point> points;
    for (size_t i = 0; i < rope.points.Size(); ++i) points.push_back({rope.points.Now(i), rope.points.Old(i)});
    return points;
}

float LinkLength(const RopeController& rope, size_t i) {
    return glm::length(rope.points.Now(i + 1) - rope.points.Now(i));
}

TEST(RopeController, SetUpHangsStraightDownFromTheStartWhereverTheEndIs) {
    GameRig game;
    RopeRig rig = MakeRope(game, Vec3(2.0f, 10.0f, 0.0f), Vec3(8.0f, 10.0f, 0.0f));
    RunFrames(game, 1, 0.001);  // first frame, no physics step yet

    const std::vector<Point> points = PointsOf(*rig.rope);
    ASSERT_EQ(points.size(), 45u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].posNow.x, 2.0f);
        EXPECT_NEAR(points[i].posNow.y, 10.0f - kLink * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(points[i].posNow, points[i].posOld);
    }
    EXPECT_NEAR(points.back().posNow.y, 10.0f - 11.0f, 1e-5f);  // 11 units long
}

TEST(RopeController, PointZeroIsOnTheMovedStartAfterAStepAndTheRestFollow) {
    GameRig game;
    RopeRig rig = MakeRope(game, Vec3(0.0f, 10.0f, 0.0f), Vec3(3.0f, 8.0f, 0.0f));
    Step(game, 100);

    rig.start->GetTransform().SetPosition(Vec3(-4.0f, 12.0f, 0.0f));
    const Vec2 secondBefore = rig.rope->points.Now(1);
    Step(game);
    EXPECT_EQ(rig.rope->points.Now(0), Vec2(-4.0f, 12.0f));
    EXPECT_GT(glm::length(rig.rope->points.Now(1) - secondBefore), 1.0f);
    Step(game, 300);
    EXPECT_NEAR(LinkLength(*rig.rope, 0), kLink, 0.02f);  // swung back to (nearly) its rest length
}

TEST(RopeController, AnOverstretchedRopeEndsNearlyStraightAndShortOfItsEnd) {
    GameRig game;
    // 44 links of 0.25 are 11 units; the end is 20 away.
    RopeRig rig = MakeRope(game, Vec3(0.0f, 0.0f, 0.0f), Vec3(20.0f, 0.0f, 0.0f));
    Step(game, 300);

    const std::vector<Point> points = PointsOf(*rig.rope);
    float sagged = 0.0f;
    for (const Point& point : points) sagged = std::max(sagged, std::abs(point.posNow.y));
    EXPECT_LT(sagged, 0.5f);
    for (size_t i = 0; i + 1 < points.size(); ++i) EXPECT_GT(LinkLength(*rig.rope, i), kLink);
    EXPECT_LT(points.back().posNow.x, 20.0f);
    EXPECT_EQ(points.front().posNow, Vec2(0.0f, 0.0f));
}

TEST(RopeController, CoincidentNeighboursGetNoCorrectionAndNeverTurnIntoNaN) {
    GameRig game;
    RopeRig rig = MakeRope(game, Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, 5.0f, 0.0f), 4);
    RunFrames(game, 1, 0.001);
    for (size_t i = 0; i < rig.rope->points.Size(); ++i) rig.rope->points.Set(i, Vec2(0.0f, 5.0f), Vec2(0.0f, 5.0f));

    rig.rope->ApplyConstraint();
    for (const Point& point : PointsOf(*rig.rope)) EXPECT_EQ(point.posNow, Vec2(0.0f, 5.0f));

    Step(game, 50);
    for (const Point& point : PointsOf(*rig.rope)) {
        EXPECT_TRUE(std::isfinite(point.posNow.x) && std::isfinite(point.posNow.y));
    }
}

TEST(RopeController, ShortRopesKeepToTheirEnds) {
    // One point is put on the start, then on the end, in every pass. With
    // two, the first link's whole correction goes to the second point, which
    // ends one link from the pinned start, toward the end.
    const Vec2 start(0.0f, 5.0f);
    const Vec2 end(1.0f, 3.0f);
    struct Case {
        int points;
        Vec2 drawnLast;
    };
    const Case cases[] = {{1, end}, {2, start + Normalized(end - start) * kLink}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        GameRig game;
        RopeRig rig = MakeRope(game, Vec3(start, 0.0f), Vec3(end, 0.0f), c.points);
        Step(game, 200);
        ASSERT_EQ(rig.rope->points.Size(), static_cast<size_t>(c.points));
        ASSERT_EQ(rig.line->PositionCount(), c.points);
        const Vec3 last = rig.line->GetPosition(c.points - 1);
        EXPECT_NEAR(last.x, c.drawnLast.x, 1e-5f);
        EXPECT_NEAR(last.y, c.drawnLast.y, 1e-5f);
    }
}

// The step as plainly written: integrate, then every pass in order, each
// link with its own branches on the direction.
void ReferenceStep(std::vector<Point>& points, Vec2 start, Vec2 end, float dt) {
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 velocity = points[i].posNow - points[i].posOld;
        points[i].posOld = points[i].posNow;
        points[i].posNow += velocity + Vec2(0.0f, -1.0f) * dt;
    }
    for (int pass = 0; pass < RopeController::kConstraintPasses; ++pass) {
        points.front().posNow = start;
        points.back().posNow = end;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vec2& first = points[i].posNow;
            Vec2& second = points[i + 1].posNow;
            const float dist = glm::length(first - second);
            const float error = std::abs(dist - kLink);
            Vec2 direction(0.0f);
            if (dist > kLink && dist > kVectorEpsilon) direction = (first - second) / dist;
            if (dist < kLink && dist > kVectorEpsilon) direction = (second - first) / dist;
            if (i > 0) {
                first -= direction * error * 0.5f;
                second += direction * error * 0.5f;
            } else {
                second += direction * error;
            }
        }
    }
}

// The passes must give exactly the in-order result, bit for bit, whatever
// the rope's length and however its ends move: slack, stretched, swinging.
TEST(RopeController, EveryStepMatchesThePassesDoneInOrderExactly) {
    struct Case {
        int points;
        Vec2 end;
    };
    const Case cases[] = {{2, {1.0f, 3.0f}}, {3, {0.2f, 4.9f}}, {9, {-1.0f, 3.0f}}, {30, {3.0f, 2.0f}},
                          {32, {0.0f, -2.0f}}, {45, {20.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        GameRig game;
        RopeRig rig = MakeRope(game, Vec3(0.0f, 5.0f, 0.0f), Vec3(c.end, 0.0f), c.points);
        RunFrames(game, 1, 0.001);
        std::vector<Point> expected = PointsOf(*rig.rope);
        for (int step = 0; step < 240; ++step) {
            // The start swings about, so the rope never settles.
            const Vec2 start(std::sin(0.05f * static_cast<float>(step)), 5.0f + std::cos(0.03f * static_cast<float>(step)));
            rig.start->GetTransform().SetPosition(Vec3(start, 0.0f));
            rig.rope->Simulate();
            ReferenceStep(expected, start, c.end, game.GetTime().FixedDeltaTime());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(rig.rope->points.Now(i), expected[i].posNow) << "step " << step << " point " << i;
                ASSERT_EQ(rig.rope->points.Old(i), expected[i].posOld) << "step " << step << " point " << i;
            }
        }
    }
}

// In a game that steps its ropes together, each rope still ends every
// physics step bit for bit where its own in-order passes put it: two ropes
// of one length share the vector lanes, a third runs alone.
TEST(RopeController, RopesSteppedTogetherByTheGameMatchThePassesDoneInOrderExactly) {
    GameRig game;
    game.AddModule(std::make_unique<RopeSteps>());
    const Vec2 ends[] = {{3.0f, 2.0f}, {-1.0f, 3.0f}, {20.0f, 0.0f}};
    const int counts[] = {13, 13, 23};
    std::vector<RopeRig> rigs;
    for (int r = 0; r < 3; ++r) rigs.push_back(MakeRope(game, Vec3(0.0f, 5.0f, 0.0f), Vec3(ends[r], 0.0f), counts[r]));
    RunFrames(game, 1, 0.001);
    std::vector<std::vector<Point>> expected;
    for (const RopeRig& rig : rigs) expected.push_back(PointsOf(*rig.rope));
    for (int step = 0; step < 120; ++step) {
        for (int r = 0; r < 3; ++r) {
            const float phase = 0.05f * static_cast<float>(step) + static_cast<float>(r);
            const Vec2 start(std::sin(phase), 5.0f + std::cos(phase));
            rigs[r].start->GetTransform().SetPosition(Vec3(start, 0.0f));
            ReferenceStep(expected[r], start, ends[r], game.GetTime().FixedDeltaTime());
        }
        Step(game);
        for (int r = 0; r < 3; ++r)
            for (size_t i = 0; i < expected[r].size(); ++i) {
                ASSERT_EQ(rigs[r].rope->points.Now(i), expected[r][i].posNow) << "rope " << r << " step " << step;
                ASSERT_EQ(rigs[r].rope->points.Old(i), expected[r][i].posOld) << "rope " << r << " step " << step;
            }
    }
}

TEST(RopeController, DrawsEveryPointInThePlaneZeroAtTheFixedWidth) {
    GameRig game;
    RopeRig rig = MakeRope(game, Vec3(0.0f, 5.0f, 4.0f), Vec3(2.0f, 4.0f, -7.0f), 10);
    rig.line->startWidth = 3.0f;
    Step(game, 5);
    ASSERT_EQ(rig.line->PositionCount(), 10);
    for (int i = 0; i < 10; ++i) {
        const Vec3 drawn = rig.line->GetPosition(i);
        EXPECT_EQ(drawn.z, 0.0f);
        EXPECT_EQ(Vec2(drawn), rig.rope->points.Now(static_cast<size_t>(i)));
    }
    EXPECT_FLOAT_EQ(rig.line->startWidth, RopeController::kLineWidth);
    EXPECT_FLOAT_EQ(rig.line->endWidth, RopeController::kLineWidth);
}

TEST(RopeController, AFileWithFewerThanTwoPointsIsRefusedWithItsLine) {
    // The 2.5 is above two but no whole number, and is refused as well. The rule is checked here
    // on loading; ShortRopesKeepToTheirEnds sets a count of one from code and still runs.
    for (const char* points : {"1", "0", "-3", "2.5"}) {
        SCOPED_TRACE(points);
        GameRig game;
        // The line breaks matter: segmentLength falls on the fifth line of this text, which the
        // error has to name.
        const std::string text = std::string("{\"objects\": [\n") +
                                 "  {\"id\": 1, \"name\": \"Rope\", \"components\": [\n"
                                 "    {\"type\": \"LineRenderer\"},\n"
                                 "    {\"type\": \"RopeController\", \"StartPoint\": \"@1\", \"EndPoint\": \"@1\",\n"
                                 "     \"segmentLength\": " + points + "}]}]}\n";
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadSceneText(game, "rope.json", text, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("rope.json:5:"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("RopeController.segmentLength"), std::string::npos) << errors[0];
        EXPECT_EQ(game.Find("Rope"), nullptr);
    }
}

}  // namespace
}  // namespace lumivar
