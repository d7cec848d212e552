#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/json.h"

namespace lumivar {

class Game;
class SceneObject;
class ContentRules;

// The loader's working state for one scene file: the objects by id and the
// faults found so far. Shared by the readers of objects, fields, references
// and bindings; not part of the loader's public face.
struct LoadedObject {
    int64_t id = 0;
    const JsonValue* json = nullptr;
    SceneObject* object = nullptr;  // created in the batch
    int64_t parentId = 0;           // 0: a root object
    int parentLine = 0;
    std::string path;               // "Parent/Child" from the file's names, for messages
};

struct SceneFault {
    int line;
    std::string text;
};

class SceneBuild {
public:
    SceneBuild(Game& game, std::string file);

    Game& GetGame() const { return game_; }
    const std::string& File() const { return file_; }
    const ContentRules* Rules() const { return rules_; }

    // "file:line: object 'path': field 'label': what"; an empty label leaves
    // the field part out, a null object the object part.
    void Fault(int line, const LoadedObject* object, std::string_view label, std::string_view what);
    bool HasFaults() const { return !faults_.empty(); }
    size_t FaultCount() const { return faults_.size(); }
    // The faults in file order (stable for faults on one line).
    std::vector<std::string> SortedFaults() const;

    LoadedObject* FindObject(int64_t id);
    std::unordered_map<int64_t, LoadedObject*>& ById() { return byId_; }

private:
    Game& game_;
    std::string file_;
    const ContentRules* rules_;
    std::vector<SceneFault> faults_;
    std::unordered_map<int64_t, LoadedObject*> byId_;
};

// "an int", "a float", "an object reference": for "expected ..." messages.
std::string WithArticle(std::string_view noun);
// What a value is, for "got ..." messages: "string", "number 1.5", "array".
std::string DescribeJson(const JsonValue& value);

}  // namespace lumivar
