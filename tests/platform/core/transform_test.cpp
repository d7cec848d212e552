#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game.h"
#include "platform/core/math.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// A small tree: Root > Arm > Hand > Finger, and Root > Other.
struct Tree {
    explicit Tree(testing::TestGame& game)
        : root(game.CreateObject("Root")),
          arm(game.CreateObject("Arm", &root)),
          hand(game.CreateObject("Hand", &arm)),
          finger(game.CreateObject("Finger", &hand)),
          other(game.CreateObject("Other", &root)) {
        root.GetTransform().SetLocalPosition(Vec3(3.0f, -1.0f, 0.0f));
        root.GetTransform().SetLocalRotation(QuatFromZDegrees(30.0f));
        arm.GetTransform().SetLocalPosition(Vec3(0.7f, 0.2f, 0.0f));
        arm.GetTransform().SetLocalScale(Vec3(1.5f, 0.5f, 1.0f));
        hand.GetTransform().SetLocalPosition(Vec3(-0.3f, 1.1f, 0.0f));
        hand.GetTransform().SetLocalRotation(QuatFromZDegrees(-75.0f));
        finger.GetTransform().SetLocalPosition(Vec3(0.1f, 0.4f, 0.0f));
        other.GetTransform().SetLocalPosition(Vec3(-2.0f, 0.5f, 0.0f));
    }
    SceneObject& root;
    SceneObject& arm;
    SceneObject& hand;
    SceneObject& finger;
    SceneObject& other;
};

// Everything a caller can read of a transform's world placement.
struct World {
    Vec3 position;
    Vec3 point;
    Vec3 inverse;
    Quat rotation;
    Vec3 scale;
};

World Read(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return {t.Position(), t.TransformPoint(Vec3(0.25f, -0.5f, 0.0f)), t.InverseTransformPoint(Vec3(1.0f, 2.0f, 0.0f)),
            t.Rotation(), t.LossyScale()};
}

// Bit for bit, not within a tolerance: a kept matrix must be the one the
// hierarchy gives now.
void ExpectSame(const World& kept, const World& fresh, const std::string& what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kept.position[i], fresh.position[i]);
        EXPECT_EQ(kept.point[i], fresh.point[i]);
        EXPECT_EQ(kept.inverse[i], fresh.inverse[i]);
        EXPECT_EQ(kept.scale[i], fresh.scale[i]);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kept.rotation[i], fresh.rotation[i]);
}

// Each change is made to a tree whose world placements were all read (so
// kept) and to a fresh tree that never read one; every transform then reads
// the same in both.
TEST(TransformWorld, AKeptPlacementFollowsEveryChangeAboveIt) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"the object's own position", [](Tree& t) { t.finger.GetTransform().SetLocalPosition(Vec3(2.0f, 0.0f, 0.0f)); }},
        {"a parent's rotation", [](Tree& t) { t.hand.GetTransform().SetLocalRotation(QuatFromZDegrees(10.0f)); }},
        {"a grandparent's scale", [](Tree& t) { t.arm.GetTransform().SetLocalScale(Vec3(-1.0f, 2.0f, 1.0f)); }},
        {"the root's world position", [](Tree& t) { t.root.GetTransform().SetPosition(Vec3(-4.0f, 9.0f, 0.0f)); }},
        {"a reparenting that keeps the world",
         [](Tree& t) { t.hand.GetTransform().SetParent(&t.other.GetTransform()); }},
        {"a reparenting that keeps the local values",
         [](Tree& t) { t.hand.GetTransform().SetParent(&t.other.GetTransform(), false); }},
        {"a move to the top", [](Tree& t) { t.arm.GetTransform().SetParent(nullptr, false); }},
        {"a change after the move",
         [](Tree& t) {
             t.hand.GetTransform().SetParent(&t.other.GetTransform(), false);
             t.other.GetTransform().SetLocalRotation(QuatFromZDegrees(200.0f));
         }},
    };
    for (const Case& c : cases) {
        testing::TestGame game;
        Tree kept(game);
        Tree fresh(game);
        for (SceneObject* object : {&kept.root, &kept.arm, &kept.hand, &kept.finger, &kept.other}) Read(*object);
        c.change(kept);
        c.change(fresh);
        const std::vector<std::pair<SceneObject*, SceneObject*>> pairs = {{&kept.finger, &fresh.finger},
                                                                          {&kept.hand, &fresh.hand},
                                                                          {&kept.arm, &fresh.arm},
                                                                          {&kept.other, &fresh.other}};
        for (const auto& [k, f] : pairs) ExpectSame(Read(*k), Read(*f), std::string(c.name) + ", " + k->Name());
    }
}

// More kept descendants than the walk that drops them holds on the
// machine's stack; a child taken to the top forgets its parent's placement.
TEST(TransformWorld, AWideTreeAndAChildTakenToTheTopReadWhatTheHierarchyGives) {
    testing::TestGame game;
    SceneObject& root = game.CreateObject("Root");
    SceneObject& middle = game.CreateObject("Middle", &root);
    std::vector<SceneObject*> children;
    for (int i = 0; i < 100; ++i) {
        children.push_back(&game.CreateObject("Child", &middle));
        children.back()->GetTransform().SetLocalPosition(Vec3(static_cast<float>(i), 0.0f, 0.0f));
        children.push_back(&game.CreateObject("Grandchild", children.back()));
        children.back()->GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    }
    for (const SceneObject* child : children) child->GetTransform().Position();
    root.GetTransform().SetLocalPosition(Vec3(0.0f, 10.0f, 0.0f));
    for (size_t i = 0; i < children.size(); i += 2) {
        EXPECT_EQ(children[i]->GetTransform().Position(), Vec3(static_cast<float>(i / 2), 10.0f, 0.0f));
        EXPECT_EQ(children[i + 1]->GetTransform().Position(), Vec3(static_cast<float>(i / 2), 11.0f, 0.0f));
    }

    SceneObject& lone = game.CreateObject("Lone", &middle);
    lone.GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(lone.GetTransform().Position(), Vec3(1.0f, 10.0f, 0.0f));
    lone.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(lone.GetTransform().Position(), Vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace lumivar
