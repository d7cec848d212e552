#include <functional>

#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

// The world brings into Box2D only what told it of a change: a written
// transform (or a parent of it), a field written raw, a reparenting. Each
// case changes something in a world where everything has fallen asleep
// and checks that Box2D has it after one step.
//
//   Holder > Crate (a dynamic box resting on the ground)
//   Base > Stand > Post (a static box, no body)
class RestingWorld : public PhysicsTest {
protected:
    RestingWorld() {
        Ground();
        holder = &Object("Holder", Vec2(0.0f));
        crate = &Object("Crate", Vec2(0.0f, 0.5f), holder);
        Box(*crate, Vec2(1.0f));
        body = &Body(*crate);
        base = &Object("Base", Vec2(5.0f, 0.0f));
        stand = &Object("Stand", Vec2(5.0f, 0.0f), base);
        SceneObject& postObject = Object("Post", Vec2(5.0f, 3.0f), stand);
        post = &Box(postObject, Vec2(1.0f));
    }

public:
    bool StepUntilAsleep(int limit = 300) {
        for (int i = 0; i < limit && body->IsAwake(); ++i) Steps(1);
        Steps(1);
        return !body->IsAwake();
    }

    template <typename T>
    static T& Raw(Component& component, const char* field) {
        return *static_cast<T*>(component.Type().FindField(field)->address(component));
    }

    SceneObject* holder = nullptr;
    SceneObject* crate = nullptr;
    RigidBody* body = nullptr;
    SceneObject* base = nullptr;
    SceneObject* stand = nullptr;
    BoxCollider* post = nullptr;
};

struct RestingChange {
    const char* name;
    std::function<void(RestingWorld&)> change;
    std::function<void(RestingWorld&)> check;
};

void PrintTo(const RestingChange& c, std::ostream* os) { *os << c.name; }

class RestingWorldChanges : public RestingWorld, public ::testing::WithParamInterface<RestingChange> {};

// Put there; the step after the teleport may settle it a little on the ground.
void ExpectAt(const RigidBody& body, const Vec2& where) {
    EXPECT_NEAR(body.Position().x, where.x, 0.02f);
    EXPECT_NEAR(body.Position().y, where.y, 0.02f);
}

const RestingChange kChanges[] = {
    {"TheBodysOwnTransform",
     [](RestingWorld& w) { w.crate->GetTransform().SetPosition(Vec3(-3.0f, 0.5f, 0.0f)); },
     [](RestingWorld& w) { ExpectAt(*w.body, Vec2(-3.0f, 0.5f)); }},
    {"TheBodysParent",
     [](RestingWorld& w) { w.holder->GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 0.0f)); },
     [](RestingWorld& w) { ExpectAt(*w.body, Vec2(-3.0f, 0.5f)); }},
    {"TheBodyReparented",
     [](RestingWorld& w) { w.crate->GetTransform().SetParent(&w.stand->GetTransform(), false); },
     [](RestingWorld& w) { ExpectAt(*w.body, Vec2(5.0f, 0.5f)); }},
    {"TheBodysParentScaled",
     [](RestingWorld& w) { w.holder->GetTransform().SetLocalScale(Vec3(2.0f)); },
     [](RestingWorld& w) {
         const Vec2 centre = w.body->Position();
         EXPECT_TRUE(w.crate->GetComponent<BoxCollider>()->OverlapPoint(centre + Vec2(0.9f, 0.0f)));
     }},
    {"AStaticCollidersGrandparent",
     [](RestingWorld& w) { w.base->GetTransform().SetPosition(Vec3(8.0f, 0.0f, 0.0f)); },
     [](RestingWorld& w) {
         EXPECT_TRUE(w.post->OverlapPoint(Vec2(8.0f, 3.0f)));
         EXPECT_FALSE(w.post->OverlapPoint(Vec2(5.0f, 3.0f)));
     }},
    {"AColliderFieldWrittenRaw",
     [](RestingWorld& w) {
         RestingWorld::Raw<Vec2>(*w.post, "size") = Vec2(3.0f, 1.0f);
         w.post->OnFieldsWritten();
     },
     [](RestingWorld& w) { EXPECT_TRUE(w.post->OverlapPoint(Vec2(6.2f, 3.0f))); }},
    {"ABodyFieldWrittenRaw",
     [](RestingWorld& w) {
         RestingWorld::Raw<float>(*w.body, "gravityScale") = -1.0f;
         w.body->OnFieldsWritten();
     },
     [](RestingWorld& w) { EXPECT_GT(w.body->Velocity().y, 0.0f) << "gravity turned around"; }},
};

TEST_P(RestingWorldChanges, ReachBox2DAtTheNextStep) {
    ASSERT_TRUE(StepUntilAsleep());
    GetParam().change(*this);
    Steps(1);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Changes, RestingWorldChanges, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<RestingChange>& info) { return info.param.name; });

TEST_F(RestingWorld, ABodyFallingAsleepKeepsItsLastMoveInItsTransform) {
    ASSERT_TRUE(StepUntilAsleep());
    EXPECT_EQ(PositionOf(*crate), body->Position());
}

// The write-back moves a body's transform without telling the world of it,
// but what hangs below the body is told: a kinematic lamp on a crate that
// falls and lands ends where the crate carried it.
TEST_F(RestingWorld, ABodyCarriesTheBodiesBelowIt) {
    SceneObject& faller = Object("Faller", Vec2(-5.0f, 6.0f));
    Box(faller, Vec2(1.0f));
    const RigidBody& fallerBody = Body(faller);
    SceneObject& lamp = Object("Lamp", Vec2(-5.0f, 7.0f), &faller);
    Box(lamp, Vec2(0.2f), true);
    const RigidBody& lampBody = Body(lamp, BodyType::Kinematic);
    Steps(150);
    ASSERT_LT(fallerBody.Position().y, 0.6f) << "landed";
    EXPECT_NEAR(lampBody.Position().x, fallerBody.Position().x, 1e-3f);
    EXPECT_NEAR(lampBody.Position().y, fallerBody.Position().y + 1.0f, 1e-3f);
}

}  // namespace
}  // namespace lumivar::physics_test
