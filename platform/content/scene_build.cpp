#include "platform/content/scene_build.h"

#include <algorithm>

#include "platform/content/content_rules.h"
#include "platform/content/prefab_reader.h"
#include "platform/core/game.h"

namespace lumivar {

LoadContext::LoadContext(Game& game) : game_(game), rules_(game.FindModule<ContentRules>()) {}

LoadContext::~LoadContext() = default;

SceneBuild& LoadContext::OpenFile(std::string file, std::string instancedAt) {
    // A prefab instanced twice gets two scopes but one place in the order, so its faults stay
    // together.
    if (std::find(fileOrder_.begin(), fileOrder_.end(), file) == fileOrder_.end()) fileOrder_.push_back(file);
    // Held by pointer, so the reference returned here, and the scopes that pending components
    // point to, stay valid as more files open.
    files_.push_back(std::make_unique<SceneBuild>(*this, std::move(file), std::move(instancedAt)));
    return *files_.back();
}

const JsonValue* LoadContext::Document(const std::string& path, std::string& error) {
    auto it = documents_.find(path);
    if (it == documents_.end()) {
        auto parsed = std::make_unique<ParsedFile>();
        std::string text;
        JsonError parseError;
        if (!ReadFile(path, text, parsed->error)) {
            // ReadFile names the path
        } else if ((bytesRead_ += text.size()) > content_limits::kMaxSceneBytes) {
            parsed->error = "'" + path + "' takes the scene's files past " +
                            std::to_string(content_limits::kMaxSceneBytes) + " bytes, the most a scene may read";
        } else if (!ParseJson(text, parsed->root, parseError)) {
            parsed->error = FormatJsonError(path, parseError);
        }
        it = documents_.emplace(path, std::move(parsed)).first;
    }
    error = it->second->error;
    return error.empty() ? &it->second->root : nullptr;
}

const std::string& LoadContext::IncludeKeyOf(const std::string& file) {
    auto it = includeKeys_.find(file);
    if (it == includeKeys_.end()) it = includeKeys_.emplace(file, IncludeKey(file)).first;
    return it->second;
}

bool LoadContext::CountObject(SceneBuild& build, int line) {
    if (++objectCount_ == content_limits::kMaxSceneObjects + 1)
        build.Fault(line, nullptr, "", "the scene passes " + std::to_string(content_limits::kMaxSceneObjects) +
                                           " objects once its prefabs are built, the most a scene may have");
    return !ObjectLimitPassed();
}

void LoadContext::AddFault(const std::string& file, int line, std::string text) {
    size_t order = std::find(fileOrder_.begin(), fileOrder_.end(), file) - fileOrder_.begin();
    // `order` equals the old size, which is the index the new entry gets.
    if (order == fileOrder_.size()) fileOrder_.push_back(file);
    faults_.push_back({order, line, std::move(text)});
}

std::vector<std::string> LoadContext::SortedFaults() const {
    std::vector<Fault> sorted = faults_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Fault& a, const Fault& b) {
        return a.fileOrder != b.fileOrder ? a.fileOrder < b.fileOrder : a.line < b.line;
    });
    std::vector<std::string> texts;
    texts.reserve(sorted.size());
    for (Fault& fault : sorted) texts.push_back(std::move(fault.text));
    return texts;
}

const ObjectOrigin* LoadContext::Origin(const SceneObject& object) const {
    auto it = origins_.find(&object);
    return it == origins_.end() ? nullptr : &it->second;
}

SceneBuild::SceneBuild(LoadContext& context, std::string file, std::string instancedAt)
    : context_(context), file_(std::move(file)), instancedAt_(std::move(instancedAt)) {}

std::string SceneBuild::Place(int line) const {
    std::string place = file_ + ":" + std::to_string(line);
    if (!instancedAt_.empty()) place += ", at " + instancedAt_;
    return place;
}

void SceneBuild::Fault(int line, const LoadedObject* object, std::string_view label, std::string_view what) {
    std::string text = file_ + ":" + std::to_string(line) + ": ";
    if (object != nullptr) text += "object '" + object->path + "': ";
    if (!label.empty()) {
        text += "field '";
        text += label;
        text += "': ";
    }
    text += what;
    if (object != nullptr && !object->note.empty()) text += " (" + object->note + ")";
    if (!instancedAt_.empty()) text += " (instanced at " + instancedAt_ + ")";
    // The file and line go along separately from the text because SortedFaults orders by them.
    context_.AddFault(file_, line, std::move(text));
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
