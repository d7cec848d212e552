#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace lumivar {

// The small checks every clip and controller reader makes, each fault pushed
// as "file:line: context what".
struct JsonRules {
    const std::string& file;
    std::vector<std::string>& errors;
    std::string context;  // "clip 'Walk': ", or empty

    void Fault(int line, std::string_view what) const;
    // True when `value` is an object whose keys are all in `allowed`; faults otherwise.
    bool Object(const JsonValue& value, std::string_view what, std::initializer_list<std::string_view> allowed) const;
    // The member, checked for kind; nullptr when absent (a fault if required) or of another kind.
    const JsonValue* Member(const JsonValue& object, std::string_view key, JsonKind kind, bool required) const;
    // A finite number in [min, max]; nullopt-like false on a fault.
    bool Number(const JsonValue& object, std::string_view key, bool required, double min, double max,
                double& out) const;
    bool NonEmptyString(const JsonValue& object, std::string_view key, bool required, std::string& out) const;
};

}  // namespace lumivar
