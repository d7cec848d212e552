/*
 * Tests how scenes instance prefab files: overrides per instance, ids local to each file, nested
 * instances and groups with several roots. The good cases load a fixture or inline text and then
 * look up the built objects by path. The bad cases are a table of small scenes paired with the
 * exact faults the loader must return, after which the game must still be empty. The content root
 * is set before each load that names a prefab, because the prefab paths in the scenes are relative
 * to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "tests/platform/content/probe_types.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::TestGame;
using testing_content::FixturePath;
using testing_content::Marker;
using testing_content::Probe;
using testing_content::RegisterProbeTypes;

// Prefab paths in the fixtures are below tests/fixtures/content/.
std::string FixtureRoot() { return std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/content"; }

class Prefabs : public ::testing::Test {
protected:
    Prefabs() {
        RegisterProbeTypes(game);
        game.SetContentRoot(FixtureRoot());
    }

    // Inactive objects are searched too, since an override can switch one off, as it does with
    // LeftLamp/Bulb. A wrong path throws with the path in the message, so the test fails with a
    // readable reason instead of dereferencing null.
    SceneObject& At(const std::string& path) {
        SceneObject* object = game.FindIncludingInactive(path);
        if (object == nullptr) throw std::runtime_error("no object " + path);
        return *object;
    }
    // The object must carry a Probe, or a type derived from it; the component pointer is
    // dereferenced without a check.
    Probe& ProbeAt(const std::string& path) { return *At(path).GetComponent<Probe>(); }

    TestGame game;
    std::vector<std::string> errors;
};

TEST_F(Prefabs, OnePrefabInstancedTwiceTakesEachInstancesOverrides) {
    ASSERT_TRUE(LoadSceneFile(game, FixturePath("prefab_scene.json"), errors)) << ::testing::PrintToString(errors);

    SceneObject& left = At("LeftLamp");
    SceneObject& right = At("RightLamp");
    EXPECT_EQ(left.GetTransform().LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(right.GetTransform().LocalPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(right.Tag(), "Lit");
    // The right lamp's tag is overridden, while the left one still has the default, so the two
    // instances share no state.
    EXPECT_EQ(left.Tag(), "Untagged");
    EXPECT_EQ(At("LeftLamp/Bulb").GetTransform().LocalPosition(), Vec3(0, 2, 0));  // the prefab's own values stay

    // Overrides change only their instance.
    EXPECT_FLOAT_EQ(ProbeAt("LeftLamp").speed, 3.0f);
    EXPECT_FLOAT_EQ(ProbeAt("RightLamp").speed, 1.0f);
    EXPECT_EQ(ProbeAt("LeftLamp").label, "lamp");
    EXPECT_FALSE(At("LeftLamp/Bulb").ActiveSelf());
    EXPECT_TRUE(At("RightLamp/Bulb").ActiveSelf());
    EXPECT_EQ(game.FindIncludingInactive("RightLamp/Bulb/Glow"), nullptr);  // renamed
    // The new name is part of the path from here on: the object is found as Halo, and the lookup
    // by its old name above yields null.
    EXPECT_EQ(ProbeAt("RightLamp/Bulb/Halo").label, "right");
    EXPECT_EQ(ProbeAt("LeftLamp/Bulb/Glow").label, "glow");

    // Ids are local to each file: the prefab's "@2" is each instance's own
    // bulb, the scene's "@2" in an override is the scene's bench.
    EXPECT_EQ(ProbeAt("LeftLamp").target.Get(), &At("LeftLamp/Bulb"));
    EXPECT_EQ(ProbeAt("RightLamp").target.Get(), &At("RightLamp/Bulb"));
    EXPECT_EQ(ProbeAt("RightLamp").marker.Get(), At("RightLamp/Bulb").GetComponent<Marker>());
    EXPECT_EQ(ProbeAt("RightLamp/Bulb/Halo").target.Get(), &At("Bench"));

    // Out of the instance through an override, and into it from the scene.
    EXPECT_EQ(ProbeAt("LeftLamp").partner.Get(), &ProbeAt("Player"));
    // Door is an object of the scene itself, yet its references reach objects inside both
    // instances, down to one that an override has renamed.
    const Probe& door = ProbeAt("Door");
    EXPECT_EQ(door.target.Get(), &At("LeftLamp/Bulb"));
    EXPECT_EQ(door.partner.Get(), &ProbeAt("RightLamp/Bulb/Halo"));
}

TEST_F(Prefabs, NestedInstancesAndGroupsAreReachedByPath) {
    ASSERT_TRUE(LoadSceneFile(game, FixturePath("prefab_scene.json"), errors)) << ::testing::PrintToString(errors);

    // street.json is a group of two roots, placed under the scene's bench;
    // its "Post" is itself an instance of lamp.json.
    SceneObject& bench = At("Bench");
    // A group has no object of its own, so its two roots become direct children of the bench, in
    // this order. The assertion also guards the two Child calls that follow.
    ASSERT_EQ(bench.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(bench.GetTransform().Child(0).Object().Name(), "Post");
    EXPECT_EQ(bench.GetTransform().Child(1).Object().Name(), "Sign");
    EXPECT_EQ(At("Bench/Post/Bulb").Tag(), "Lit");  // an override path crossing into the nested instance
    EXPECT_EQ(ProbeAt("Bench/Post/Bulb/Glow").target.Get(), &At("Bench/Sign"));  // street.json's own "@2"

    const Probe& door = ProbeAt("Door");
    EXPECT_EQ(door.marker.Get(), At("Bench/Sign").GetComponent<Marker>());  // added by the scene's override
    // Stops the test on a wrong size before the elements are indexed.
    ASSERT_EQ(door.partners.size(), 2u);
    EXPECT_EQ(door.partners[0].Get(), &ProbeAt("Bench/Post"));
    EXPECT_EQ(door.partners[1].Get(), &ProbeAt("Bench/Post/Bulb/Glow"));
}

TEST_F(Prefabs, AnObjectHangsBelowANamedObjectInsideAGroupInstance) {
    // The parent path starts at the id of the instance and then names a root of the group, here
    // Post, before going further down. Wing uses a plain id instead and lands below Moth, although
    // Moth itself hangs inside the instance.
    const char* scene = R"({"objects": [
  {"id": 1, "prefab": "prefabs/street.json"},
  {"id": 2, "name": "Moth", "parent": "@1/Post/Bulb", "position": [0, 1]},
  {"id": 3, "name": "Wing", "parent": 2}]})";
    ASSERT_TRUE(LoadSceneText(game, "scene.json", scene, errors)) << ::testing::PrintToString(errors);

    // The group is placed without a parent, so its roots stand at the top level and the path
    // begins with Post, not with the file's name. A position of two numbers leaves z at 0.
    EXPECT_EQ(At("Post/Bulb/Moth").GetTransform().LocalPosition(), Vec3(0, 1, 0));
    EXPECT_NE(game.FindIncludingInactive("Post/Bulb/Moth/Wing"), nullptr);
}

TEST_F(Prefabs, APrefabChecksCleanAlone) {
    for (const char* prefab : {"prefabs/lamp.json", "prefabs/street.json"}) {
        EXPECT_TRUE(CheckSceneFile(game, FixturePath(prefab), errors)) << prefab << ::testing::PrintToString(errors);
    }
    // Checking reads the files but creates no objects, even when they hold no fault.
    EXPECT_TRUE(game.Objects().empty());
}

// A scene text (one instance entry a line) and the faults it must report,
// each after the path of the file named in front of it.
struct BadInstance {
    const char* what;
    const char* scene;
    std::vector<std::string> faults;  // "@fixture" or "scene" + ":line: ..."
};

// Each list must match in wording, number and order. Across lines the order follows the scene
// text, but within one line it need not: the last row writes "active" before "components", yet the
// fault for "components" comes first. A fault inside a prefab is given at the prefab's line,
// followed by the chain of places that instanced it. An unnamed group goes by its file's name, so
// street.json appears as 'street'.
const BadInstance kBadInstances[] = {
    {"a parent path must reach an object inside an instance",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/street.json"},
         {"id": 2, "name": "Plain"},
         {"id": 3, "name": "Lost", "parent": "@1/Post/Nothing"},
         {"id": 4, "name": "Stray", "parent": "@2/Child"}]})",
     {"scene:4: object 'street/Lost': field 'parent': no object 'Post/Nothing' below 'street': 'street/Post' "
      "(@prefabs/lamp.json:2) has no child 'Nothing'",
      "scene:5: object 'Plain/Stray': field 'parent': 'Plain' is not an instance; a path reaches only into one"}},
    {"a fault inside the prefab names the prefab's line and the instance's",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/broken.json"}]})",
     {"@prefabs/broken.json:3: object 'Crate': field 'Probe.speed': expected a float, got string \"fast\" "
      "(instanced at scene.json:2)"}},
    {"faulty overrides name the override's line and the prefab object's",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/lamp.json", "overrides": {
           "Bulb": {"colour": 1, "position": "up"},
           "": {"components": [{"type": "Probe", "speeed": 2, "target": "@9"}, {"type": "Probe"}, {"type": "Other"}]},
           "Bulb/Wire": {"active": false},
           "Bulb/Glow": {"components": [{"type": "Probe", "marker": "@1/Bulb/Glow:Marker"}]}}}]})",
     {"scene:3: object 'Lamp/Bulb': field 'colour': unknown key (overriding @prefabs/lamp.json:4)",
      "scene:3: object 'Lamp/Bulb': field 'position': expected 2 or 3 numbers, got string \"up\" "
      "(overriding @prefabs/lamp.json:4)",
      "scene:4: object 'Lamp': field 'components[1]': the object has only 1 Probe (overriding @prefabs/lamp.json:2)",
      "scene:4: object 'Lamp': field 'components[2]': the object has no Other to override (\"addComponents\" adds "
      "one) (overriding @prefabs/lamp.json:2)",
      "scene:4: object 'Lamp': field 'Probe.speeed': unknown field (overriding @prefabs/lamp.json:2)",
      "scene:4: object 'Lamp': field 'Probe.target': \"@9\": no object has id 9 (overriding @prefabs/lamp.json:2)",
      "scene:5: object 'Lamp': field 'overrides.\"Bulb/Wire\"': 'Lamp/Bulb' (@prefabs/lamp.json:4) has no child "
      "'Wire'",
      "scene:6: object 'Lamp/Bulb/Glow': field 'Probe.marker': \"@1/Bulb/Glow:Marker\": object 'Lamp/Bulb/Glow' "
      "has no Marker (overriding @prefabs/lamp.json:5)"}},
    {"a group is named by its roots",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/street.json", "position": [1, 0], "overrides": {"Lamp": {}}},
         {"id": 2, "name": "Door", "components": [{"type": "Probe", "target": "@1", "partner": "@1/Post/Wick"}]},
         {"id": 3, "name": "Knob", "parent": 1}]})",
     {"scene:2: object 'street': field 'position': the prefab is a group of 2 roots; change one of them in "
      "\"overrides\" by its name",
      "scene:2: object 'street': field 'overrides.\"Lamp\"': instance 'street' has no root 'Lamp' (its roots: "
      "'Post', 'Sign', from @prefabs/street.json)",
      "scene:3: object 'Door': field 'Probe.target': \"@1\": instance 'street' is a group of 2 roots ('Post', "
      "'Sign'); name one after the id, as in \"@id/Post\"",
      "scene:3: object 'Door': field 'Probe.partner': \"@1/Post/Wick\": 'street/Post' (@prefabs/lamp.json:2) has "
      "no child 'Wick'",
      "scene:4: object 'street/Knob': field 'parent': instance 'street' is a group of 2 roots; parent to one "
      "object"}},
    {"prefab paths stay inside the content folder",
     R"({"objects": [
         {"id": 1, "prefab": "../scenes/0.json"},
         {"id": 2, "prefab": "prefabs/../../x.json"},
         {"id": 3, "prefab": "/etc/passwd"},
         {"id": 4, "prefab": "prefabs/missing.json"},
         {"id": 5, "prefab": 7}]})",
     {"scene:2: object 'Object': field 'prefab': \"../scenes/0.json\" leaves the content folder ('..')",
      "scene:3: object 'Object': field 'prefab': \"prefabs/../../x.json\" leaves the content folder ('..')",
      "scene:4: object 'Object': field 'prefab': \"/etc/passwd\" is an absolute path; name the file relative to "
      "the content folder",
      "scene:5: object 'missing': field 'prefab': cannot load the prefab: cannot open '@prefabs/missing.json': No such file or "
      "directory",
      "scene:6: object 'Object': field 'prefab': expected a file below the content folder, as in "
      "\"prefabs/character.json\", got number 7"}},
    {"a prefab that includes itself through another",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/loop_a.json"}]})",
     {"@prefabs/loop_b.json:3: object 'B/B': field 'prefab': the prefab includes itself: @prefabs/loop_a.json -> "
      "@prefabs/loop_b.json -> @prefabs/loop_a.json (instanced at @prefabs/loop_a.json:2, at scene.json:2)"}},
    {"a prefab that includes itself directly",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/self.json"}]})",
     {"@prefabs/self.json:2: object 'self': field 'prefab': the prefab includes itself: @prefabs/self.json -> "
      "@prefabs/self.json (instanced at scene.json:2)"}},
    {"an instance keeps a template inactive and changes components only by overrides",
     R"({"objects": [
         {"id": 1, "prefab": "prefabs/template.json", "active": true, "components": []}]})",
     {"scene:2: object 'Stamp': field 'components': an instance changes its prefab's components through "
      "\"overrides\"",
      "scene:2: object 'Stamp': field 'active': a template is kept inactive"}},
};

// Turns the table's shorthand into the text the loader returns. A leading "scene:4:" becomes
// "scene.json:4:", and each "@prefabs/lamp.json" becomes the full path of that file under the
// fixture root. The rest is copied character by character.
std::string Expand(const std::string& fault) {
    std::string out;
    for (size_t i = 0; i < fault.size(); ++i) {
        // The nine characters of "@prefabs/" are compared in full because the faults also quote
        // references such as "@9" or "@1/Post/Wick", whose '@' has to stay.
        if (fault[i] == '@' && fault.compare(i, 9, "@prefabs/") == 0) {
            // Only the '@' is replaced; the following turns of the loop copy "prefabs/..." behind
            // the root.
            out += FixtureRoot() + "/";
            continue;
        }
        out += fault[i];
    }
    // Searching backwards from position 0 can match only at the very start, so "scene" later in a
    // message is left alone. The substring from 5 keeps the colon. Places named inside a message,
    // such as "instanced at scene.json:2", are therefore written out in the table.
    if (out.rfind("scene:", 0) == 0) out = "scene.json" + out.substr(5);
    return out;
}

TEST_F(Prefabs, BadInstancesReportEveryFaultAndLoadNothing) {
    for (const BadInstance& bad : kBadInstances) {
        SCOPED_TRACE(bad.what);
        // A new game for each row, so nothing left by one scene can hide or cause a failure in the
        // next.
        TestGame fresh;
        RegisterProbeTypes(fresh);
        fresh.SetContentRoot(FixtureRoot());
        std::vector<std::string> faults;

        // Called inside the loop with no early exit, so a failing row is reported under its trace
        // text and the later rows still run.
        EXPECT_FALSE(LoadSceneText(fresh, "scene.json", bad.scene, faults));

        std::vector<std::string> expected;
        for (const std::string& fault : bad.faults) expected.push_back(Expand(fault));
        // Comparing whole vectors catches a missing, extra, reordered or reworded fault alike.
        EXPECT_EQ(faults, expected);
        EXPECT_TRUE(fresh.Objects().empty());
        // A probe writes to the log when it is created, so an empty log shows that no creation
        // hook ran before the load was given up.
        EXPECT_TRUE(fresh.Log().Lines().empty());
    }
}

}  // namespace
}  // namespace lumivar
