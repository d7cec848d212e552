/*
 * Checks how the physics components look to scene loading: which types and fields are registered,
 * how the custom `paths` field is parsed, and which loaded values are rejected. The first two
 * tests need only a type registry and work through its type and field information. The last one
 * builds objects in a game, writes bad values past the setters and collects the messages from
 * AfterLoad.
 */
#include "platform/core/json.h"
#include "tests/platform/physics/physics_test_world.h"

namespace lumivar::physics_test {
namespace {

// Text that fails to parse is reported with EXPECT, which does not stop the caller: it goes on
// with whatever value was left.
JsonValue Parse(const std::string& text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(ParseJson(text, value, error)) << text;
    return value;
}

TEST(PhysicsTypes, RegistersEveryTypeWithItsSceneFields) {
    TypeRegistry types;
    RegisterPhysicsTypes(types);
    const struct {
        const char* type;
        std::vector<const char*> fields;
    } expected[] = {
        {"RigidBody", {"bodyType", "mass", "gravityScale", "simulated", "linearDamping", "angularDamping", "fixedRotation"}},
        {"BoxCollider", {"offset", "trigger", "friction", "bounciness", "size"}},
        {"CircleCollider", {"offset", "trigger", "radius"}},
        {"PolygonCollider", {"offset", "trigger", "paths"}},
        {"HingeJoint",
         {"connectedBody", "anchor", "connectedAnchor", "autoConfigureConnectedAnchor", "enableCollision", "useLimits",
          "lowerAngle", "upperAngle"}},
    };
    for (const auto& e : expected) {
        const TypeInfoBase* type = types.Find(e.type);
        ASSERT_NE(type, nullptr) << e.type;
        // Names the type and field on failure, as one loop covers them all.
        for (const char* field : e.fields) EXPECT_NE(type->FindField(field), nullptr) << e.type << "." << field;
    }
    // "@id:Collider" must find any of the three shapes.
    const TypeInfoBase* collider = types.Find("Collider");
    ASSERT_NE(collider, nullptr);
    // IsA is asked of the derived type with the base as its argument; the other way round it would
    // not show that a shape can stand in for a Collider.
    for (const char* shape : {"BoxCollider", "CircleCollider", "PolygonCollider"})
        EXPECT_TRUE(types.Find(shape)->IsA(collider->Type())) << shape;
    // Compared as a whole vector, so the order of the names counts as well as their spelling.
    EXPECT_EQ(types.Find("RigidBody")->FindField("bodyType")->enumNames,
              (std::vector<std::string>{"Dynamic", "Kinematic", "Static"}));
    EXPECT_EQ(types.Find("HingeJoint")->FindField("connectedBody")->kind, FieldKind::ComponentRef);
}

TEST(PhysicsTypes, PathsFieldReadsListsOfPointsAndNamesTheFault) {
    TypeRegistry types;
    RegisterPhysicsTypes(types);
    const FieldInfo* field = types.Find("PolygonCollider")->FindField("paths");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->kind, FieldKind::Custom);

    // The component belongs to no object or game; parsing writes only to the component it is
    // handed.
    PolygonCollider polygon;
    std::string error;
    ASSERT_TRUE(field->parse(polygon, Parse("[[[0,0],[1,0],[1,1]], [[5,5],[6,5],[6,6],[5,6]]]"), error)) << error;
    ASSERT_EQ(polygon.PathCount(), 2u);
    // Path 1 is the square, whose third point is (6, 6), so both the order of paths and the order
    // of points are kept.
    EXPECT_EQ(polygon.Path(1)[2], Vec2(6.0f, 6.0f));

    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {"{}", "expected a list of paths, each a list of [x, y] points, got object"},
        {"[[[0,0],[1,0]]]", "path 0: needs at least 3 points, has 2"},
        {"[[[0,0],[1,0],[1,1]], 3]", "path 1: expected a list of [x, y] points, got number"},
        {"[[[0,0],[1,0],[1]]]", "path 0 point 2: expected [x, y] with two numbers"},
        {"[[[0,0],[1,\"a\"],[1,1]]]", "path 0 point 1: expected [x, y] with two numbers"},
    };
    // The polygon is shared by all cases and still holds the two good paths from above. The third
    // case starts with a valid triangle before its bad second path, so it also shows that nothing
    // is taken over halfway.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.json);
        EXPECT_FALSE(field->parse(polygon, Parse(b.json), error));
        EXPECT_EQ(error, b.error);
        EXPECT_EQ(polygon.PathCount(), 2u);  // a bad value leaves the field as it was
    }
}

TEST(PhysicsTypes, AfterLoadRejectsValuesPhysicsCannotTake) {
    testing::TestGame game;
    RegisterPhysicsTypes(game.Types());
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Bad");
    // The zero mass is written through the field's address, as SetMass would refuse it and leave
    // AfterLoad nothing to find.
    Component& body = object.AddComponent(*game.Types().Find("RigidBody"));
    *static_cast<float*>(game.Types().Find("RigidBody")->FindField("mass")->address(body)) = 0.0f;
    Component& box = object.AddComponent(*game.Types().Find("BoxCollider"));
    *static_cast<Vec2*>(game.Types().Find("BoxCollider")->FindField("size")->address(box)) = Vec2(1.0f, 0.0f);
    // The base type can be created by name, so a scene can ask for a Collider without a shape.
    Component& bare = object.AddComponent(*game.Types().Find("Collider"));
    // The hinge needs an object of its own: 'Bad' has a RigidBody, and there the hinge would have
    // nothing to complain about.
    SceneObject& loose = game.CreateObject("Loose");
    Component& hinge = loose.AddComponent(*game.Types().Find("HingeJoint"));

    std::vector<std::string> errors;
    // The components append to one list, so this order is also the order of the expected messages.
    for (Component* c : {&body, &box, &bare, &hinge}) c->AfterLoad("scene.json", errors);
    // The batch is dropped instead of finished, so the objects with the bad values never go live.
    game.AbandonBatch();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "scene.json: object 'Bad': field 'mass': must be above zero",
                          "scene.json: object 'Bad': field 'size': both sides must be above zero",
                          "scene.json: object 'Bad': a Collider has no shape: use BoxCollider, CircleCollider or PolygonCollider",
                          "scene.json: object 'Loose': HingeJoint needs a RigidBody on the same object",
                      }));
}

}  // namespace
}  // namespace lumivar::physics_test
