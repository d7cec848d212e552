#pragma once

#include <string>

#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"

namespace lumivar::testing_app {

// A new game walked right from the hand-over: the doe of the first puzzle
// knocks the character back into the lit landing; standing again he walks
// on to the torn tree, where, without the torch, the dark kills him five
// seconds after he left the light, a little after 22 s.
inline constexpr const char* kWalkIntoTheDark =
    "0.5 click StartButton\n12.5 down RightButton\n16.5 up RightButton\n16.6 down RightButton\n";

// A scene dump of the shipped scene 0, read back for the objects it holds.
class Dump {
public:
    explicit Dump(const std::string& path) {
        JsonError error;
        if (!ParseJson(ReadText(path), root_, error)) ADD_FAILURE() << "dump " << path << ": " << error.message;
    }

    const JsonValue* Object(const std::string& path) const {
        if (const JsonValue* objects = root_.Find("objects"))
            for (const JsonValue& object : objects->items)
                if (const JsonValue* p = object.Find("path"); p != nullptr && p->string == path) return &object;
        return nullptr;
    }

    const JsonValue& Field(const std::string& path, const std::string& type, const std::string& field) const {
        static const JsonValue kMissing;
        const JsonValue* object = Object(path);
        if (object == nullptr) return kMissing;
        for (const JsonValue& component : object->Find("components")->items)
            if (component.Find("type")->string == type)
                if (const JsonValue* value = component.Find("fields")->Find(field)) return *value;
        return kMissing;
    }

    bool Active(const std::string& path) const {
        const JsonValue* object = Object(path);
        return object != nullptr && object->Find("active")->boolean;
    }

    float X(const std::string& path) const { return Position(path, 0); }
    float Y(const std::string& path) const { return Position(path, 1); }

    // Whether the behaviour `type` on the object is enabled (false when it is not there).
    bool Enabled(const std::string& path, const std::string& type) const {
        const JsonValue* object = Object(path);
        if (object == nullptr) return false;
        for (const JsonValue& component : object->Find("components")->items)
            if (component.Find("type")->string == type)
                if (const JsonValue* enabled = component.Find("enabled")) return enabled->boolean;
        return false;
    }

private:
    float Position(const std::string& path, size_t axis) const {
        const JsonValue* object = Object(path);
        return object == nullptr ? -1e9f : static_cast<float>(object->Find("position")->items[axis].number);
    }

    JsonValue root_;
};

struct Scenario {
    RunResult run;
    std::string dump;   // the dump's file
    std::string prefs;  // the store the run played with
};

// Runs the shipped game headless with an input script, the trace on standard
// output and a dump at `dumpAt`; `unlocked` > 0 unlocks the level selection
// that far first.
inline Scenario PlayScenario(LumivarProcess& lumivar, const std::string& script, double seconds, double dumpAt,
                             int unlocked = 0) {
    const std::string dump = (lumivar.Home() / "end.json").string();
    const std::string prefs = (lumivar.Home() / "p.json").string();
    if (unlocked > 0) lumivar.Run({"prefs", "set", "UnlockedCheckpoints", std::to_string(unlocked), "--prefs", prefs});
    Scenario s{lumivar.Run({"--headless", "--seconds", std::to_string(seconds), "--script", script,
                            "--trace", "-", "--prefs", prefs, "--dump", dump + "@" + std::to_string(dumpAt)}),
               dump, prefs};
    return s;
}

// Whether a trace holds a line fragment, such as R"("event":"death")".
inline bool Has(const std::string& trace, const std::string& fragment) { return trace.find(fragment) != std::string::npos; }

}  // namespace lumivar::testing_app
