/*
 * Checks JSON values for the definition readers and words the faults in one common form. Each
 * check looks up a member, pushes a fault carrying the line of the offending value, or of the
 * enclosing object when a key is missing, and signals failure by its return value. Nothing throws
 * on a bad value, so the caller decides whether to go on and collect more faults.
 */
#include "platform/animation/json_rules.h"

#include <cmath>

#include "platform/core/quoted.h"

namespace lumivar {

namespace {

std::string WithArticle(JsonKind kind) {
    const bool vowel = kind == JsonKind::Array || kind == JsonKind::Object;
    return std::string(vowel ? "an " : "a ") + JsonKindName(kind);
}

}  // namespace

// Gives, for example, "fox.json:12: controller 'Fox': no state 'Run'". It can be const because
// `errors` is a reference to the caller's list.
void JsonRules::Fault(int line, std::string_view what) const {
    errors.push_back(file + ":" + std::to_string(line) + ": " + context + std::string(what));
}

bool JsonRules::Object(const JsonValue& value, std::string_view what,
                       std::initializer_list<std::string_view> allowed) const {
    if (value.kind != JsonKind::Object) {
        Fault(value.line, std::string(what) + " must be an object, found " + JsonKindName(value.kind));
        return false;
    }
    bool ok = true;
    // Goes through all members instead of stopping at the first unknown key, so each one gets its
    // own fault with the allowed keys listed.
    for (const JsonMember& member : value.members) {
        bool known = false;
        for (std::string_view key : allowed) known = known || member.key == key;
        if (known) continue;
        std::string list;
        for (std::string_view key : allowed) list += (list.empty() ? "'" : ", '") + std::string(key) + "'";
        Fault(member.value.line, "unknown key '" + member.key + "' in " + std::string(what) + " (known: " + list + ")");
        ok = false;
    }
    return ok;
}

const JsonValue* JsonRules::Member(const JsonValue& object, std::string_view key, JsonKind kind,
                                   bool required) const {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
        if (required) Fault(object.line, Quoted(key) + " is missing");
        return nullptr;
    }
    if (value->kind != kind) {
        Fault(value->line, Quoted(key) + " must be " + WithArticle(kind) + ", found " + JsonKindName(value->kind));
        return nullptr;
    }
    return value;
}

bool JsonRules::Number(const JsonValue& object, std::string_view key, bool required, double min, double max,
                       double& out) const {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
        if (required) Fault(object.line, Quoted(key) + " is missing");
        // An absent optional key counts as success and leaves `out` untouched, so callers preset
        // their default there.
        return !required;
    }
    // NaN compares false with both bounds and would slip through the range test below, which
    // accepts min and max themselves.
    if (value->kind != JsonKind::Number || !std::isfinite(value->number)) {
        Fault(value->line, Quoted(key) + " must be a number, found " + JsonKindName(value->kind));
        return false;
    }
    if (value->number < min || value->number > max) {
        Fault(value->line, Quoted(key) + " is " + FormatJsonNumber(value->number) + ", outside " +
                               FormatJsonNumber(min) + " to " + FormatJsonNumber(max));
        return false;
    }
    out = value->number;
    return true;
}

bool JsonRules::NonEmptyString(const JsonValue& object, std::string_view key, bool required,
                               std::string& out) const {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
        if (required) Fault(object.line, Quoted(key) + " is missing");
        return !required;
    }
    // An empty string is a fault even when the key is optional; only leaving the key out is
    // accepted.
    if (value->kind != JsonKind::String || value->string.empty()) {
        Fault(value->line, Quoted(key) + " must be a non-empty string");
        return false;
    }
    out = value->string;
    return true;
}

}  // namespace lumivar
