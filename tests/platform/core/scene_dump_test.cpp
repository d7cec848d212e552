/*
 * Builds a small scene, writes it out as JSON text, parses that text again and compares the result
 * with what was set up. The component under test carries fields of many kinds, so that one dump
 * exercises numbers, enums, vectors, references, lists and bindings. The steps depend on their
 * order: references are set first, frames are run, one referenced object is destroyed, and only
 * then is the dump taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/game.h"
#include "platform/core/json.h"
#include "platform/core/scene_dump.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;

enum class Mood { Calm, Angry };

// One field of most kinds the dump writes.
class Gauge : public Behaviour {
public:
    int count = 3;
    float speed = 1.1f;
    Mood mood = Mood::Angry;
    Vec3 offset{1, 2, 3};
    Ref<SceneObject> target;
    Ref<Gauge> partner;
    std::vector<Ref<SceneObject>> waypoints;
    std::vector<OperationBinding> onClick;

    void Press() {}
    // The names given here become the keys under "fields" in the dump. The enum labels are listed
    // in the order of the values, so Mood::Angry, which is 1, is written as "Angry".
    static void Describe(TypeInfo<Gauge>& t) {
        t.Field("count", &Gauge::count);
        t.Field("speed", &Gauge::speed);
        t.Enum("mood", &Gauge::mood, {"Calm", "Angry"});
        t.Field("offset", &Gauge::offset);
        t.Field("target", &Gauge::target);
        t.Field("partner", &Gauge::partner);
        t.Field("waypoints", &Gauge::waypoints);
        t.Field("onClick", &Gauge::onClick);
        t.Operation("Press", &Gauge::Press);
    }
};

// The result refers into the dump, which must outlive it. A missing path throws, which ends the
// test as a failure with the path in its message.
const JsonValue& ObjectAt(const JsonValue& dump, const std::string& path) {
    for (const JsonValue& object : dump.Find("objects")->items)
        if (object.Find("path")->string == path) return object;
    throw std::runtime_error("no object " + path + " in the dump");
}

// Reads the number of each item, whole ones included, so the array should hold nothing but
// numbers.
std::vector<double> Numbers(const JsonValue& array) {
    std::vector<double> out;
    for (const JsonValue& item : array.items) out.push_back(item.number);
    return out;
}

TEST(SceneDump, ShowsEveryObjectWithWorldValuesAndEveryComponentWithItsFields) {
    TestGame game;
    game.Types().Register<Gauge>("Gauge");
    SceneObject& rig = game.CreateObject("Rig");
    rig.SetTag("Player");
    rig.GetTransform().SetLocalPosition(Vec3(10, 0, 0));
    rig.GetTransform().SetLocalScale(Vec3(-2, 2, 1));
    SceneObject& hand = game.CreateObject("Hand", &rig);
    hand.GetTransform().SetLocalPosition(Vec3(1, 0.5f, 0));
    SceneObject& hidden = game.CreateObject("Hidden", &hand);
    hidden.SetActive(false);
    SceneObject& gone = game.CreateObject("Gone");
    Gauge& gauge = hand.AddComponent<Gauge>();
    gauge.SetEnabled(false);
    gauge.target = hidden.SelfRef();
    // A component pointing at itself gives a reference whose expected text is known: the object's
    // path, a colon and the type.
    gauge.partner = gauge.SelfRef<Gauge>();
    gauge.waypoints = {rig.SelfRef(), gone.SelfRef()};
    gauge.onClick.push_back({rig.SelfRef(), "Press", OperationArg(Vec3(40, 8, 0))});
    RunFrames(game, 2);
    // Destroyed only after it was stored in waypoints, so the list keeps an entry whose object is
    // gone.
    game.DestroyImmediate(gone);

    JsonValue dump;
    JsonError error;
    const std::string text = DumpSceneTree(game);
    // Fatal, since the lookups below need a parsed tree; the raw text is printed to show what went
    // wrong.
    ASSERT_TRUE(ParseJson(text, dump, error)) << error.message << "\n" << text;
    EXPECT_EQ(dump.Find("frame")->integer, 2);
    EXPECT_EQ(dump.Find("objects")->items.size(), 3u) << "destroyed objects are left out";

    const JsonValue& rigJson = ObjectAt(dump, "Rig");
    EXPECT_EQ(rigJson.Find("tag")->string, "Player");
    EXPECT_EQ(Numbers(*rigJson.Find("scale")), (std::vector<double>{-2, 2, 1}));

    const JsonValue& handJson = ObjectAt(dump, "Rig/Hand");
    // The parent at x = 10 has scale -2, so the local x of 1 lands at 10 - 2 = 8, and the local y
    // of 0.5 doubles to 1.
    EXPECT_EQ(Numbers(*handJson.Find("position")), (std::vector<double>{8, 1, 0})) << "world, through the mirrored parent";
    const JsonValue& component = handJson.Find("components")->items.at(0);
    EXPECT_EQ(component.Find("type")->string, "Gauge");
    EXPECT_FALSE(component.Find("enabled")->boolean);
    const JsonValue& fields = *component.Find("fields");
    EXPECT_EQ(fields.Find("count")->integer, 3);
    // Widening 1.1f to double gives 1.100000023841858. The search for "1.1" below would also match
    // that longer form, so its absence has to be checked separately.
    EXPECT_EQ(text.find("1.100000023841858"), std::string::npos) << "floats in their shortest digits";
    EXPECT_NE(text.find("\"speed\": 1.1"), std::string::npos);
    EXPECT_EQ(fields.Find("mood")->string, "Angry");
    EXPECT_EQ(Numbers(*fields.Find("offset")), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(fields.Find("target")->string, "Rig/Hand/Hidden");
    EXPECT_EQ(fields.Find("partner")->string, "Rig/Hand:Gauge");
    // Fatal, because the next line reads the second entry. The destroyed object keeps its place as
    // null, so positions in the list do not shift.
    ASSERT_EQ(fields.Find("waypoints")->items.size(), 2u);
    EXPECT_EQ(fields.Find("waypoints")->items[1].kind, JsonKind::Null) << "a reference to a destroyed object";
    const JsonValue& binding = fields.Find("onClick")->items.at(0);
    EXPECT_EQ(binding.Find("call")->string, "Press");
    EXPECT_EQ(Numbers(*binding.Find("arg")), (std::vector<double>{40, 8, 0}));

    const JsonValue& hiddenJson = ObjectAt(dump, "Rig/Hand/Hidden");
    EXPECT_FALSE(hiddenJson.Find("active")->boolean);
    EXPECT_FALSE(hiddenJson.Find("activeInHierarchy")->boolean);
}

}  // namespace
}  // namespace lumivar
