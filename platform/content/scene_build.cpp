#include "platform/content/scene_build.h"

#include <algorithm>

#include "platform/content/content_rules.h"
#include "platform/core/game.h"

namespace lumivar {

SceneBuild::SceneBuild(Game& game, std::string file)
    : game_(game), file_(std::move(file)), rules_(game.FindModule<ContentRules>()) {}

void SceneBuild::Fault(int line, const LoadedObject* object, std::string_view label, std::string_view what) {
    std::string text = file_ + ":" + std::to_string(line) + ": ";
    if (object != nullptr) text += "object '" + object->path + "': ";
    if (!label.empty()) {
        text += "field '";
        text += label;
        text += "': ";
    }
    text += what;
    faults_.push_back({line, std::move(text)});
}

std::vector<std::string> SceneBuild::SortedFaults() const {
    std::vector<SceneFault> sorted = faults_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SceneFault& a, const SceneFault& b) { return a.line < b.line; });
    std::vector<std::string> texts;
    texts.reserve(sorted.size());
    for (SceneFault& fault : sorted) texts.push_back(std::move(fault.text));
    return texts;
}

LoadedObject* SceneBuild::FindObject(int64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::string WithArticle(std::string_view noun) {
    const bool vowel = !noun.empty() && std::string_view("aeiouAEIOU").find(noun.front()) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(noun);
}

std::string DescribeJson(const JsonValue& value) {
    switch (value.kind) {
        case JsonKind::Number: return "number " + FormatJsonNumber(value.number);
        case JsonKind::String: return "string " + JsonEscape(value.string);
        case JsonKind::Bool: return value.boolean ? "true" : "false";
        default: return JsonKindName(value.kind);
    }
}

}  // namespace lumivar
