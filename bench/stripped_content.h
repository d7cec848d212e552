#pragma once

// A copy of the shipped content with the game's own behaviours taken out:
// every component whose type the engine layer does not register, every UI
// binding and clip event (they call the game's operations) and every clip
// curve on a game behaviour's field. What is left is each level's objects,
// bodies, colliders, joints, animation, sound, lights and interface, so a
// benchmark of the copy shows what the engine costs without the set pieces,
// and the difference shows what the game's behaviours cost.

#include <filesystem>
#include <set>
#include <string>

#include "platform/animation/animation_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/json.h"
#include "platform/core/reflection.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace lumivar::bench {

inline std::set<std::string> EngineTypeNames() {
    TypeRegistry types;
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterRenderTypes(types);
    const std::vector<std::string> names = types.Names();
    return {names.begin(), names.end()};
}

inline void WriteJson(const JsonValue& value, std::string& out) {
    switch (value.kind) {
    case JsonKind::Null: out += "null"; break;
    case JsonKind::Bool: out += value.boolean ? "true" : "false"; break;
    case JsonKind::Number: out += value.IsInteger() ? std::to_string(value.integer) : FormatJsonNumber(value.number); break;
    case JsonKind::String: out += JsonEscape(value.string); break;
    case JsonKind::Array:
        out += '[';
        for (size_t i = 0; i < value.items.size(); ++i) {
            if (i > 0) out += ',';
            WriteJson(value.items[i], out);
        }
        out += ']';
        break;
    case JsonKind::Object:
        out += '{';
        for (size_t i = 0; i < value.members.size(); ++i) {
            if (i > 0) out += ',';
            out += JsonEscape(value.members[i].key) + ':';
            WriteJson(value.members[i].value, out);
        }
        out += '}';
        break;
    }
}

class ContentStripper {
public:
    ContentStripper() : engineTypes_(EngineTypeNames()) {}

    void Strip(JsonValue& value) const {
        if (value.kind == JsonKind::Array) {
            for (JsonValue& item : value.items) Strip(item);
            return;
        }
        if (value.kind != JsonKind::Object) return;
        for (JsonMember& member : value.members) {
            JsonValue& field = member.value;
            if (field.kind == JsonKind::Array) {
                if (member.key == "components" || member.key == "addComponents")
                    std::erase_if(field.items, [&](const JsonValue& c) { return IsGameComponent(c); });
                else if (member.key == "curves")
                    std::erase_if(field.items, [&](const JsonValue& c) { return IsGameCurve(c); });
                else if (member.key == "events" || IsBindingList(field))
                    field.items.clear();
            }
            Strip(field);
        }
    }

private:
    bool IsGameType(const std::string& name) const { return engineTypes_.count(name) == 0; }
    bool IsGameComponent(const JsonValue& c) const {
        const JsonValue* type = c.Find("type");
        return type != nullptr && type->kind == JsonKind::String && IsGameType(type->string);
    }
    bool IsGameCurve(const JsonValue& c) const {
        const JsonValue* property = c.Find("property");
        return property != nullptr && property->kind == JsonKind::String &&
               IsGameType(property->string.substr(0, property->string.find('.')));
    }
    static bool IsBindingList(const JsonValue& list) {
        if (list.items.empty()) return false;
        for (const JsonValue& item : list.items)
            if (item.Find("call") == nullptr) return false;
        return true;
    }

    std::set<std::string> engineTypes_;
};

// Writes the stripped copy of `from` into `to` (replacing it) and returns
// the first file that would not parse, or "" when all did.
inline std::string WriteStrippedContent(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::remove_all(to);
    const ContentStripper stripper;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / fs::relative(entry.path(), from);
        fs::create_directories(target.parent_path());
        if (entry.path().extension() != ".json") {
            fs::copy_file(entry.path(), target);
            continue;
        }
        std::string text, error;
        JsonValue value;
        JsonError jsonError;
        if (!ReadFile(entry.path().string(), text, error) || !ParseJson(text, value, jsonError))
            return entry.path().string();
        stripper.Strip(value);
        std::string out;
        WriteJson(value, out);
        std::ofstream(target, std::ios::binary) << out;
    }
    return {};
}

}  // namespace lumivar::bench
