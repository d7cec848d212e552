/*
 * Supplies component types for the content tests and the setup that makes them known to a game.
 * Each Describe ties the names used in JSON to members and operations, so a scene can set fields,
 * hold references and bind calls by name. The probes also keep a record: creation is written to
 * the game's log and most operations append to a string, which the tests compare afterwards.
 * RegisterProbeTypes has to run on a game before a scene using these types is loaded.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/content/content_rules.h"
#include "platform/core/binding.h"
#include "platform/core/game.h"
#include "platform/core/json.h"

namespace lumivar::testing_content {

// Component types with one field of every kind the loader reads, for the
// fixtures in tests/fixtures/content/.

class Marker : public Component {};

// A base of its own lets the tests check references by base type: a Ref<ProbeBase> accepts a
// Probe, and an Other is refused.
class ProbeBase : public Behaviour {
public:
    float baseSpeed = 0.0f;
    std::string heard;  // what the operations were called with

    // The path in the line lets a test tell which object was created, and the absence of a line
    // shows that the hook never ran.
    void OnCreate() override { GetGame().Log().Write("created " + Object().Path()); }
    void Fire() { heard += "Fire;"; }
    // std::to_string prints six decimals, so 0.25 is recorded as "SetVolume 0.250000;".
    void SetVolume(float v) { heard += "SetVolume " + std::to_string(v) + ";"; }

    static void Describe(TypeInfo<ProbeBase>& t) {
        t.Field("baseSpeed", &ProbeBase::baseSpeed);
        t.Operation("Fire", &ProbeBase::Fire);
        t.Operation("SetVolume", &ProbeBase::SetVolume);
    }
};

// The order must agree with the name list in Probe::Describe, because a file may also give the
// value by index: 2 means Swim.
enum class Gait { Walk, Run, Swim };

struct Range {
    float min = 0.0f;
    float max = 0.0f;
};

class Probe : public ProbeBase {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Gait gait = Gait::Walk;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Color tint{0.0f};
    Ref<SceneObject> target;
    Ref<ProbeBase> partner;
    Ref<Marker> marker;
    std::vector<Ref<SceneObject>> waypoints;
    std::vector<Ref<ProbeBase>> partners;
    std::vector<float> weights;
    std::vector<int> steps;
    std::vector<std::string> words;
    std::vector<Vec3> points;
    Ref<Behaviour> helper;    // any behaviour
    Ref<Component> anything;  // any component
    std::vector<OperationBinding> onClick;  // a button: passes nothing
    std::vector<OperationBinding> onValue;  // a slider: passes a float
    Range range;

    void SetLevel(int level) { heard += "SetLevel " + std::to_string(level) + ";"; }
    void Say(std::string words) { heard += "Say " + words + ";"; }
    // Three float parameters together take one [x, y, z] argument. The result goes to offset, not
    // to heard, so tests read it there.
    void Aim(float x, float y, float z) { offset = Vec3(x, y, z); }

    // Writes to range only when both numbers are present and in order, so a fault leaves it as it
    // was. The message in error carries no location; the loader puts the file, line, object and
    // field in front of it.
    static bool ParseRange(Range& range, const JsonValue& json, std::string& error) {
        const JsonValue* min = json.Find("min");
        const JsonValue* max = json.Find("max");
        if (min == nullptr || max == nullptr || min->kind != JsonKind::Number || max->kind != JsonKind::Number) {
            error = "expected {\"min\": number, \"max\": number}";
            return false;
        }
        // Equal bounds pass: {"min": 2, "max": 2} is accepted, while 3 and 2 are refused.
        if (min->number > max->number) {
            error = "min is above max";
            return false;
        }
        range = {static_cast<float>(min->number), static_cast<float>(max->number)};
        return true;
    }

    static void Describe(TypeInfo<Probe>& t) {
        t.Field("flag", &Probe::flag);
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("label", &Probe::label);
        t.Enum("gait", &Probe::gait, {"Walk", "Run", "Swim"});
        t.Field("size", &Probe::size);
        t.Field("offset", &Probe::offset);
        t.Field("tint", &Probe::tint);
        t.Field("target", &Probe::target);
        t.Field("partner", &Probe::partner);
        t.Field("marker", &Probe::marker);
        t.Field("waypoints", &Probe::waypoints);
        t.Field("partners", &Probe::partners);
        t.Field("weights", &Probe::weights);
        t.Field("steps", &Probe::steps);
        t.Field("words", &Probe::words);
        t.Field("points", &Probe::points);
        t.Field("helper", &Probe::helper);
        t.Field("anything", &Probe::anything);
        t.Field("onClick", &Probe::onClick);
        t.Field("onValue", &Probe::onValue);
        t.Custom("range", &Probe::range, ParseRange);
        // Fire, SetVolume and baseSpeed are not repeated here; they come from ProbeBase, which is
        // named as the base when Probe is registered.
        t.Operation("SetLevel", &Probe::SetLevel);
        t.Operation("Say", &Probe::Say);
        t.Operation("Aim", &Probe::Aim);
    }
};

// A behaviour unrelated to the probes.
class Other : public Behaviour {};

// Checks after the load that its required reference was given.
class Checked : public Behaviour {
public:
    Ref<SceneObject> required;

    // Adding to errors is what makes the load fail. The text is built here in full and has no line
    // number, unlike the faults found while reading the file.
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override {
        if (!required) errors.push_back(file + ": object '" + Object().Path() + "': field 'Checked.required': must be set");
    }

    static void Describe(TypeInfo<Checked>& t) { t.Field("required", &Checked::required); }
};

// Follows its reference after the load without looking.
class Careless : public Behaviour {
public:
    Ref<SceneObject> required;

    // The name is thrown away because only following the reference matters. When it is empty, the
    // loader has to turn the failure into a fault that names the component.
    void AfterLoad(const std::string&, std::vector<std::string>&) override { (void)required->Name(); }

    static void Describe(TypeInfo<Careless>& t) { t.Field("required", &Careless::required); }
};

inline void RegisterProbeTypes(Game& game) {
    TypeRegistry& types = game.Types();
    types.Register<Marker>("Marker");
    types.Register<ProbeBase>("ProbeBase");
    types.Register<Probe, ProbeBase>("Probe");
    types.Register<Other>("Other");
    types.Register<Checked>("Checked");
    types.Register<Careless>("Careless");
    auto& rules = game.AddModule(std::make_unique<ContentRules>());
    // Tells the loader that an onValue binding is handed a float, so a float operation needs no
    // "arg" there. Nothing is declared for onClick, which passes no value.
    rules.DeclareWidgetValue("Probe", "onValue", ArgKind::Float);
}

// The name may include a folder, as in "prefabs/lamp.json", since it is simply appended.
inline std::string FixturePath(const std::string& name) {
    return std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/content/" + name;
}

}  // namespace lumivar::testing_content
