/*
 * Checks the scene loader from both sides: a good file must build exactly the described objects,
 * and a bad one must return its full list of faults and change nothing. Loading is all or nothing,
 * with fields and references filled in before any creation hook runs, and a failed scene switch
 * leaves the current scene in place. Most good cases share one fixture file and read different
 * parts of it. The fault tables are compared word for word, so a changed message or a moved
 * fixture line has to be changed in both places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/core/math.h"
#include "tests/platform/content/probe_types.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::RunFrames;
using testing::TestGame;
using testing_content::Checked;
using testing_content::FixturePath;
using testing_content::Gait;
using testing_content::Marker;
using testing_content::Probe;
using testing_content::ProbeBase;
using testing_content::RegisterProbeTypes;

class SceneLoader : public ::testing::Test {
protected:
    SceneLoader() { RegisterProbeTypes(game); }

    // Clears errors first, so a test that loads more than once sees only the faults of the latest
    // call.
    bool Load(const std::string& fixture) {
        errors.clear();
        return LoadSceneFile(game, FixturePath(fixture), errors);
    }

    // Includes inactive objects because the good scene holds some, such as Bullet and Grandchild.
    // Throwing on a miss names the object in the failure instead of returning a null reference.
    SceneObject& Named(const std::string& name) {
        SceneObject* object = game.FindIncludingInactive(name);
        if (object == nullptr) throw std::runtime_error("no object " + name);
        return *object;
    }

    TestGame game;
    std::vector<std::string> errors;
};

TEST_F(SceneLoader, GoodSceneSetsEveryKindOfField) {
    ASSERT_TRUE(Load("good_scene.json")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(errors.empty());

    SceneObject& root = Named("Root");
    // Fields are compared one kind at a time, so a failure points at the reader for that kind.
    const Probe& probe = *root.GetComponent<Probe>();
    EXPECT_EQ(root.Tag(), "Level");
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vec3(1, 2, 0));
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.count, 3);
    EXPECT_FLOAT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.label, "hi");
    EXPECT_EQ(probe.gait, Gait::Run);
    EXPECT_EQ(probe.size, Vec2(1, 2));
    EXPECT_EQ(probe.offset, Vec3(1, 2, 3));
    EXPECT_EQ(probe.tint, Color(0.5f, 0.25f, 1.0f, 1.0f));  // [r, g, b] is opaque
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(probe.weights, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(probe.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(probe.points, (std::vector<Vec3>{{1, 2, 0}, {3, 4, 5}}));
    // Range is read by the custom parser in probe_types.h and not by one of the loader's own field
    // readers.
    EXPECT_FLOAT_EQ(probe.range.min, 1.0f);
    EXPECT_FLOAT_EQ(probe.range.max, 4.0f);
    EXPECT_EQ(Named("Bullet").GetComponent<Probe>()->gait, Gait::Swim);  // an enum by index
}

TEST_F(SceneLoader, ReferencesResolveToObjectsAndComponentsOfTheFile) {
    ASSERT_TRUE(Load("good_scene.json")) << ::testing::PrintToString(errors);
    SceneObject& root = Named("Root");
    SceneObject& child = Named("Child");
    SceneObject& grandchild = Named("Grandchild");
    const Probe& probe = *root.GetComponent<Probe>();

    // Comparing addresses shows that the reference leads to the very object built from this file,
    // not just to one of the same name.
    EXPECT_EQ(probe.target.Get(), &child);
    EXPECT_EQ(probe.partner.Get(), &probe);  // "@1:ProbeBase" finds the subtype Probe
    EXPECT_EQ(probe.marker.Get(), child.GetComponent<Marker>());  // "@2": the first Marker on it
    EXPECT_EQ(probe.helper.Get(), grandchild.GetComponent<ProbeBase>());  // the first behaviour
    EXPECT_EQ(probe.anything.Get(), child.GetComponent<Marker>());        // the first component
    // A null entry keeps its place in the list, so there are three elements although only two
    // refer to something.
    ASSERT_EQ(probe.waypoints.size(), 3u);
    EXPECT_EQ(probe.waypoints[0].Get(), &child);
    EXPECT_EQ(probe.waypoints[1].Get(), &grandchild);  // "@3:Transform" is the object
    EXPECT_FALSE(probe.waypoints[2]);                  // null: no reference
    // Both elements are references to the base type, yet the second one is the Probe on Root.
    ASSERT_EQ(probe.partners.size(), 2u);
    EXPECT_EQ(probe.partners[0].Get(), grandchild.GetComponent<ProbeBase>());
    EXPECT_EQ(probe.partners[1].Get(), &probe);
}

TEST_F(SceneLoader, HierarchyTransformsAndActivityFollowTheFile) {
    ASSERT_TRUE(Load("good_scene.json")) << ::testing::PrintToString(errors);
    SceneObject& root = Named("Root");
    SceneObject& child = Named("Child");
    SceneObject& grandchild = Named("Grandchild");

    ASSERT_EQ(root.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(&root.GetTransform().Child(0).Object(), &child);  // file order under the parent
    EXPECT_EQ(root.GetTransform().Child(1).Object().Name(), "Sibling");
    EXPECT_EQ(grandchild.Path(), "Root/Child/Grandchild");
    EXPECT_EQ(child.GetTransform().LocalScale(), Vec3(2, 3, 1));
    // The file's degrees pass through a stored rotation and back, which rounds, so the angle is
    // compared with a tolerance.
    EXPECT_NEAR(EulerDegrees(child.GetTransform().LocalRotation()).z, 90.0f, 1e-3f);
    EXPECT_NEAR(EulerDegrees(grandchild.GetTransform().LocalRotation()).z, 45.0f, 1e-3f);
    // Position is local: the child sits at its parent's place.
    EXPECT_NEAR(glm::length(child.GetTransform().Position() - Vec3(1, 2, 0)), 0.0f, 1e-5f);

    // The object's active state and the component's enabled flag are separate, and the file
    // switches off both. The next checks show that the component exists and got its field values
    // all the same.
    EXPECT_FALSE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.GetComponent<ProbeBase>()->Enabled());
    EXPECT_FLOAT_EQ(grandchild.GetComponent<ProbeBase>()->baseSpeed, 7.0f);
    SceneObject& bullet = Named("Bullet");  // a template: kept inactive, never created
    EXPECT_FALSE(bullet.ActiveSelf());
    EXPECT_FALSE(game.Log().Contains("created Bullet"));
    // The counterpart to the check above: creation does write to the log, so the missing line for
    // Bullet means that its hook did not run.
    EXPECT_TRUE(game.Log().Contains("created Root"));
}

TEST_F(SceneLoader, BindingsCallTheirOperationsWithTheFileOrWidgetArgument) {
    ASSERT_TRUE(Load("good_scene.json")) << ::testing::PrintToString(errors);
    Probe& probe = *Named("Root").GetComponent<Probe>();
    // The file leaves this object inactive and its component disabled; both are switched on before
    // the bindings call its operations.
    Named("Grandchild").SetActive(true);
    Named("Grandchild").GetComponent<ProbeBase>()->SetEnabled(true);

    // The click bindings run first, without a value, then the slider bindings, each offered 0.25.
    // The recorded string is therefore one sequence over both lists, and a call made twice or out
    // of turn would change it.
    for (const OperationBinding& binding : probe.onClick) binding.Invoke(game);
    for (const OperationBinding& binding : probe.onValue) binding.Invoke(game, 0.25f);
    // The integer arg 1 reaches a float operation as 1.0; the slider's value
    // goes where the file gives no arg, and a fixed int stays an int.
    EXPECT_EQ(Named("Grandchild").GetComponent<ProbeBase>()->heard, "Fire;SetVolume 1.000000;SetVolume 0.250000;");
    EXPECT_EQ(probe.heard, "SetLevel 4;");
}

TEST_F(SceneLoader, FieldsAreSetBeforeAnyHookRuns) {
    // A behaviour that reads its reference on creation.
    struct Reader : public Behaviour {
        Ref<SceneObject> other;
        // Follows the reference at once, so this would fail if creation hooks ran before
        // references were resolved.
        void OnCreate() override { GetGame().Log().Write("other is " + other->Name()); }
        static void Describe(TypeInfo<Reader>& t) { t.Field("other", &Reader::other); }
    };
    // Registered only here, as the type is local to this test and unknown to RegisterProbeTypes.
    game.Types().Register<Reader>("Reader");
    std::vector<std::string> faults;
    // A refers to B, which comes later in the text. A's hook can log B's name only if the whole
    // file is built and linked before the first hook runs.
    ASSERT_TRUE(LoadSceneText(game, "inline.json",
                              R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Reader", "other": "@2"}]},
                                              {"id": 2, "name": "B"}]})",
                              faults));
    EXPECT_TRUE(game.Log().Contains("other is B"));
}

// Each bad fixture, with every fault it holds, in file order.
struct BadFile {
    const char* fixture;
    // Most entries start with a line number. Those from a check after loading start with a space,
    // because such a fault has no line: the path and colon are followed directly by " object
    // 'Door'...".
    std::vector<std::string> faults;  // after "<path>:"
};

const BadFile kBadFiles[] = {
    {"bad_top_level.json", {"4: unknown top-level key \"gravity\""}},
    {"bad_json.json", {"3: invalid JSON at column 12: unexpected character '\"', expected ',' or '}'"}},
    {"bad_objects.json",
     {
         "2: object 'NoId': field 'id': missing required id",
         "4: object 'Second': field 'colour': unknown key",
         "4: object 'Second': field 'id': duplicate id 2 (first on line 3)",
         "5: object 'Flat': field 'position': expected 2 or 3 numbers, got 4",
         "5: object 'Flat': field 'scale': expected 2 or 3 numbers, got string \"big\"",
         "6: object 'Tilted': field 'rotation': expected 3 numbers, got 2",
         "7: object 'Stamp': field 'active': a template is kept inactive",
         "8: object 'Orphan': field 'parent': no object has id 99",
         "9: object 'Egg': field 'parent': parent cycle 'Egg' -> 'Hen' -> 'Egg'",
         "11: object 'Object': field 'name': expected a string, got number 10",
         "12: field 'objects[10]': expected an object {\"id\": ...}, got string \"not an object\"",
         "13: object 'Negative': field 'id': expected a positive integer id, got number -3",
     }},
    {"bad_components.json",
     {
         "3: object 'Player': field 'components[0]': unknown component type 'PlayerControler'",
         "4: object 'Player': field 'Probe.speeed': unknown field",
         "4: object 'Player': field 'Probe.speed': expected a float, got string \"fast\"",
         "4: object 'Player': field 'Probe.count': expected an int, got number 1.5",
         "5: object 'Player': field 'Probe.gait': unknown name \"Fly\" (one of Walk, Run, Swim)",
         "5: object 'Player': field 'Probe.flag': expected a bool, got number 1",
         "6: object 'Player': field 'Probe.size': expected 2 numbers, got 3",
         "6: object 'Player': field 'Probe.weights[1]': expected a float, got string \"x\"",
         "6: object 'Player': field 'Probe.range': min is above max",
         "7: object 'Player': field 'Marker.enabled': Marker has no enabled flag",
         "8: object 'Player': field 'components[3]': missing component \"type\"",
         "10: object 'Enemy': field 'Probe.gait': 7 is not a value (0 to 2)",
         "10: object 'Enemy': field 'Probe.enabled': expected a bool, got string \"yes\"",
     }},
    {"bad_references.json",
     {
         "4: object 'Camera': field 'Probe.target': \"@9\": no object has id 9",
         "5: object 'Camera': field 'Probe.partner': expected a reference \"@id\", \"@id:Type\" or "
         "\"@id/path:Type\", got string \"3\"",
         "6: object 'Camera': field 'Probe.marker': \"@2:Nope\": unknown component type 'Nope'",
         "7: object 'Camera': field 'Probe.partners[0]': \"@2:Other\": an Other is not a ProbeBase",
         "7: object 'Camera': field 'Probe.partners[2]': \"@2\": object 'Ground' has no ProbeBase",
         "8: object 'Camera': field 'Probe.waypoints[1]': \"@2:Marker\": an object reference is \"@id\" or \"@id:Transform\"",
         "11: object 'Camera/Wall': field 'Probe.marker': \"@3\": object 'Camera/Wall' has no Marker",
         "12: object 'Sign': field 'Probe.helper': \"@2:Marker\": a Marker is not a Behaviour",
         "12: object 'Sign': field 'Probe.anything': \"@9:Marker\": no object has id 9",
     }},
    {"bad_bindings.json",
     {
         "5: object 'Menu': field 'Probe.onClick[0]': object 'Menu/Button' has no operation 'StartGam'",
         "6: object 'Menu': field 'Probe.onClick[1].arg': operation 'SetLevel' on object 'Menu/Button' takes an int, not a string",
         "7: object 'Menu': field 'Probe.onClick[2]': operation 'SetLevel' on object 'Menu/Button' takes an int; give it an \"arg\"",
         "8: object 'Menu': field 'Probe.onClick[3].target': \"@7\": no object has id 7",
         "9: object 'Menu': field 'Probe.onClick[4].when': unknown key",
         "9: object 'Menu': field 'Probe.onClick[4].target': missing target",
         "12: object 'Menu': field 'Probe.onValue[0]': operation 'Say' on object 'Menu/Button' takes a string but the widget passes a float; give it an \"arg\"",
     }},
    // A component's own check after the load fails the load as well, and one
    // that follows a missing reference is a fault, not a crash.
    {"bad_after_load.json",
     {" object 'Door': field 'Checked.required': must be set",
      " object 'Lock': Careless: its check after loading failed: missing reference"}},
};

TEST_F(SceneLoader, BadFilesReportEveryFaultAndLeaveNothing) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.fixture);
        TestGame fresh;
        RegisterProbeTypes(fresh);
        // Created before the load, so the test can tell cleaning up after the bad file from
        // emptying the whole game.
        SceneObject& keeper = fresh.CreateObject("Keeper");  // the running scene
        std::vector<std::string> faults;

        EXPECT_FALSE(LoadSceneFile(fresh, FixturePath(bad.fixture), faults));

        std::vector<std::string> expected;
        // The table holds no path, so the file's full path and a colon are put in front of each
        // fault here.
        for (const std::string& fault : bad.faults) expected.push_back(FixturePath(bad.fixture) + ":" + fault);
        EXPECT_EQ(faults, expected);
        ASSERT_EQ(fresh.Objects().size(), 1u);
        // The address is compared, so the object has to be the original one and not a copy put
        // back after the failure.
        EXPECT_EQ(fresh.Objects()[0].get(), &keeper);
        // Nothing from the bad file may stay attached below an object that was there before.
        EXPECT_EQ(keeper.GetTransform().ChildCount(), 0u);
        EXPECT_TRUE(fresh.Log().Lines().empty());  // no hook of the bad file ran
        // Two frames are run because work put off by the failed load would only show later; the
        // count must still be one.
        RunFrames(fresh, 2);
        EXPECT_EQ(fresh.Objects().size(), 1u);
    }
}

TEST_F(SceneLoader, MissingFileIsOneFault) {
    EXPECT_FALSE(Load("no_such_scene.json"));
    ASSERT_EQ(errors.size(), 1u);
    // Only the file name is looked for, so the rest of the message may change without breaking
    // this test.
    EXPECT_NE(errors[0].find("no_such_scene.json"), std::string::npos);
    EXPECT_TRUE(game.Objects().empty());
}

TEST_F(SceneLoader, FileSceneReplacesTheSceneOnlyWhenItLoads) {
    game.RegisterScene(0, FileScene(FixturePath("good_scene.json")));
    game.RegisterScene(1, FileScene(FixturePath("bad_references.json")));
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;
    // Remembered so that the failed switch below can be shown to have neither added nor removed an
    // object.
    const size_t objects = game.Objects().size();

    // The scene function returns one string, so the faults are joined by line breaks.
    // bad_references.json has nine faults, and with none after the last that makes eight breaks.
    EXPECT_FALSE(game.LoadSceneNow(1, error));
    // Every fault, one a line.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 8);
    EXPECT_NE(error.find("no object has id 9"), std::string::npos);
    // The index must not move to 1 on failure, as the objects in the game still belong to scene 0.
    EXPECT_EQ(game.ActiveSceneIndex(), 0);
    EXPECT_EQ(game.Objects().size(), objects);
    EXPECT_NE(game.Find("Root"), nullptr);
}

TEST_F(SceneLoader, CheckBuildsNothingAndFindsTheSameFaults) {
    std::vector<std::string> faults;
    EXPECT_TRUE(CheckSceneFile(game, FixturePath("good_scene.json"), faults));
    EXPECT_TRUE(faults.empty());
    EXPECT_FALSE(CheckSceneFile(game, FixturePath("bad_bindings.json"), faults));
    // The same seven faults that the table lists for bad_bindings.json when it is really loaded.
    // The earlier check of the good scene left the list empty, so nothing else is counted.
    EXPECT_EQ(faults.size(), 7u);
    // Holds for both files: even the faultless scene was only checked, so no object was made and
    // no hook wrote to the log.
    EXPECT_TRUE(game.Objects().empty());
    EXPECT_TRUE(game.Log().Lines().empty());
}

TEST_F(SceneLoader, BindingWithoutWidgetRulesNeedsAnArgumentlessOperation) {
    // Without ContentRules a binding passes no value: SetVolume(float) would never be called.
    TestGame bare;
    // The types are registered by hand because RegisterProbeTypes would also add ContentRules, the
    // very module this test has to do without.
    bare.Types().Register<ProbeBase>("ProbeBase");
    bare.Types().Register<Probe, ProbeBase>("Probe");
    std::vector<std::string> faults;
    // The same kind of binding loads in the shared fixture, where onValue is declared to pass a
    // float. Here nothing promises a value, so the missing "arg" is found at load time and not at
    // the first call.
    EXPECT_FALSE(LoadSceneText(bare, "slider.json",
                               R"({"objects": [{"id": 1, "name": "S", "components": [
                                   {"type": "Probe", "onValue": [{"target": "@1", "call": "SetVolume"}]}]}]})",
                               faults));
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "slider.json:2: object 'S': field 'Probe.onValue[0]': operation 'SetVolume' on object 'S' "
                          "takes a float; give it an \"arg\""}));
}

TEST_F(SceneLoader, BindingsCarryAVectorArgument) {
    std::vector<std::string> faults;
    ASSERT_TRUE(LoadSceneText(game, "aim.json",
                              R"({"objects": [{"id": 1, "name": "Hand", "components": [
                                  {"type": "Probe", "onClick": [{"target": "@1", "call": "Aim", "arg": [40, 8.5, 0]}]}]}]})",
                              faults))
        << ::testing::PrintToString(faults);
    Probe& probe = *Named("Hand").GetComponent<Probe>();
    // The vector comes from the file, so the caller passes nothing. The three numbers arrive as
    // the x, y and z of Aim, which stores them in offset.
    probe.onClick[0].Invoke(game);
    EXPECT_EQ(probe.offset, Vec3(40.0f, 8.5f, 0.0f));

    // Three mismatches: an array of two numbers is no vector at all, a proper vector is given to
    // an operation taking an int, and a single int to one taking a vector. The faults list is
    // reused, which works because the successful load before left it empty.
    EXPECT_FALSE(LoadSceneText(game, "bad_aim.json",
                               R"({"objects": [{"id": 1, "name": "Hand", "components": [{"type": "Probe", "onClick": [
                                   {"target": "@1", "call": "Aim", "arg": [40, 8]},
                                   {"target": "@1", "call": "SetLevel", "arg": [1, 2, 3]},
                                   {"target": "@1", "call": "Aim", "arg": 4}]}]}]})",
                               faults));
    // Each binding stands on its own line of the text, 2 to 4, and is reported at that line, not
    // at the line where its object begins.
    EXPECT_EQ(faults,
              (std::vector<std::string>{
                  "bad_aim.json:2: object 'Hand': field 'Probe.onClick[0].arg': expected a number, bool, string or "
                  "[x, y, z], got array",
                  "bad_aim.json:3: object 'Hand': field 'Probe.onClick[1].arg': operation 'SetLevel' on object 'Hand' "
                  "takes an int, not a vector",
                  "bad_aim.json:4: object 'Hand': field 'Probe.onClick[2].arg': operation 'Aim' on object 'Hand' "
                  "takes a vector, not an int",
              }));
}

}  // namespace
}  // namespace lumivar
