#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/json.h"

namespace lumivar {

enum class ParameterType : uint8_t { Trigger, Bool, Float };

const char* ParameterTypeName(ParameterType type);

struct ControllerParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
    int line = 0;
};

struct ControllerState {
    std::string name;
    std::string clipSource;  // a clip file reference or the name of a clip of the controller file; "" none
    ClipHandle clip;         // resolved; empty for a state without a clip (it only waits for a condition)
    float speed = 1.0f;      // multiplies the controller's speed; >= 0
    int line = 0;
    int clipLine = 0;        // of "clip"
};

enum class ConditionTest : uint8_t { TriggerSet, IsTrue, IsFalse, Greater, Less };

struct TransitionCondition {
    int parameter = 0;  // index into the definition's parameters
    ConditionTest test = ConditionTest::TriggerSet;
    float threshold = 0.0f;  // Greater, Less
};

inline constexpr int kAnyState = -1;

struct ControllerTransition {
    int from = kAnyState;  // a state index, or kAnyState
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0.0f;  // normalized time (clip lengths) of `from` at or after which it may fire
    bool toSelf = false;    // an "any" transition may restart the state it leads to
    int line = 0;
};

// A parsed controller file: shared (read only) by every controller using it.
struct ControllerDefinition {
    std::string name;
    std::string file;
    std::vector<ControllerParameter> parameters;
    std::vector<ClipHandle> clips;  // the clips written inside the controller file
    std::vector<ControllerState> states;
    int defaultState = 0;
    std::vector<ControllerTransition> transitions;  // file order
    // Per state, the transitions to try from it: every "any" transition, then
    // the state's own, each group in file order.
    std::vector<std::vector<int>> candidates;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Fills `candidates`; call once the states and transitions are final.
    void IndexTransitions();
};

// Reads a controller object (see animation_files.h for the format). States'
// clips written inside the file are resolved; clip file references are only
// checked for their form and left in `clipSource` for the loader to resolve.
bool ParseController(const JsonValue& root, const std::string& file, ControllerDefinition& out,
                     std::vector<std::string>& errors);

}  // namespace lumivar
