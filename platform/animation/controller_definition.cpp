/*
 * Turns the JSON of an animation controller into a ControllerDefinition whose names are resolved
 * to indices. ParseController reads parameters and inline clips first, then states, then the
 * default state and transitions, because each later section looks up names stored by the earlier
 * ones. The helpers push faults through a shared JsonRules and append an item to the definition
 * only when it is wholly valid. Parsing goes on past most faults so that one run reports many of
 * them. The last step builds the per-state candidate lists from the finished states and
 * transitions.
 */
#include "platform/animation/controller_definition.h"

#include <limits>

#include "platform/animation/clip_format.h"
#include "platform/animation/content_path.h"
#include "platform/animation/json_rules.h"

namespace lumivar {

// The words match those ParseParameter accepts for "type". The "?" after the switch is reached
// only by a value outside the enumerators.
const char* ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger: return "trigger";
        case ParameterType::Bool: return "bool";
        case ParameterType::Float: return "float";
    }
    return "?";
}

// Linear search giving the first match, or -1 when there is none. The index stays valid while
// parsing because states are only appended.
int ControllerDefinition::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int ControllerDefinition::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Two passes per state put "any" transitions ahead of the state's own. With transitions 0 (from
// state 0), 1 (any) and 2 (from state 0), state 0 gets {1, 0, 2} and state 1 gets {1}. The assign
// drops earlier lists, so calling again rebuilds them, and a state with no transitions still has
// an empty list to index.
void ControllerDefinition::IndexTransitions() {
    candidates.assign(states.size(), {});
    for (size_t s = 0; s < states.size(); ++s) {
        for (size_t t = 0; t < transitions.size(); ++t)
            if (transitions[t].from == kAnyState) candidates[s].push_back(static_cast<int>(t));
        for (size_t t = 0; t < transitions.size(); ++t)
            if (transitions[t].from == static_cast<int>(s)) candidates[s].push_back(static_cast<int>(t));
    }
}

namespace {

// JSON numbers are doubles; bounding them by the float range keeps the later narrowing casts
// defined.
constexpr double kMaxFloat = std::numeric_limits<float>::max();
constexpr double kMaxSpeed = 1e6;

bool ParseParameter(const JsonRules& rules, const JsonValue& value, ControllerDefinition& out) {
    if (!rules.Object(value, "a parameter", {"name", "type", "default"})) return false;
    ControllerParameter parameter;
    parameter.line = value.line;
    bool ok = rules.NonEmptyString(value, "name", true, parameter.name);
    std::string type;
    if (rules.NonEmptyString(value, "type", true, type)) {
        if (type == "trigger") parameter.type = ParameterType::Trigger;
        else if (type == "bool") parameter.type = ParameterType::Bool;
        else if (type == "float") parameter.type = ParameterType::Float;
        else {
            // Find cannot return null here: NonEmptyString has just succeeded with the key
            // required.
            rules.Fault(value.Find("type")->line, "parameter type '" + type + "' is none of trigger, bool, float");
            ok = false;
        }
    } else {
        ok = false;
    }
    // The default is read according to the type, so nothing below makes sense until the type is
    // known.
    if (!ok) return false;

    // A bool takes only a JSON boolean and a float only a number in range. A trigger with any
    // default, or a bool with another kind of value, ends in the last branch.
    if (const JsonValue* fallback = value.Find("default")) {
        if (parameter.type == ParameterType::Bool && fallback->kind == JsonKind::Bool) {
            parameter.defaultBool = fallback->boolean;
        } else if (parameter.type == ParameterType::Float) {
            double number = 0.0;
            if (!rules.Number(value, "default", true, -kMaxFloat, kMaxFloat, number)) return false;
            parameter.defaultFloat = static_cast<float>(number);
        } else {
            rules.Fault(fallback->line, parameter.type == ParameterType::Trigger
                                            ? "a trigger has no default: it starts unset"
                                            : "the default of a bool parameter must be true or false");
            return false;
        }
    }
    // Checked before the push, so the first declaration stays and names remain unique, which
    // lookup by name relies on.
    if (out.FindParameter(parameter.name) >= 0) {
        rules.Fault(value.line, "parameter '" + parameter.name + "' is declared twice");
        return false;
    }
    out.parameters.push_back(std::move(parameter));
    return true;
}

bool ParseState(const JsonRules& rules, const JsonValue& value, ControllerDefinition& out) {
    if (!rules.Object(value, "a state", {"name", "clip", "speed"})) return false;
    ControllerState state;
    state.line = value.line;
    bool ok = rules.NonEmptyString(value, "name", true, state.name);
    // ParseTransition reads "any" in "from" as kAnyState before it looks at state names, so a
    // state of that name could never be named as a source.
    if (ok && state.name == "any") {
        rules.Fault(value.line, "'any' is reserved for transitions from every state");
        ok = false;
    }
    if (ok && out.FindState(state.name) >= 0) {
        rules.Fault(value.line, "state '" + state.name + "' is declared twice");
        ok = false;
    }
    // A state may leave out "clip"; clipSource then stays empty, which ParseTransition uses to
    // refuse an exit time.
    if (const JsonValue* clip = value.Find("clip")) {
        state.clipLine = clip->line;
        if (!rules.NonEmptyString(value, "clip", true, state.clipSource)) {
            // Only the form of a file reference is checked, without its "#Name" part, and
            // state.clip stays empty. Any other text must be the name of an inline clip.
            ok = false;
        } else if (IsFileReference(state.clipSource)) {
            std::string_view file;
            std::string_view clipName;
            SplitClipReference(state.clipSource, file, clipName);
            std::string error;
            if (!CheckContentPath(file, error)) {
                rules.Fault(clip->line, "clip " + error);
                ok = false;
            }
        } else {
            // Works only because ParseController has already filled out.clips. The handle is
            // shared, so several states can play one inline clip.
            for (const ClipHandle& inlineClip : out.clips)
                if (inlineClip->name == state.clipSource) state.clip = inlineClip;
            if (!state.clip) {
                rules.Fault(clip->line, "clip '" + state.clipSource +
                                            "' is neither a clip of this file nor a clip file path (\"clips/x.json\")");
                ok = false;
            }
        }
    }
    // Number leaves its output alone when the key is absent, so the preset 1.0 is the default
    // speed. It stands left of && so that a bad speed is reported even after an earlier fault.
    // Zero is allowed.
    double speed = 1.0;
    ok = rules.Number(value, "speed", false, 0.0, kMaxSpeed, speed) && ok;
    state.speed = static_cast<float>(speed);
    if (ok) out.states.push_back(std::move(state));
    return ok;
}

// Resolves the parameter name first, since its type decides which test keys are legal. `out` may
// be partly written when this returns false, so the caller must drop it then.
bool ParseCondition(const JsonRules& rules, const JsonValue& value, const ControllerDefinition& def,
                    TransitionCondition& out) {
    if (!rules.Object(value, "a condition", {"parameter", "is", "greater", "less"})) return false;
    std::string name;
    if (!rules.NonEmptyString(value, "parameter", true, name)) return false;
    out.parameter = def.FindParameter(name);
    if (out.parameter < 0) {
        rules.Fault(value.line, "condition on parameter '" + name + "', which is not declared");
        return false;
    }
    const ParameterType type = def.parameters[out.parameter].type;
    const JsonValue* is = value.Find("is");
    const JsonValue* greater = value.Find("greater");
    const JsonValue* less = value.Find("less");
    // Counts the test keys present, so that combinations are refused along with missing ones. A
    // float with both "greater": 0.2 and "less": 0.8 counts 2 and fails; that range takes two
    // conditions on the same parameter.
    const int tests = (is != nullptr) + (greater != nullptr) + (less != nullptr);
    switch (type) {
        case ParameterType::Trigger:
            if (tests != 0) {
                rules.Fault(value.line, "trigger '" + name + "' takes no test: the condition is that it is set");
                return false;
            }
            out.test = ConditionTest::TriggerSet;
            return true;
        case ParameterType::Bool:
            if (tests != 1 || is == nullptr || is->kind != JsonKind::Bool) {
                rules.Fault(value.line, "bool '" + name + "' needs \"is\": true or false");
                return false;
            }
            out.test = is->boolean ? ConditionTest::IsTrue : ConditionTest::IsFalse;
            return true;
        case ParameterType::Float: {
            if (tests != 1 || is != nullptr) {
                rules.Fault(value.line, "float '" + name + "' needs one of \"greater\" or \"less\"");
                return false;
            }
            double threshold = 0.0;
            // One test that is not "is" leaves exactly one of greater and less non-null, so
            // checking greater alone picks the key here and the test below.
            if (!rules.Number(value, greater != nullptr ? "greater" : "less", true, -kMaxFloat, kMaxFloat, threshold))
                return false;
            out.test = greater != nullptr ? ConditionTest::Greater : ConditionTest::Less;
            out.threshold = static_cast<float>(threshold);
            return true;
        }
    }
    // Each enumerator returns inside the switch; this covers a value outside them.
    return false;
}

// Needs the parameters and all states to be in `def` already, because it stores indices into both.
// Once both names are read, faults are gathered rather than returned at the first, and the
// transition is stored only if there were none.
bool ParseTransition(const JsonRules& rules, const JsonValue& value, ControllerDefinition& def) {
    if (!rules.Object(value, "a transition", {"from", "to", "conditions", "exitTime", "toSelf"})) return false;
    ControllerTransition transition;
    transition.line = value.line;
    std::string from;
    std::string to;
    bool ok = rules.NonEmptyString(value, "from", true, from);
    ok = rules.NonEmptyString(value, "to", true, to) && ok;
    if (!ok) return false;
    transition.from = from == "any" ? kAnyState : def.FindState(from);
    transition.to = def.FindState(to);
    // FindState's -1 has the same value as kAnyState, so the text of "from" must tell an unknown
    // state from a real "any".
    if (from != "any" && transition.from < 0) {
        rules.Fault(value.Find("from")->line, "no state '" + from + "'");
        ok = false;
    }
    if (transition.to < 0) {
        rules.Fault(value.Find("to")->line, "no state '" + to + "'");
        ok = false;
    }

    // Member returns null both for an absent key and for one of the wrong kind. The else branch
    // picks out the second case, whose fault is already pushed.
    if (const JsonValue* conditions = rules.Member(value, "conditions", JsonKind::Array, false)) {
        for (const JsonValue& item : conditions->items) {
            TransitionCondition condition;
            if (ParseCondition(rules, item, def, condition)) transition.conditions.push_back(condition);
            else ok = false;
        }
    } else if (value.Find("conditions") != nullptr) {
        ok = false;
    }

    // An exit time counts lengths of the source state's clip: 0.5 is halfway through, 2 is after
    // two lengths. Hence the need for one definite state that has a clip.
    if (const JsonValue* exit = value.Find("exitTime")) {
        double exitTime = 0.0;
        if (rules.Number(value, "exitTime", true, 0.0, 1e6, exitTime)) {
            transition.hasExitTime = true;
            transition.exitTime = static_cast<float>(exitTime);
        } else {
            ok = false;
        }
        if (transition.from == kAnyState) {
            rules.Fault(exit->line, "an 'any' transition has no exitTime: it leaves states of every length");
            ok = false;
        } else if (transition.from >= 0 && def.states[transition.from].clipSource.empty()) {
            rules.Fault(exit->line, "state '" + from + "' has no clip, so it has no exit time");
            ok = false;
        }
    }
    if (const JsonValue* toSelf = value.Find("toSelf")) {
        if (toSelf->kind != JsonKind::Bool) {
            rules.Fault(toSelf->line, "'toSelf' must be true or false");
            ok = false;
        } else if (transition.from != kAnyState) {
            // A transition from a named state back to itself needs no flag; it is written with the
            // same name in "from" and "to".
            rules.Fault(toSelf->line, "'toSelf' belongs to 'any' transitions only");
            ok = false;
        } else {
            transition.toSelf = toSelf->boolean;
        }
    }
    // Asked only when all else is valid, since a condition that failed to parse also leaves the
    // list empty and would bring a second, misleading fault.
    if (ok && transition.conditions.empty() && !transition.hasExitTime) {
        rules.Fault(value.line, "a transition without conditions needs an exitTime, or it would fire at once, always");
        ok = false;
    }
    if (ok) def.transitions.push_back(std::move(transition));
    return ok;
}

}  // namespace

// Fills `out` as it goes, so after a false return it may hold part of a controller and should not
// be used. It also appends without clearing, so `out` must start empty.
bool ParseController(const JsonValue& root, const std::string& file, ControllerDefinition& out,
                     std::vector<std::string>& errors) {
    JsonRules rules{file, errors, ""};
    // One unknown top-level key is enough to stop here, before any section is read.
    if (!rules.Object(root, "a controller file", {"controller", "parameters", "clips", "states", "default", "transitions"}))
        return false;
    out.file = file;
    bool ok = rules.NonEmptyString(root, "controller", true, out.name);
    // From here on, faults pushed through `rules` name the controller; earlier ones carry only
    // file and line.
    if (ok) rules.context = "controller '" + out.name + "': ";

    if (const JsonValue* parameters = rules.Member(root, "parameters", JsonKind::Array, false)) {
        // The call stands before `&& ok` so that it runs for each item; the other way round, the
        // first fault would silence the rest.
        for (const JsonValue& item : parameters->items) ok = ParseParameter(rules, item, out) && ok;
    } else if (root.Find("parameters") != nullptr) {
        ok = false;
    }

    if (const JsonValue* clips = rules.Member(root, "clips", JsonKind::Array, false)) {
        for (const JsonValue& item : clips->items) {
            auto clip = std::make_shared<AnimationClip>();
            if (!ParseClip(item, file, *clip, errors)) {
                ok = false;
                continue;
            }
            // States pick inline clips by name, so names must be unique within the file. The first
            // clip is kept.
            bool twice = false;
            for (const ClipHandle& other : out.clips) twice = twice || other->name == clip->name;
            if (twice) {
                rules.Fault(item.line, "clip '" + clip->name + "' is written twice in this file");
                ok = false;
                continue;
            }
            out.clips.push_back(std::move(clip));
        }
    } else if (root.Find("clips") != nullptr) {
        ok = false;
    }

    const JsonValue* states = rules.Member(root, "states", JsonKind::Array, true);
    if (states == nullptr) return false;
    if (states->items.empty()) {
        rules.Fault(states->line, "'states' is empty; a controller needs at least one state");
        return false;
    }
    bool statesOk = true;
    for (const JsonValue& item : states->items) statesOk = ParseState(rules, item, out) && statesOk;
    // Transitions and the default name states: with a faulty state they would only echo it.
    if (!statesOk) return false;

    std::string defaultName;
    // Without "default" the index keeps its initial 0, the first state in the file.
    if (root.Find("default") != nullptr && rules.NonEmptyString(root, "default", true, defaultName)) {
        out.defaultState = out.FindState(defaultName);
        if (out.defaultState < 0) {
            rules.Fault(root.Find("default")->line, "default state '" + defaultName + "' is not declared");
            // Puts back a valid index in place of FindState's -1.
            out.defaultState = 0;
            ok = false;
        }
    } else if (root.Find("default") != nullptr) {
        ok = false;
    }

    if (const JsonValue* transitions = rules.Member(root, "transitions", JsonKind::Array, false)) {
        for (const JsonValue& item : transitions->items) ok = ParseTransition(rules, item, out) && ok;
    } else if (root.Find("transitions") != nullptr) {
        ok = false;
    }
    // Has to follow the last push into states and transitions, or the lists would miss entries.
    out.IndexTransitions();
    return ok;
}

}  // namespace lumivar
