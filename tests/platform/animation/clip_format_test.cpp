/*
 * Checks the readers of clip and controller JSON: the faults they report and the data they build
 * from good input. The fault tests feed small broken texts to ClipErrors or ControllerErrors and
 * look for an expected piece of message in the list that comes back. The other tests parse valid
 * text and look at the result directly: the order and types of event arguments, how a curve's
 * property name is split, and the order in which a state's transitions are tried.
 */
#include "tests/platform/animation/animation_test_support.h"

namespace lumivar::testing {
namespace {

// One broken text and a piece of the message it must cause. A piece is enough, so a case can leave
// out the file and line where they add nothing, and further errors in the list do no harm.
struct FormatCase {
    const char* json;
    const char* fault;  // expected in one of the errors
};

// Reads through ParseClipFile, which takes a single clip as well as a "clips" list, so cases for
// both forms share this helper.
std::vector<std::string> ClipErrors(const char* json) {
    AnimationClip clip;
    std::vector<std::string> errors;
    ClipFile file;
    // The parse itself must fail too: a reader that listed errors but returned true would be
    // caught here. "c.json" is no file on disk, just the name that the messages start with.
    EXPECT_FALSE(ParseClipFile(ParseOrFail(json), "c.json", file, errors)) << json;
    return errors;
}

// The counterpart for controllers, with "k.json" as the name in the messages.
std::vector<std::string> ControllerErrors(const char* json) {
    ControllerDefinition definition;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseController(ParseOrFail(json), "k.json", definition, errors)) << json;
    return errors;
}

TEST(ClipFormat, FaultsCarryFileLineAndClip) {
    const FormatCase cases[] = {
        {"{\"clip\": \"A\"}", "c.json:1: clip 'A': 'length' is missing"},
        {"{\"clip\": \"A\",\n \"length\": 0}", "c.json:2: clip 'A': 'length' is 0, outside 0.001 to 1000000"},
        {"{\"clip\": \"A\", \"length\": 1,\n \"lenght\": 2}", "c.json:2: unknown key 'lenght' in a clip"},
        {"{\"clip\": \"A\", \"length\": 1, \"loop\": 1}", "c.json:1: clip 'A': 'loop' must be true or false"},
        {"{\"clip\": \"A\", \"length\": 1, \"events\": [\n {\"time\": 2, \"call\": \"Go\"}]}",
         "c.json:2: clip 'A': 'time' is 2, outside 0 to 1"},
        {"{\"clip\": \"A\", \"length\": 1, \"events\": [\n {\"time\": 0.5}]}", "c.json:2: clip 'A': 'call' is missing"},
        {"{\"clip\": \"A\", \"length\": 1, \"events\": [{\"time\": 0.5, \"call\": \"Go\",\n \"arg\": [1]}]}",
         "c.json:2: clip 'A': 'arg' as a vector must be three numbers [x, y, z]"},
        {"{\"clip\": \"A\", \"length\": 1, \"events\": [{\"time\": 0.5, \"call\": \"Go\",\n \"arg\": {}}]}",
         "c.json:2: clip 'A': 'arg' must be a number, bool, string or [x, y, z], found object"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [\n {\"property\": \"position.w\", \"keys\": [[0, 1]]}]}",
         "c.json:2: clip 'A': property 'position.w': 'position' takes .x, .y or .z"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"property\": \"colour\", \"keys\": [[0, 1]]}]}",
         "property 'colour' is none of position.x/y/z"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"property\": \"Sprite.color.q\", \"keys\": [[0, 1]]}]}",
         "channel 'q' is none of r, g, b, a, x, y, z"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"property\": \"active\",\n \"keys\": []}]}",
         "c.json:2: clip 'A': 'keys' is empty"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"property\": \"active\", \"keys\": [[0.5, 1],\n [0.2, 0]]}]}",
         "c.json:2: clip 'A': key time 0.2 comes before the key ahead of it"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"property\": \"active\", \"keys\": [[0.5, 1, 2]]}]}",
         "a key must be [time, value]"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"property\": \"active\", \"keys\": [[1.5, 1]]}]}",
         "key time 1.5 is outside the clip (0 to 1)"},
        {"{\"clip\": \"A\", \"length\": 1, \"curves\": [{\"path\": \"/Body\", \"property\": \"active\", \"keys\": [[0, 1]]}]}",
         "'path' '/Body' must be names separated by single '/'"},
        {"{\"clips\": [{\"clip\": \"A\", \"length\": 1},\n {\"clip\": \"A\", \"length\": 2}]}",
         "c.json:2: clip 'A' is written twice in this file"},
        {"{\"clips\": []}", "c.json:1: 'clips' is empty"},
    };
    for (const FormatCase& c : cases) {
        const std::vector<std::string> errors = ClipErrors(c.json);
        // On failure prints the text and the errors that did come, which tells a changed wording
        // from a missing check.
        EXPECT_TRUE(Has(errors, c.fault)) << c.json << "\n" << Joined(errors);
    }
}

TEST(ClipFormat, ReadsEventsInTimeOrderAndTypedArguments) {
    // Sorted by time the events are Early, Middle, Late, AlsoLate. The last two share 1.5, so they
    // show whether the sort keeps equal times in the order written.
    const ClipHandle clip = ClipFromJson(R"({"clip": "A", "length": 2, "loop": true, "events": [
        {"time": 1.5, "call": "Late", "arg": "text"},
        {"time": 0.5, "call": "Early", "arg": 3},
        {"time": 1.5, "call": "AlsoLate", "arg": true},
        {"time": 1.0, "call": "Middle", "arg": 0.25}]})");
    // ASSERT, because the lines below index up to 3 and must not run on a shorter list.
    ASSERT_EQ(clip->events.size(), 4u);
    EXPECT_EQ(clip->events[0].operation, "Early");
    // std::get throws when the variant holds another type, so this also proves that 3 was stored
    // as an int and not as a float.
    EXPECT_EQ(std::get<int>(clip->events[0].arg), 3);
    // Middle, written last in the file; its fraction makes it a float.
    EXPECT_EQ(std::get<float>(clip->events[1].arg), 0.25f);
    EXPECT_EQ(clip->events[2].operation, "Late");  // equal times keep the file's order
    EXPECT_EQ(std::get<std::string>(clip->events[2].arg), "text");
    EXPECT_TRUE(std::get<bool>(clip->events[3].arg));
    EXPECT_TRUE(clip->loop);
}

TEST(ClipFormat, CurvePropertiesName) {
    // What one property name must turn into. Targets that belong to the object itself leave `type`
    // and `field` empty.
    struct Case {
        const char* property;
        CurveTarget target;
        int axis;
        const char* type;
        const char* field;
    };
    // The axis is an index: x, y, z are 0 to 2, and the colour channels r, g, b, a are 0 to 3, so
    // "color.a" gives 3. A field without a channel has -1, meaning the whole value. "enabled"
    // after a component name is a target of its own and leaves the field name empty.
    const Case cases[] = {
        {"position.y", CurveTarget::Position, 1, "", ""},
        {"rotation.z", CurveTarget::Rotation, 2, "", ""},
        {"scale.x", CurveTarget::Scale, 0, "", ""},
        {"active", CurveTarget::Active, 0, "", ""},
        {"Camera.fieldOfView", CurveTarget::Field, -1, "Camera", "fieldOfView"},
        {"SpriteRenderer.color.a", CurveTarget::Field, 3, "SpriteRenderer", "color"},
        {"Mover.offset.y", CurveTarget::Field, 1, "Mover", "offset"},
        {"BoxCollider.enabled", CurveTarget::Enabled, 0, "BoxCollider", ""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a type or field left from the one before cannot pass for a
        // result.
        ClipCurve curve;
        std::string error;
        // Ends the test at the first name that does not parse, since the curve would then hold
        // nothing worth comparing.
        ASSERT_TRUE(ParseCurveProperty(c.property, curve, error)) << c.property << ": " << error;
        EXPECT_EQ(curve.target, c.target) << c.property;
        EXPECT_EQ(curve.axis, c.axis) << c.property;
        EXPECT_EQ(curve.componentType, c.type) << c.property;
        EXPECT_EQ(curve.field, c.field) << c.property;
    }
}

TEST(ControllerFormat, FaultsCarryFileLineAndController) {
    // The cases go from the controller's own keys through states and parameters to transitions.
    // "any" is refused as a state name because "from": "any" in a transition stands for whichever
    // state is current. What a condition needs follows from the parameter's type: a bool wants
    // "is", a float "greater" or "less". An exit time is measured on a clip, so neither a state
    // without one nor an "any" transition can have it.
    const FormatCase cases[] = {
        {R"({"controller": "K"})", "k.json:1: controller 'K': 'states' is missing"},
        {R"({"controller": "K", "states": []})", "'states' is empty"},
        {"{\"controller\": \"K\", \"states\": [{\"name\": \"A\"},\n {\"name\": \"A\"}]}",
         "k.json:2: controller 'K': state 'A' is declared twice"},
        {R"({"controller": "K", "states": [{"name": "any"}]})", "'any' is reserved"},
        {R"({"controller": "K", "states": [{"name": "A", "speed": -1}]})", "'speed' is -1, outside 0 to 1000000"},
        {R"({"controller": "K", "states": [{"name": "A", "clip": "Walk"}]})",
         "clip 'Walk' is neither a clip of this file nor a clip file path"},
        {R"({"controller": "K", "states": [{"name": "A", "clip": "../clips/x.json"}]})",
         "clip '../clips/x.json' leaves the content folder"},
        {R"({"controller": "K", "states": [{"name": "A"}], "default": "Z"})", "default state 'Z' is not declared"},
        {R"({"controller": "K", "parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}]})",
         "parameter type 'int' is none of trigger, bool, float"},
        {R"({"controller": "K", "parameters": [{"name": "P", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "a trigger has no default"},
        {R"({"controller": "K", "parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "float"}], "states": [{"name": "A"}]})",
         "parameter 'P' is declared twice"},
        {R"({"controller": "K", "states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Jump"}]}]})",
         "condition on parameter 'Jump', which is not declared"},
        {R"({"controller": "K", "parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "B"}]}]})",
         "bool 'B' needs \"is\": true or false"},
        {R"({"controller": "K", "parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "F", "is": true}]}]})",
         "float 'F' needs one of \"greater\" or \"less\""},
        {R"({"controller": "K", "states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "exitTime": 1}]})",
         "an 'any' transition has no exitTime"},
        {R"({"controller": "K", "states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "state 'A' has no clip, so it has no exit time"},
        {R"({"controller": "K", "states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "toSelf": true}]})",
         "'toSelf' belongs to 'any' transitions only"},
        {R"({"controller": "K", "states": [{"name": "A"}], "transitions": [{"from": "Q", "to": "A", "exitTime": 1}]})",
         "no state 'Q'"},
    };
    for (const FormatCase& c : cases) {
        const std::vector<std::string> errors = ControllerErrors(c.json);
        // As with clips, one matching message among those reported is enough.
        EXPECT_TRUE(Has(errors, c.fault)) << c.json << "\n" << Joined(errors);
    }
}

TEST(ControllerFormat, AnyTransitionsAreTriedBeforeAStatesOwn) {
    // The state's own transition is written first and both wait for the same trigger, so the order
    // they are tried in decides whether B goes to A or to C.
    const auto definition = ControllerFromJson(R"({"controller": "K",
      "parameters": [{"name": "T", "type": "trigger"}],
      "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
      "default": "B",
      "transitions": [{"from": "B", "to": "A", "conditions": [{"parameter": "T"}]},
                      {"from": "any", "to": "C", "conditions": [{"parameter": "T"}]}]})");
    // States are known by their place in the list: "B" is the second, so 1.
    EXPECT_EQ(definition->defaultState, 1);
    // For state B, the indices of the transitions to try, in order: 1, the "any" one, comes before
    // 0, its own, in spite of the order in the file.
    EXPECT_EQ(definition->candidates[1], (std::vector<int>{1, 0}));
    // State A has no transitions of its own and is left with the "any" one.
    EXPECT_EQ(definition->candidates[0], (std::vector<int>{1}));
}

}  // namespace
}  // namespace lumivar::testing
