#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/content_limits.h"
#include "platform/core/json.h"

namespace lumivar {

class Component;
class Game;
class SceneObject;
class ContentRules;
class SceneBuild;

// The loader's working state, shared by the readers of objects, prefabs,
// fields, references and bindings; not part of the loader's public face.

// One entry of a file's "objects": a plain object, or an instance of a prefab.
struct LoadedObject {
    int64_t id = 0;
    const JsonValue* json = nullptr;
    SceneObject* object = nullptr;  // created in the batch; an instance's single root
    int64_t parentId = 0;           // 0: a root object
    std::string parentPath;         // "Character" in "parent": "@3/Character": below that instance
    int parentLine = 0;
    std::string path;               // "Parent/Child" from the file's names, for messages
    bool isInstance = false;
    std::vector<SceneObject*> roots;  // an instance's prefab roots (several: a group)
    std::string prefabFile;           // an instance's prefab, as opened
    std::string note;                 // appended to faults, "(overriding prefabs/x.json:4)"
};

// Where a built object was written: messages about overrides name it.
struct ObjectOrigin {
    std::string file;
    int line = 0;
    bool isTemplate = false;

    std::string Place() const { return file + ":" + std::to_string(line); }
};

// A component entry, or an override of one, waiting for its fields until
// every object of the whole load exists. Overrides come after the entries
// they change, so the instancing file has the last word.
struct PendingComponent {
    SceneBuild* scope;   // the file whose ids the entry's references use
    LoadedObject owner;  // names the object in messages
    Component* component;
    const JsonValue* entry;
    bool isOverride;
};

// A component the loader built, and whether every entry that set it had no
// fault (only those get AfterLoad: a half-set component would report noise).
struct BuiltComponent {
    Component* component;
    std::string file;  // where it was written
    bool clean;
};

// The state of one load: every file it reads (the scene and its prefabs),
// the faults of all of them, and the work left for the field pass.
class LoadContext {
public:
    explicit LoadContext(Game& game);
    ~LoadContext();

    Game& GetGame() const { return game_; }
    const ContentRules* Rules() const { return rules_; }

    // A new scope for one file (the scene, or one instance of a prefab), kept
    // for the whole load. `instancedAt` is "" for the scene itself, else the
    // chain "b.json:5, at 0.json:12" of the instance entries that led here.
    SceneBuild& OpenFile(std::string file, std::string instancedAt);

    // The parsed prefab at `path`, read once per load; null with `error` set
    // when it cannot be read or parsed.
    const JsonValue* Document(const std::string& path, std::string& error);

    // Files being built, outermost first: a prefab on it would include itself.
    struct Include {
        std::string key;   // IncludeKey of the file
        std::string file;  // as opened, for messages
    };
    std::vector<Include>& IncludeStack() { return includes_; }
    // IncludeKey(file), asked of the file system once per load: a prefab is
    // often instanced many times.
    const std::string& IncludeKeyOf(const std::string& file);

    void AddFault(const std::string& file, int line, std::string text);
    size_t FaultCount() const { return faults_.size(); }
    // Faults grouped by file in the order the files were opened, by line within each.
    std::vector<std::string> SortedFaults() const;

    void SetOrigin(const SceneObject& object, ObjectOrigin origin) { origins_[&object] = std::move(origin); }
    const ObjectOrigin* Origin(const SceneObject& object) const;

    std::vector<PendingComponent>& Pending() { return pending_; }

    // One more object for the scene; past the most a scene may have, false
    // (the fault is written once, at the place that passed it).
    bool CountObject(SceneBuild& build, int line);
    bool ObjectLimitPassed() const { return objectCount_ > content_limits::kMaxSceneObjects; }
    // Bytes of the scene's own file, counted with its prefabs' against the scene's limit.
    void CountSceneFile(size_t bytes) { bytesRead_ += bytes; }

private:
    struct Fault {
        size_t fileOrder;
        int line;
        std::string text;
    };
    struct ParsedFile {
        JsonValue root;
        std::string error;  // empty: parsed
    };

    Game& game_;
    const ContentRules* rules_;
    std::deque<std::unique_ptr<SceneBuild>> files_;
    std::map<std::string, std::unique_ptr<ParsedFile>> documents_;
    std::vector<Include> includes_;
    std::unordered_map<std::string, std::string> includeKeys_;
    std::vector<std::string> fileOrder_;
    std::vector<Fault> faults_;
    std::unordered_map<const SceneObject*, ObjectOrigin> origins_;
    std::vector<PendingComponent> pending_;
    size_t objectCount_ = 0;
    size_t bytesRead_ = 0;  // every file the load read
};

// One file's scope within a load: its objects by id (ids are local to each
// file) and the way its faults are written.
class SceneBuild {
public:
    SceneBuild(LoadContext& context, std::string file, std::string instancedAt);

    LoadContext& Context() const { return context_; }
    Game& GetGame() const { return context_.GetGame(); }
    const std::string& File() const { return file_; }
    const ContentRules* Rules() const { return context_.Rules(); }
    // "file:line" of a place in this file, with the instancing chain after it.
    std::string Place(int line) const;

    // "file:line: object 'path': field 'label': what"; an empty label leaves
    // the field part out, a null object the object part. A prefab's faults
    // end with "(instanced at scene.json:12)".
    void Fault(int line, const LoadedObject* object, std::string_view label, std::string_view what);
    size_t FaultCount() const { return context_.FaultCount(); }

    LoadedObject* FindObject(int64_t id);
    std::unordered_map<int64_t, LoadedObject*>& ById() { return byId_; }
    // The file's entries; ById() points into it.
    std::vector<LoadedObject>& Loaded() { return loaded_; }

private:
    LoadContext& context_;
    std::string file_;
    std::string instancedAt_;
    std::unordered_map<int64_t, LoadedObject*> byId_;
    std::vector<LoadedObject> loaded_;
};

// "an int", "a float", "an object reference": for "expected ..." messages.
std::string WithArticle(std::string_view noun);
// What a value is, for "got ..." messages: "string", "number 1.5", "array".
std::string DescribeJson(const JsonValue& value);

}  // namespace lumivar
