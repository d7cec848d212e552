/*
 * Checks a tuft of grass that bends on the side where a body moves. Two GrassCollider triggers
 * report to one Grass, which drives the animator's "left" and "right" flags that BendsOf reads
 * back. Walkers are kinematic bodies moved by a set velocity or placed by hand, and frames last
 * one physics step, so each frame gives the tuft a fresh position to compare. Covered are which
 * side bends, what happens when a body stops, leaves or is destroyed, and a collider without a
 * body.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "props/grass.h"
#include "props/grass_collider.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

// One physics step a frame, so a moving body moves in every frame.
constexpr double kStepFrame = 0.02;

struct TuftRig {
    Grass* grass;
    AnimationController* animator;
    GrassCollider* left;
    GrassCollider* right;
};

// A tuft at the origin: its left side covers x in [-2, 0], its right side [0, 2].
TuftRig MakeTuft(Game& game) {
    game.BeginBatch();
    SceneObject& tuft = game.CreateObject("Grass");
    AnimationController& animator = tuft.AddComponent<AnimationController>();
    Grass& grass = tuft.AddComponent<Grass>();
    GrassCollider* sides[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& side = game.CreateObject(i == 0 ? "Left" : "Right", &tuft);
        side.GetTransform().SetLocalPosition(Vec3(i == 0 ? -1.0f : 1.0f, 0.0f, 0.0f));
        BoxCollider& box = side.AddComponent<BoxCollider>();
        box.SetSize(Vec2(2.0f, 2.0f));
        box.SetTrigger(true);
        sides[i] = &side.AddComponent<GrassCollider>();
        // The link goes both ways: each side knows its grass here, and the grass gets its two
        // sides below. All of it is set before the batch finishes.
        sides[i]->grass = grass.SelfRef<Grass>();
    }
    grass.leftCollider = sides[0]->SelfRef<GrassCollider>();
    grass.rightCollider = sides[1]->SelfRef<GrassCollider>();
    game.FinishBatch();
    return {&grass, &animator, sides[0], sides[1]};
}

// A small kinematic body, its collider on a child so the body is found above it.
RigidBody& AddWalker(Game& game, const char* name, Vec3 position, Vec2 size = Vec2(0.2f, 0.2f)) {
    game.BeginBatch();
    SceneObject& walker = game.CreateObject(name);
    walker.GetTransform().SetPosition(position);
    RigidBody& body = walker.AddComponent<RigidBody>();
    body.SetBodyType(BodyType::Kinematic);
    SceneObject& shape = game.CreateObject("Shape", &walker);
    shape.AddComponent<BoxCollider>().SetSize(size);
    game.FinishBatch();
    return body;
}

struct Bends {
    bool left;
    bool right;
};

Bends BendsOf(const TuftRig& rig) { return {rig.animator->GetBool("left"), rig.animator->GetBool("right")}; }

TEST(Grass, BendsOnlyTheSidesAMovingBodyIsIn) {
    struct Case {
        const char* what;
        Vec3 start;
        Vec2 size;
        Bends moving;
    };
    const Case cases[] = {
        {"right side", {1.0f, 0.0f, 0.0f}, {0.2f, 0.2f}, {false, true}},
        {"left side", {-1.0f, 0.0f, 0.0f}, {0.2f, 0.2f}, {true, false}},
        {"across both", {0.0f, 0.0f, 0.0f}, {1.0f, 0.2f}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        TuftRig rig = MakeTuft(game);
        RigidBody& body = AddWalker(game, "Walker", c.start, c.size);
        body.SetVelocity(Vec2(0.0f, 0.5f));  // drifts up, staying inside
        // Five frames of 0.02 s at 0.5 units a second are 0.05 units of drift, far less than the
        // one unit the sides reach above the origin.
        RunFrames(game, 5, kStepFrame);
        const Bends moving = BendsOf(rig);
        EXPECT_EQ(moving.left, c.moving.left);
        EXPECT_EQ(moving.right, c.moving.right);

        body.SetVelocity(Vec2(0.0f));
        RunFrames(game, 3, kStepFrame);
        const Bends still = BendsOf(rig);
        EXPECT_FALSE(still.left);
        EXPECT_FALSE(still.right);
        // The body has stopped but is still inside: the bends end while the touched flags stay
        // set, so touching and bending are separate states.
        EXPECT_TRUE(rig.grass->leftSideTouched == c.moving.left && rig.grass->rightSideTouched == c.moving.right);
    }
}

TEST(Grass, AColliderWithoutABodyNeitherBendsNorCounts) {
    GameRig game;
    TuftRig rig = MakeTuft(game);
    game.BeginBatch();
    SceneObject& stone = game.CreateObject("Stone");
    // Well inside the right side, so the lack of a body is the one thing that keeps it from
    // counting.
    stone.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    stone.AddComponent<BoxCollider>().SetSize(Vec2(0.5f, 0.5f));
    game.FinishBatch();
    RigidBody& body = AddWalker(game, "Walker", Vec3(5.0f, 0.0f, 0.0f));
    body.SetVelocity(Vec2(0.0f, 1.0f));  // moving, but outside
    RunFrames(game, 5, kStepFrame);
    EXPECT_FALSE(rig.right->isTriggerd);
    EXPECT_FALSE(BendsOf(rig).right);
}

TEST(Grass, LeavingEitherSideStopsTheWholeTuft) {
    for (bool leaverIsTracked : {true, false}) {
        SCOPED_TRACE(leaverIsTracked ? "the tracked body leaves" : "the other body leaves");
        GameRig game;
        TuftRig rig = MakeTuft(game);
        RigidBody& first = AddWalker(game, "First", Vec3(-1.0f, 0.0f, 0.0f));
        // Lets the first body be registered before the second exists, which fixes the order of
        // entry.
        RunFrames(game, 2, kStepFrame);
        RigidBody& second = AddWalker(game, "Second", Vec3(1.0f, 0.0f, 0.0f));
        first.SetVelocity(Vec2(0.0f, 0.5f));
        second.SetVelocity(Vec2(0.0f, 0.5f));
        RunFrames(game, 3, kStepFrame);
        ASSERT_TRUE(BendsOf(rig).left && BendsOf(rig).right);

        // The second entered last, so it is the one tracked.
        RigidBody& leaver = leaverIsTracked ? second : first;
        // Puts the leaver far above the tuft. The other body goes on moving inside its side, yet
        // both bends must end and lastPos must return to zero, whichever of the two left.
        leaver.GetTransform().SetPosition(Vec3(0.0f, 20.0f, 0.0f));
        RunFrames(game, 3, kStepFrame);
        EXPECT_FALSE(BendsOf(rig).left);
        EXPECT_FALSE(BendsOf(rig).right);
        EXPECT_EQ(rig.grass->lastPos, Vec3(0.0f));
    }
}

TEST(Grass, ABodyDestroyedInsideLetsTheGrassComeToRest) {
    GameRig game;
    TuftRig rig = MakeTuft(game);
    RigidBody& body = AddWalker(game, "Walker", Vec3(1.0f, 0.0f, 0.0f));
    body.SetVelocity(Vec2(0.0f, 0.5f));
    RunFrames(game, 4, kStepFrame);
    ASSERT_TRUE(BendsOf(rig).right);

    // The body goes away without walking out. The running check has to notice that and end itself,
    // without logging a missing reference; body must not be used after this line.
    game.DestroyImmediate(body.Object());
    RunFrames(game, 3, kStepFrame);
    EXPECT_FALSE(BendsOf(rig).left);
    EXPECT_FALSE(BendsOf(rig).right);
    EXPECT_FALSE(rig.grass->IsSequenceRunning("CheckCollisionsLoop"));
    EXPECT_FALSE(game.Log().Contains("missing reference"));
}

}  // namespace
}  // namespace lumivar
