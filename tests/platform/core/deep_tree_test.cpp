#include <gtest/gtest.h>

#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// A chain far deeper than content may build (game code can still make
// one): its leaf's world place and its destruction take no recursion.
TEST(DeepTree, ALongChainOfParentsPlacesItsLeafAndIsDestroyedWhole) {
    testing::TestGame game;
    SceneObject& root = game.CreateObject("Root");
    SceneObject* leaf = &root;
    for (int i = 0; i < 100000; ++i) {
        SceneObject& child = game.CreateObject("Link", leaf);
        child.GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
        leaf = &child;
    }
    EXPECT_FLOAT_EQ(leaf->GetTransform().Position().x, 100000.0f);

    const Ref<SceneObject> last = leaf->SelfRef();
    game.DestroyImmediate(root);
    EXPECT_FALSE(last);
}

}  // namespace
}  // namespace lumivar
