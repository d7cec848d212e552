#include "platform/content/prefab_reader.h"

#include <filesystem>
#include <map>
#include <vector>

#include <sys/stat.h>

#include "platform/content/object_reader.h"
#include "platform/content/reference_reader.h"
#include "platform/content/value_reader.h"
#include "platform/core/content_limits.h"
#include "platform/core/game.h"

namespace lumivar {

namespace {

// "template" and "components" are missing on purpose of the format: on an instance they are
// reported as unknown keys.
constexpr std::string_view kInstanceKeys[] = {"id",       "prefab",   "name",  "tag",      "active",
                                              "parent",   "position", "rotation", "scale", "overrides"};
constexpr std::string_view kOverrideKeys[] = {"name",     "tag",   "active",     "position",
                                              "rotation", "scale", "components", "addComponents"};
// Keys that change one object, so a group instance cannot carry them itself.
constexpr std::string_view kSingleRootKeys[] = {"name", "tag", "position", "rotation", "scale"};

template <size_t N>
bool OneOf(const std::string_view (&keys)[N], std::string_view key) {
    for (std::string_view known : keys)
        if (key == known) return true;
    return false;
}

// "active" for each object; a template stays inactive whatever the override says.
void ReadActive(SceneBuild& build, const LoadedObject& owner, const JsonValue& entry,
                const std::vector<SceneObject*>& objects) {
    const JsonValue* value = entry.Find("active");
    // Without the key, each object keeps the state its prefab gave it.
    if (value == nullptr) return;
    bool active = true;
    std::string what;
    if (!ReadBool(*value, active, what)) {
        build.Fault(value->line, &owner, "active", what);
        return;
    }
    // Decided for each object by itself: in a group, a template root is reported while the other
    // roots are still switched on.
    for (SceneObject* object : objects) {
        const ObjectOrigin* origin = build.Context().Origin(*object);
        if (active && origin != nullptr && origin->isTemplate) {
            build.Fault(value->line, &owner, "active", "a template is kept inactive");
        } else {
            object->SetActive(active);
        }
    }
}

// The k-th override entry of a type changes the k-th component of exactly
// that type on the object, so a second AudioSource is reached by a second entry.
void ReadComponentOverrides(SceneBuild& build, const LoadedObject& owner, const JsonValue& list, SceneObject& object) {
    if (list.kind != JsonKind::Array) {
        build.Fault(list.line, &owner, "components", "expected a list of component overrides, got " + DescribeJson(list));
        return;
    }
    std::map<std::string, size_t> seen;  // entries of each type so far
    for (size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& entry = list.items[i];
        const std::string label = "components[" + std::to_string(i) + "]";
        const JsonValue* type = entry.Find("type");
        if (entry.kind != JsonKind::Object || type == nullptr || type->kind != JsonKind::String) {
            build.Fault(type != nullptr ? type->line : entry.line, &owner, label,
                        "expected a component override {\"type\": ..., field: value}, got " + DescribeJson(entry));
            continue;
        }
        // Reads the count and then raises it; a new type starts at 0. The first AudioSource entry
        // therefore wants component 0 and the second wants component 1.
        const size_t wanted = seen[type->string]++;
        size_t found = 0;
        Component* match = nullptr;
        // Goes on after the match so that `found` ends as the full count. A third entry for an
        // object with two AudioSources then reports "only 2".
        for (const auto& component : object.Components()) {
            // Destroyed components do not count, and the name must be equal, so a component of a
            // derived type is not matched by its base type.
            if (component->IsDestroyed() || component->Type().Name() != type->string) continue;
            if (found++ == wanted) match = component.get();
        }
        if (match == nullptr) {
            std::string what = found == 0 ? "the object has no " + type->string + " to override (\"addComponents\" adds one)"
                                          : "the object has only " + std::to_string(found) + " " + type->string;
            build.Fault(type->line, &owner, label, what);
            continue;
        }
        // Queued like a new component, but the true marks it as an override, so ReadPendingFields
        // does not list the component a second time.
        build.Context().Pending().push_back({&build, owner, match, &entry, true});
    }
}

void ReadOverride(SceneBuild& build, const LoadedObject& owner, const JsonValue& entry, SceneObject& object) {
    for (const JsonMember& member : entry.members)
        if (!OneOf(kOverrideKeys, member.key)) build.Fault(member.value.line, &owner, member.key, "unknown key");
    ReadNameAndTag(build, owner, entry, object);
    ReadActive(build, owner, entry, {&object});
    ReadTransform(build, owner, entry, object.GetTransform());
    // Existing components are matched before new ones are added. The other way round, a component
    // from "addComponents" could be taken for the k-th of its type.
    if (const JsonValue* components = entry.Find("components")) ReadComponentOverrides(build, owner, *components, object);
    if (const JsonValue* added = entry.Find("addComponents")) ReadComponentList(build, owner, *added, "addComponents", object);
}

// Every path is found before any override renames what a later path names.
void ReadOverrides(SceneBuild& build, const LoadedObject& instance, const JsonValue& overrides) {
    if (overrides.kind != JsonKind::Object) {
        build.Fault(overrides.line, &instance, "overrides",
                    "expected {\"path/in/prefab\": {...}, ...}, got " + DescribeJson(overrides));
        return;
    }
    // Holds what the first loop found until the second loop applies it.
    struct Target {
        const JsonValue* entry;
        SceneObject* object;
        LoadedObject owner;
    };
    std::vector<Target> targets;
    for (const JsonMember& member : overrides.members) {
        const std::string label = "overrides." + JsonEscape(member.key);
        if (member.value.kind != JsonKind::Object) {
            build.Fault(member.value.line, &instance, label, "expected an override {...}, got " + DescribeJson(member.value));
            continue;
        }
        std::string what;
        SceneObject* object = FindBelow(build, instance, member.key, what);
        if (object == nullptr) {
            if (!what.empty()) build.Fault(member.value.line, &instance, label, what);
            continue;
        }
        LoadedObject owner;
        // Messages show the path as seen from the outer file. An empty key adds no part to it, so
        // the instance's own path is used.
        owner.path = member.key.empty() ? instance.path : instance.path + "/" + member.key;
        // The note tells where the overridden object was first written, since the fault itself
        // carries a line in the file with the override.
        if (const ObjectOrigin* origin = build.Context().Origin(*object))
            owner.note = "overriding " + origin->Place();
        targets.push_back({&member.value, object, std::move(owner)});
    }
    for (const Target& target : targets) ReadOverride(build, target.owner, *target.entry, *target.object);
}

void ReadRootKeys(SceneBuild& build, const LoadedObject& instance) {
    const JsonValue& entry = *instance.json;
    // With one root, keys on the instance act as if written on that root, and they replace what
    // the prefab file says. They are applied before "overrides", so an override of the same root
    // has the last word.
    if (instance.roots.size() == 1) {
        SceneObject& root = *instance.roots.front();
        ReadNameAndTag(build, instance, entry, root);
        ReadTransform(build, instance, entry, root.GetTransform());
    } else {
        for (const JsonMember& member : entry.members)
            if (OneOf(kSingleRootKeys, member.key))
                build.Fault(member.value.line, &instance, member.key,
                            "the prefab is a group of " + std::to_string(instance.roots.size()) +
                                " roots; change one of them in \"overrides\" by its name");
    }
    ReadActive(build, instance, entry, instance.roots);
}

// Needs the inner file to be finished, parents included, because a root is recognized by having no
// parent. A nested instance contributes its own roots, unless the inner file hung them below
// something. The order is that of the file.
std::vector<SceneObject*> RootsOf(SceneBuild& inner) {
    std::vector<SceneObject*> roots;
    for (const LoadedObject& object : inner.Loaded()) {
        const std::vector<SceneObject*> built = object.isInstance ? object.roots : std::vector<SceneObject*>{object.object};
        for (SceneObject* candidate : built)
            if (candidate != nullptr && candidate->GetTransform().Parent() == nullptr) roots.push_back(candidate);
    }
    return roots;
}

}  // namespace

bool IsInstanceKey(std::string_view key) { return OneOf(kInstanceKeys, key); }

bool PrefabFile(const std::string& contentRoot, const JsonValue& value, std::string& file, std::string& what) {
    // The test for empty text also makes the call to front() below valid.
    if (value.kind != JsonKind::String || value.string.empty()) {
        what = "expected a file below the content folder, as in \"prefabs/character.json\", got " + DescribeJson(value);
        return false;
    }
    const std::string& path = value.string;
    if (path.front() == '/') {
        what = JsonEscape(path) + " is an absolute path; name the file relative to the content folder";
        return false;
    }
    // Checks the path piece by piece between slashes. "a/../b" is refused at its second piece,
    // while "..a/b" passes because the piece is longer than the two dots. The `<=` and the min let
    // the last piece, which has no slash after it, go through the same test.
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) {
            what = JsonEscape(path) + " leaves the content folder ('..')";
            return false;
        }
        start = slash + 1;
    }
    file = contentRoot.empty() ? path : contentRoot + "/" + path;
    return true;
}

std::string IncludeKey(const std::string& file) {
    // An existing file by its device and inode, one system call however many
    // links and folders its path runs through; one that cannot be read is
    // never on the stack, and keys by its path.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    std::error_code error;
    return "path " + std::filesystem::absolute(file, error).lexically_normal().string();
}

namespace {

// Follows single roots that are instances themselves; `depth` stops a file
// that includes itself, which the build reports.
std::string DisplayName(SceneBuild& build, const JsonValue& entry, int depth) {
    // Works on the raw JSON because ReadHeaders needs the name before anything is built. Problems
    // with the file are dropped here, since ReadInstance meets them again and reports them.
    const JsonValue* prefab = entry.Find("prefab");
    std::string file;
    std::string what;
    if (prefab == nullptr || !PrefabFile(build.GetGame().ContentRoot(), *prefab, file, what)) return "Object";
    // The fallback name is the file name without folder and extension: "prefabs/character.json"
    // gives "character". It is used when the file gives no single root to name.
    const std::string stem = std::filesystem::path(prefab->string).stem().string();
    const JsonValue* document = build.Context().Document(file, what);
    const JsonValue* objects = document != nullptr ? document->Find("objects") : nullptr;
    if (objects == nullptr) return stem;
    const JsonValue* root = nullptr;
    for (const JsonValue& object : objects->items) {
        const JsonValue* parent = object.Find("parent");
        if (parent != nullptr && !(parent->IsInteger() && parent->integer == 0)) continue;
        if (root != nullptr) return stem;  // a group
        root = &object;
    }
    if (root == nullptr) return stem;
    const JsonValue* name = root->Find("name");
    if (name != nullptr && name->kind == JsonKind::String) return name->string;
    // An unnamed root that is an instance takes its name from its own prefab, one level further
    // down. When the depth is used up, the name of the current file has to do.
    if (root->Find("prefab") != nullptr) return depth > 0 ? DisplayName(build, *root, depth - 1) : stem;
    // An unnamed plain root is created with this same default name, so the two must stay equal.
    return "Object";
}

}  // namespace

std::string InstanceDisplayName(SceneBuild& build, const JsonValue& entry) { return DisplayName(build, entry, 8); }

void ReadInstance(SceneBuild& build, LoadedObject& instance) {
    const JsonValue& entry = *instance.json;
    const JsonValue& prefab = *entry.Find("prefab");
    LoadContext& context = build.Context();

    std::string file;
    std::string what;
    if (!PrefabFile(build.GetGame().ContentRoot(), prefab, file, what)) {
        build.Fault(prefab.line, &instance, "prefab", what);
        return;
    }
    instance.prefabFile = file;

    std::vector<LoadContext::Include>& includes = context.IncludeStack();
    const std::string& key = context.IncludeKeyOf(file);
    for (size_t i = 0; i < includes.size(); ++i) {
        if (includes[i].key != key) continue;
        std::string chain;
        for (size_t j = i; j < includes.size(); ++j) chain += includes[j].file + " -> ";
        build.Fault(prefab.line, &instance, "prefab", "the prefab includes itself: " + chain + file);
        return;
    }
    if (context.ObjectLimitPassed()) return;  // said once where it passed
    // The scene itself is the first of the stack.
    if (includes.size() > static_cast<size_t>(content_limits::kMaxPrefabDepth)) {
        std::string chain;
        for (const LoadContext::Include& include : includes) chain += include.file + " -> ";
        build.Fault(prefab.line, &instance, "prefab",
                    "prefabs nested more than " + std::to_string(content_limits::kMaxPrefabDepth) +
                        " deep, the most a scene may nest: " + chain + file);
        return;
    }
    const JsonValue* document = context.Document(file, what);
    if (document == nullptr) {
        build.Fault(prefab.line, &instance, "prefab", "cannot load the prefab: " + what);
        return;
    }

    const size_t faultsBefore = context.FaultCount();
    SceneBuild& inner = context.OpenFile(file, build.Place(entry.line));
    includes.push_back({key, file});
    ReadSceneObjects(inner, *document);
    includes.pop_back();

    instance.roots = RootsOf(inner);
    if (instance.roots.empty()) {
        if (context.FaultCount() == faultsBefore) build.Fault(prefab.line, &instance, "prefab", file + " has no objects");
        return;
    }
    instance.object = instance.roots.size() == 1 ? instance.roots.front() : nullptr;
    ReadRootKeys(build, instance);
    if (const JsonValue* overrides = entry.Find("overrides")) ReadOverrides(build, instance, *overrides);
}

}  // namespace lumivar
