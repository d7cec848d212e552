/*
 * Turns a JSON list of bindings into OperationBinding values and reports what is wrong with each
 * entry as a fault on the build. ReadBindings asks the game's ContentRules what the widget passes,
 * then hands each entry to ReadOneBinding. That first checks the entry's shape and resolves its
 * target, then searches the target's components for an operation the argument suits. ArgFits
 * decides whether a value suits, and MakeArg converts it only after that.
 */
#include "platform/content/binding_reader.h"

#include <cstdint>
#include <optional>

#include "platform/content/content_rules.h"
#include "platform/content/reference_reader.h"
#include "platform/content/scene_build.h"
#include "platform/core/game.h"
#include "platform/core/vector_arg.h"

namespace lumivar {

namespace {

// The argument kinds a JSON "arg" can be handed as: an integer suits an int
// or a float operation.
bool ArgFits(const JsonValue& arg, ArgKind kind) {
    switch (kind) {
        // The range check makes the cast to int in MakeArg exact: 3000000000 is an integer but is
        // refused here.
        case ArgKind::Int: return arg.IsInteger() && arg.integer >= INT32_MIN && arg.integer <= INT32_MAX;
        // Whole numbers are of kind Number too, so 3 passes and becomes 3.0f.
        case ArgKind::Float: return arg.kind == JsonKind::Number;
        case ArgKind::Bool: return arg.kind == JsonKind::Bool;
        case ArgKind::String: return arg.kind == JsonKind::String;
        case ArgKind::Vec3: {
            Vec3 unused;
            return ReadVectorArg(arg, unused);
        }
        case ArgKind::None: return true;  // the binding falls back to the plain operation
    }
    return false;
}

// For a kind other than None, ArgFits must have accepted the value first; that is why the result
// of ReadVectorArg goes unchecked in the Vec3 case.
OperationArg MakeArg(const JsonValue& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::Int: return static_cast<int>(arg.integer);
        case ArgKind::Float: return static_cast<float>(arg.number);
        case ArgKind::Bool: return arg.boolean;
        case ArgKind::String: return arg.string;
        case ArgKind::Vec3: {
            Vec3 vector;
            ReadVectorArg(arg, vector);
            return vector;
        }
        case ArgKind::None: break;
    }
    // The operation takes nothing: keep the value as written; Invoke falls back.
    if (Vec3 vector; ReadVectorArg(arg, vector)) return vector;
    // Integers are tested before numbers in general; the other way round, 5 would be stored as a
    // float.
    if (arg.IsInteger()) return static_cast<int>(arg.integer);
    if (arg.kind == JsonKind::Number) return static_cast<float>(arg.number);
    if (arg.kind == JsonKind::Bool) return arg.boolean;
    // ReadOneBinding lets through only vectors, numbers, bools and strings, so what remains here
    // is a string.
    return arg.string;
}

// Names the kind for error messages. As in MakeArg, the integer test must come before the test for
// Number.
const char* JsonArgKind(const JsonValue& arg) {
    if (arg.IsInteger()) return "an int";
    if (arg.kind == JsonKind::Number) return "a float";
    if (arg.kind == JsonKind::Bool) return "a bool";
    if (arg.kind == JsonKind::Array) return "a vector";
    return "a string";
}

// Problems with the entry's shape are collected so that one load reports them together; the search
// for the operation runs only if there were none. On failure the binding may be partly filled, and
// the caller discards it.
bool ReadOneBinding(SceneBuild& build, const LoadedObject& owner, std::optional<ArgKind> widgetValue,
                    const std::string& label, const JsonValue& entry, OperationBinding& binding) {
    if (entry.kind != JsonKind::Object) {
        build.Fault(entry.line, &owner, label, "expected a binding {\"target\", \"call\", \"arg\"}, got " + DescribeJson(entry));
        return false;
    }
    bool ok = true;
    std::string targetPath;
    for (const JsonMember& member : entry.members) {
        // A misspelled key such as "args" would otherwise pass for a binding without an argument.
        if (member.key != "target" && member.key != "call" && member.key != "arg") {
            build.Fault(member.value.line, &owner, label + "." + member.key, "unknown key");
            ok = false;
        }
    }
    const JsonValue* target = entry.Find("target");
    const JsonValue* call = entry.Find("call");
    const JsonValue* arg = entry.Find("arg");
    if (target == nullptr || target->kind == JsonKind::Null) {
        build.Fault(entry.line, &owner, label + ".target", "missing target");
        // The path filled in here is used below to name the object in messages.
        ok = false;
    } else if (!ReadObjectReference(build, owner, label + ".target", *target, binding.target, &targetPath)) {
        ok = false;
    }
    if (call == nullptr || call->kind != JsonKind::String || call->string.empty()) {
        // A missing "call" has no line of its own, so the entry's line is reported.
        build.Fault(call != nullptr ? call->line : entry.line, &owner, label + ".call",
                    call == nullptr ? "missing operation name" : "expected an operation name, got " + DescribeJson(*call));
        ok = false;
    } else {
        binding.operation = call->string;
    }
    Vec3 vector;
    const bool scalar = arg != nullptr && (arg->kind == JsonKind::Number || arg->kind == JsonKind::Bool ||
                                           arg->kind == JsonKind::String);
    if (arg != nullptr && !scalar && !ReadVectorArg(*arg, vector)) {
        build.Fault(arg->line, &owner, label + ".arg",
                    "expected a number, bool, string or [x, y, z], got " + DescribeJson(*arg));
        ok = false;
    }
    // Past this point the target is resolved, "call" is a non-empty string and the argument, if
    // given, is a scalar or a vector; the code below dereferences them on that basis.
    if (!ok) return false;

    // The operation must exist on the target with an argument it can take.
    const SceneObject& object = *binding.target.Get();
    // The first operation of that name, kept for the error message in case none fits.
    const OperationInfo* named = nullptr;
    for (const auto& component : object.Components()) {
        const OperationInfo* op = component->Type().FindOperation(binding.operation);
        // The search goes on past a component that lacks the operation or takes another kind. If
        // the first component's "Set" takes a string and the second's a float, an "arg" of 0.5
        // binds with the second's kind. When several fit, the first component wins.
        if (op == nullptr) continue;
        if (named == nullptr) named = op;
        // Without "arg" the widget's kind must match exactly: an int from a widget does not suit a
        // float operation, although a written integer would.
        const bool fits = arg != nullptr ? ArgFits(*arg, op->arg)
                                         : op->arg == ArgKind::None || (widgetValue && op->arg == *widgetValue);
        if (fits) {
            binding.arg = arg != nullptr ? MakeArg(*arg, op->arg) : OperationArg{};
            return true;
        }
    }
    // An operation that takes nothing fits with or without "arg", so the messages below that name
    // a kind are always about an operation that needs an argument.
    const std::string where = "operation '" + binding.operation + "' on object '" + targetPath + "'";
    if (named == nullptr) {
        build.Fault(call->line, &owner, label, "object '" + targetPath + "' has no operation '" + binding.operation + "'");
    } else if (arg != nullptr) {
        build.Fault(arg->line, &owner, label + ".arg",
                    where + " takes " + WithArticle(ArgKindName(named->arg)) + ", not " + JsonArgKind(*arg));
    } else if (widgetValue) {
        build.Fault(call->line, &owner, label,
                    where + " takes " + WithArticle(ArgKindName(named->arg)) + " but the widget passes " +
                        WithArticle(ArgKindName(*widgetValue)) + "; give it an \"arg\"");
    } else {
        build.Fault(call->line, &owner, label,
                    where + " takes " + WithArticle(ArgKindName(named->arg)) + "; give it an \"arg\"");
    }
    return false;
}

}  // namespace

bool ReadBindings(SceneBuild& build, const LoadedObject& owner, const TypeInfoBase& ownerType,
                  const FieldInfo& field, std::string_view label, const JsonValue& value,
                  std::vector<OperationBinding>& out) {
    if (value.kind != JsonKind::Array) {
        build.Fault(value.line, &owner, label, "expected a list of operation bindings, got " + DescribeJson(value));
        return false;
    }
    const ContentRules* rules = build.Rules();
    // Empty both when the game has no rules and when the field is undeclared; a binding without
    // "arg" then needs an operation that takes nothing.
    const std::optional<ArgKind> widgetValue = rules != nullptr ? rules->WidgetValue(ownerType, field.name) : std::nullopt;
    // Read into a separate list so that one bad entry leaves the caller's list as it was.
    std::vector<OperationBinding> bindings(value.items.size());
    bool ok = true;
    for (size_t i = 0; i < value.items.size(); ++i) {
        const std::string itemLabel = std::string(label) + "[" + std::to_string(i) + "]";
        // The call stands before "&& ok" so that later entries are still read, and their faults
        // reported, after one has failed.
        ok = ReadOneBinding(build, owner, widgetValue, itemLabel, value.items[i], bindings[i]) && ok;
    }
    if (ok) out = std::move(bindings);
    return ok;
}

}  // namespace lumivar
