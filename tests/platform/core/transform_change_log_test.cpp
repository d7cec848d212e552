/*
 * Checks the log of transform writes that the game keeps for watched transforms. Watching a
 * transform also raises the watcher count of its ancestors, since their writes move it too, and a
 * write to a transform with watchers is listed once until the log is drained. The tests make
 * writes, reparent or destroy objects, then compare the drained names in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// Root > Arm > Hand, with Hand watched; Other stands apart.
class TransformChangeLogTest : public ::testing::Test {
protected:
    // The members are initialized in declaration order, so the game exists before its objects and
    // each parent before its child. Watching comes last, and the building of the hierarchy does
    // not show up in the first drain.
    TransformChangeLogTest()
        : root(game.CreateObject("Root")),
          arm(game.CreateObject("Arm", &root)),
          hand(game.CreateObject("Hand", &arm)),
          other(game.CreateObject("Other")) {
        hand.GetTransform().Watch();
    }

    // The names the log lists, emptying it.
    std::vector<std::string> Drain() {
        std::vector<std::string> names;
        game.TransformChanges().Drain([&](Transform& t) { names.push_back(t.Object().Name()); });
        return names;
    }

    // The position is the same on each call, so a repeated move writes an equal value. It is
    // listed again after a drain all the same: the log records writes, not differences.
    static void Move(SceneObject& object) { object.GetTransform().SetLocalPosition(Vec3(1.0f, 2.0f, 0.0f)); }

    testing::TestGame game;
    SceneObject& root;
    SceneObject& arm;
    SceneObject& hand;
    SceneObject& other;
};

TEST_F(TransformChangeLogTest, AWatchedTransformAndItsAncestorsListTheirWritesOnceUntilTheDrain) {
    EXPECT_EQ(root.GetTransform().Watchers(), 1u);
    Move(other);  // nobody watches it
    Move(root);
    Move(root);
    hand.GetTransform().SetLocalScale(Vec3(2.0f));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Root", "Hand"}));
    EXPECT_TRUE(Drain().empty());
    Move(root);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Root"})) << "listed again after the drain";

    hand.GetTransform().Unwatch();
    Move(root);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(root.GetTransform().Watchers(), 0u);
}

TEST_F(TransformChangeLogTest, WatchersMoveWithAReparentedTransformAndTheReparentingIsListed) {
    // Hand's watch travels with Arm: Root's count goes from 1 to 0 and Other's from 0 to 1. Only
    // Arm is listed, as Hand itself was not written.
    arm.GetTransform().SetParent(&other.GetTransform(), false);
    EXPECT_EQ(root.GetTransform().Watchers(), 0u);
    EXPECT_EQ(other.GetTransform().Watchers(), 1u);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Arm"}));
    Move(root);
    Move(other);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Other"}));
}

TEST_F(TransformChangeLogTest, MutedWritesAndDestroyedTransformsAreNotListed) {
    {
        TransformChangeLog::Mute mute(game.TransformChanges());
        Move(hand);
    }
    EXPECT_TRUE(Drain().empty());
    Move(hand);  // listed, then gone before the drain
    Move(root);
    // Root was listed while it still had a watcher, and that entry outlives the unwatching. Hand's
    // entry goes because destroying Arm takes its child along.
    hand.GetTransform().Unwatch();
    game.DestroyImmediate(arm);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Root"}));
}

}  // namespace
}  // namespace lumivar
