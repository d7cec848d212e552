#include "platform/content/object_reader.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/content/field_reader.h"
#include "platform/content/prefab_reader.h"
#include "platform/content/reference_reader.h"
#include "platform/content/scene_build.h"
#include "platform/content/value_reader.h"
#include "platform/core/content_limits.h"
#include "platform/core/game.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {

// The keys a plain object may have; instances are checked against IsInstanceKey instead. A key
// that is read somewhere but not listed here would still be reported as unknown.
constexpr std::string_view kObjectKeys[] = {"id",       "name",     "tag",      "active",  "template",
                                            "parent",   "position", "rotation", "scale",   "components"};
constexpr const char* kDefaultName = "Object";

bool IsObjectKey(std::string_view key) {
    for (std::string_view known : kObjectKeys)
        if (key == known) return true;
    return false;
}

// Only picks the wording. "components" is valid on a plain object, so on an instance the message
// points to the place where it belongs.
std::string UnknownKeyText(const LoadedObject& object, std::string_view key) {
    if (object.isInstance && key == "components")
        return "an instance changes its prefab's components through \"overrides\"";
    return "unknown key";
}

// Zero is kept free because LoadedObject uses it for "no id" and "no parent".
bool IsPositiveId(const JsonValue& value) { return value.IsInteger() && value.integer > 0; }

// "parent": "@3/Character" hangs an object below a named object of an
// instance (the one way to add children to a prefab, group or not).
bool IsParentBelowInstance(const JsonValue& parent, ReferenceText& out) {
    // A text that also names a component type is turned down, since a parent has to be an object.
    // `out` is of use only when this returns true.
    return parent.kind == JsonKind::String && ParseReferenceText(parent.string, out) && !out.path.empty() &&
           out.typeName.empty();
}

// --- pass 1: names, ids and parents, so that messages can give paths -----

void ReadHeaders(SceneBuild& build, const JsonValue& objects) {
    // Reports nothing: a bad id, name or parent is just left out here and gets its fault in the
    // second pass. Entries that are not JSON objects still take a slot, so index i in `loaded`
    // stays index i in the file.
    std::vector<LoadedObject>& loaded = build.Loaded();
    loaded.reserve(objects.items.size());  // ById() points into it
    for (const JsonValue& entry : objects.items) {
        LoadedObject object;
        // Points into the parsed document, which therefore has to outlive these entries.
        object.json = &entry;
        object.path = kDefaultName;
        if (entry.kind == JsonKind::Object) {
            object.isInstance = entry.Find("prefab") != nullptr;
            if (const JsonValue* name = entry.Find("name"); name != nullptr && name->kind == JsonKind::String) {
                // For now the path is only the object's own name; ComputePaths puts the names of
                // its parents in front.
                object.path = name->string;
            } else if (object.isInstance) {
                object.path = InstanceDisplayName(build, entry);
            }
            if (const JsonValue* id = entry.Find("id"); id != nullptr && IsPositiveId(*id)) object.id = id->integer;
            if (const JsonValue* parent = entry.Find("parent"); parent != nullptr && IsPositiveId(*parent)) {
                object.parentId = parent->integer;
                object.parentLine = parent->line;
            } else if (ReferenceText below; parent != nullptr && IsParentBelowInstance(*parent, below)) {
                // With "@3/Character" the parent is entry 3 and the path says where inside it to
                // attach. FindBelow can follow that path only after the instance has been built,
                // so it is stored as text.
                object.parentId = below.id;
                object.parentPath = below.path;
                object.parentLine = parent->line;
            }
        }
        loaded.push_back(std::move(object));
    }
    // Runs after the last push_back, when the entries have reached their final addresses. emplace
    // does not replace an existing key.
    for (LoadedObject& object : loaded)
        if (object.id != 0) build.ById().emplace(object.id, &object);  // the first of a duplicate id wins
}

// Each object's path from the file's names, and whether its parents run in
// a cycle, in one walk over the file: every chain is followed once, so a deep
// tree costs time linear in its size. A path longer than kMaxShownPath starts
// with "...": it is only for messages, and a deep chain of long names must
// not make one string per object the size of the file.
constexpr size_t kMaxShownPath = 1024;

// False when an object has more parents above it than an object may.
bool ComputePaths(SceneBuild& build, std::vector<LoadedObject>& loaded, std::vector<bool>& cyclic) {
    enum class State : unsigned char { Unseen, OnChain, Done };
    std::vector<State> state(loaded.size(), State::Unseen);
    std::vector<std::string> paths(loaded.size());
    std::vector<int> depth(loaded.size(), 0);  // parents above, within the file
    bool tooDeepReported = false;
    cyclic.assign(loaded.size(), false);
    const auto indexOf = [&](const LoadedObject* object) { return static_cast<size_t>(object - loaded.data()); };
    std::vector<size_t> chain;
    for (size_t start = 0; start < loaded.size(); ++start) {
        // 1. Up from `start` to a root, an object already done, or a cycle.
        chain.clear();
        const LoadedObject* at = &loaded[start];
        while (at != nullptr && state[indexOf(at)] == State::Unseen) {
            state[indexOf(at)] = State::OnChain;
            chain.push_back(indexOf(at));
            at = at->parentId != 0 ? build.FindObject(at->parentId) : nullptr;
        }
        // 2. A walk that met itself: the members of that loop are a cycle and keep their names.
        if (at != nullptr && state[indexOf(at)] == State::OnChain) {
            const size_t loopStart = indexOf(at);
            for (size_t k = chain.size(); k-- > 0;) {
                cyclic[chain[k]] = true;
                paths[chain[k]] = loaded[chain[k]].path;
                state[chain[k]] = State::Done;
                if (chain[k] == loopStart) break;
            }
        }
        // 3. Down the chain: each path is its parent's and its own name.
        bool hasAbove = at != nullptr;
        std::string above = hasAbove ? paths[indexOf(at)] : std::string();
        int aboveDepth = hasAbove ? depth[indexOf(at)] : -1;
        for (size_t k = chain.size(); k-- > 0;) {
            const size_t i = chain[k];
            if (state[i] == State::Done) {
                above = paths[i];
                aboveDepth = depth[i];
                hasAbove = true;
                continue;
            }
            depth[i] = aboveDepth + 1;
            aboveDepth = depth[i];
            if (depth[i] > content_limits::kMaxObjectDepth && !tooDeepReported) {
                tooDeepReported = true;  // once: every object below would say the same
                build.Fault(loaded[i].parentLine, nullptr, "parent",
                            "object '" + loaded[i].path + "' has more than " +
                                std::to_string(content_limits::kMaxObjectDepth) +
                                " parents above it, the most an object may have");
            }
            std::string path = hasAbove ? above + "/" + loaded[i].path : loaded[i].path;
            hasAbove = true;
            if (path.size() > kMaxShownPath) path = "..." + path.substr(path.size() - kMaxShownPath);
            paths[i] = path;
            state[i] = State::Done;
            above = std::move(path);
        }
    }
    for (size_t i = 0; i < loaded.size(); ++i) loaded[i].path = std::move(paths[i]);
    return !tooDeepReported;
}

// --- pass 2: each object's own keys ---------------------------------------

void ReadId(SceneBuild& build, const LoadedObject& object) {
    // Only reports. An object with a bad or duplicate id is still built, so its other faults are
    // found in the same load.
    const JsonValue& entry = *object.json;
    const JsonValue* id = entry.Find("id");
    if (id == nullptr) {
        build.Fault(entry.line, &object, "id", "missing required id");
    } else if (!IsPositiveId(*id)) {
        build.Fault(id->line, &object, "id", "expected a positive integer id, got " + DescribeJson(*id));
    } else if (const LoadedObject* first = build.FindObject(id->integer); first != &object) {
        // The index holds the first entry with this id, so finding another entry than this one
        // means that the id was already taken.
        build.Fault(id->line, &object, "id",
                    "duplicate id " + std::to_string(id->integer) + " (first on line " + std::to_string(first->json->line) + ")");
    }
}

// Checks the parent and reports what is wrong, but links nothing, since the parent may not have
// been built yet. ReadParents does the linking later and passes over the cases reported here.
void ReadParent(SceneBuild& build, const LoadedObject& object, bool cyclic, bool firstOfCycle) {
    const JsonValue* parent = object.json->Find("parent");
    // A missing key, null and 0 all mean that the object is a root.
    if (parent == nullptr || parent->kind == JsonKind::Null || (parent->IsInteger() && parent->integer == 0)) return;
    ReferenceText below;
    if (!IsPositiveId(*parent) && !IsParentBelowInstance(*parent, below)) {
        build.Fault(parent->line, &object, "parent",
                    "expected the id of an object or \"@id/Path\" below an instance, got " + DescribeJson(*parent));
        return;
    }
    const int64_t parentId = IsPositiveId(*parent) ? parent->integer : below.id;
    const LoadedObject* parentEntry = build.FindObject(parentId);
    if (parentEntry == nullptr) {
        build.Fault(parent->line, &object, "parent", "no object has id " + std::to_string(parentId));
        return;
    }
    // The inside of an instance is reached by path, but a plain object's children have ids of
    // their own in this file, so a path below one is a fault.
    if (!object.parentPath.empty() && !parentEntry->isInstance) {
        build.Fault(parent->line, &object, "parent", "'" + parentEntry->path + "' is not an instance; a path reaches only into one");
        return;
    }
    if (cyclic && firstOfCycle) {
        // The chain ends when it comes back to this object, as in 'A' -> 'B' -> 'A'. That needs
        // `cyclic` to be true for the object itself; for one that merely leads into a cycle, the
        // loop would not end.
        std::string chain = "'" + object.path + "'";
        for (const LoadedObject* at = build.FindObject(object.parentId); at != nullptr; at = build.FindObject(at->parentId)) {
            chain += " -> '" + at->path + "'";
            if (at == &object) break;
        }
        build.Fault(parent->line, &object, "parent", "parent cycle " + chain);
    }
}

}  // namespace

// A missing or faulty key leaves that part of the transform alone. Overrides depend on this:
// giving only "scale" keeps the prefab's position and rotation.
void ReadTransform(SceneBuild& build, const LoadedObject& object, const JsonValue& entry, Transform& transform) {
    std::string what;
    if (const JsonValue* position = entry.Find("position")) {
        // Starts from zero and not from the current position, so an override of [4, 5] also sets z
        // to 0.
        Vec3 p(0.0f);
        if (ReadNumbers(*position, 2, 3, &p.x, what)) {
            transform.SetLocalPosition(p);
        } else {
            build.Fault(position->line, &object, "position", what);
        }
    }
    if (const JsonValue* rotation = entry.Find("rotation")) {
        Vec3 euler(0.0f);
        // A single number turns about z, so 90 means the same as [0, 0, 90]. An array needs all
        // three angles; two are refused.
        if (rotation->kind == JsonKind::Number && ReadFloat(*rotation, euler.z, what)) {
            transform.SetLocalRotation(QuatFromZDegrees(euler.z));
        } else if (rotation->kind == JsonKind::Array && ReadNumbers(*rotation, 3, 3, &euler.x, what)) {
            transform.SetLocalRotation(QuatFromEulerDegrees(euler));
        } else {
            build.Fault(rotation->line, &object, "rotation",
                        rotation->kind == JsonKind::Array ? what
                                                          : "expected z degrees or [x, y, z] degrees, got " + DescribeJson(*rotation));
        }
    }
    if (const JsonValue* scale = entry.Find("scale")) {
        // Starts from 1 so that [2, 3] gives (2, 3, 1) and does not flatten the object along z.
        Vec3 s(1.0f);
        if (ReadNumbers(*scale, 2, 3, &s.x, what)) {
            transform.SetLocalScale(s);
        } else {
            build.Fault(scale->line, &object, "scale", what);
        }
    }
}

void ReadNameAndTag(SceneBuild& build, const LoadedObject& owner, const JsonValue& entry, SceneObject& object) {
    std::string text;
    std::string what;
    // An absent key changes nothing, so a new object keeps its default name and an overridden one
    // keeps the name from its prefab.
    if (const JsonValue* value = entry.Find("name")) {
        if (ReadString(*value, text, what)) {
            object.SetName(text);
        } else {
            build.Fault(value->line, &owner, "name", what);
        }
    }
    if (const JsonValue* value = entry.Find("tag")) {
        if (ReadString(*value, text, what)) {
            object.SetTag(text);
        } else {
            build.Fault(value->line, &owner, "tag", what);
        }
    }
}

namespace {

void ReadActivity(SceneBuild& build, const LoadedObject& object, SceneObject& sceneObject) {
    const JsonValue& entry = *object.json;
    std::string what;
    // With neither key given, the object is active and not a template.
    bool active = true;
    bool isTemplate = false;
    const JsonValue* activeValue = entry.Find("active");
    const JsonValue* templateValue = entry.Find("template");
    if (activeValue != nullptr && !ReadBool(*activeValue, active, what)) build.Fault(activeValue->line, &object, "active", what);
    if (templateValue != nullptr && !ReadBool(*templateValue, isTemplate, what))
        build.Fault(templateValue->line, &object, "template", what);
    // Only an explicit "active": true clashes with "template": true. Leaving "active" out or
    // setting it to false is accepted, and the object is inactive in all three cases.
    if (isTemplate && activeValue != nullptr && active)
        build.Fault(activeValue->line, &object, "active", "a template is kept inactive");
    sceneObject.SetActive(active && !isTemplate);
    // The template flag has to be on record before any override is read, because ReadActive looks
    // it up to keep templates inactive. Overrides also take the place named in their messages from
    // this origin.
    build.Context().SetOrigin(sceneObject, {build.File(), entry.line, isTemplate});
}

void ReadPlainObject(SceneBuild& build, LoadedObject& object) {
    const JsonValue& entry = *object.json;
    // Past the limit the file still builds (its size bounds it) but no further prefab does.
    build.Context().CountObject(build, entry.line);
    SceneObject& sceneObject = build.GetGame().CreateObject(kDefaultName);
    object.object = &sceneObject;
    ReadNameAndTag(build, object, entry, sceneObject);
    ReadActivity(build, object, sceneObject);
    ReadTransform(build, object, entry, sceneObject.GetTransform());
    if (const JsonValue* components = entry.Find("components"))
        ReadComponentList(build, object, *components, "components", sceneObject);
}

// Parents in file order, so children keep the file's order under them. An
// instance is parented by its roots; an object under an instance hangs
// below its single root.
void ReadParents(SceneBuild& build, const std::vector<bool>& cyclic) {
    // Runs after the whole file has been built, so a parent may stand below its children in the
    // file.
    std::vector<LoadedObject>& loaded = build.Loaded();
    for (size_t i = 0; i < loaded.size(); ++i) {
        LoadedObject& object = loaded[i];
        if (object.parentId == 0 || cyclic[i]) continue;
        const LoadedObject* parent = build.FindObject(object.parentId);
        if (parent == nullptr) continue;  // reported
        if (!object.parentPath.empty()) {
            std::string what;
            // A path below a plain object was already reported by ReadParent, so it gives null
            // here without a second message.
            SceneObject* below = parent->isInstance ? FindBelow(build, *parent, object.parentPath, what) : nullptr;
            if (below == nullptr) {
                if (parent->isInstance)
                    build.Fault(object.parentLine, &object, "parent", "no object '" + object.parentPath + "' below '" +
                                                                          parent->path + "': " + what);
                continue;
            }
            // An instance has no object of its own in the scene. All of its roots are attached, so
            // a group of three roots adds three children.
            const std::vector<SceneObject*> children = object.isInstance ? object.roots : std::vector<SceneObject*>{object.object};
            for (SceneObject* child : children)
                if (child != nullptr) child->GetTransform().SetParent(&below->GetTransform(), false);
            continue;
        }
        // The parent's entry exists but produced nothing, as when its prefab could not be loaded;
        // that fault is already recorded.
        if (parent->object == nullptr && parent->roots.empty()) continue;  // reported
        // Roots without a single object mean a group, where it would be unclear which root should
        // take the child.
        if (parent->object == nullptr) {
            build.Fault(object.parentLine, &object, "parent",
                        "instance '" + parent->path + "' is a group of " + std::to_string(parent->roots.size()) +
                            " roots; parent to one object");
            continue;
        }
        const std::vector<SceneObject*> children = object.isInstance ? object.roots : std::vector<SceneObject*>{object.object};
        for (SceneObject* child : children)
            if (child != nullptr) child->GetTransform().SetParent(&parent->object->GetTransform(), false);
    }
}

// --- pass 3: fields, once everything they may reference exists ------------

bool ReadFields(PendingComponent& pending) {
    // The scope is the build of the file in which the entry was written, which may differ from the
    // file that created the component. References in the entry are resolved against that scope.
    SceneBuild& build = *pending.scope;
    Component& component = *pending.component;
    const TypeInfoBase& type = component.Type();
    const LoadedObject& owner = pending.owner;
    // Success is judged by whether the count has grown, so the readers below need not pass each
    // failure up.
    const size_t faultsBefore = build.FaultCount();
    for (const JsonMember& member : pending.entry->members) {
        if (member.key == "type") continue;
        const std::string label = type.Name() + "." + member.key;
        // Tested before the type's own fields, so a field named "enabled" would never be reached
        // through this loop.
        if (member.key == "enabled") {
            bool enabled = true;
            std::string what;
            if (!type.IsBehaviour()) {
                build.Fault(member.value.line, &owner, label, type.Name() + " has no enabled flag");
            } else if (!ReadBool(member.value, enabled, what)) {
                build.Fault(member.value.line, &owner, label, what);
            } else {
                // The cast relies on the IsBehaviour test above.
                static_cast<Behaviour&>(component).SetEnabled(enabled);
            }
        } else if (const FieldInfo* field = type.FindField(member.key)) {
            // Called after each field that was set, not once per component, so an implementation
            // must cope with running while later fields still hold their old values.
            if (ReadField(build, owner, component, *field, label, member.value)) component.OnFieldsWritten();
        } else {
            build.Fault(member.value.line, &owner, label, "unknown field");
        }
    }
    return build.FaultCount() == faultsBefore;
}

}  // namespace

void ReadComponentList(SceneBuild& build, const LoadedObject& owner, const JsonValue& components, std::string_view key,
                       SceneObject& object) {
    if (components.kind != JsonKind::Array) {
        build.Fault(components.line, &owner, key, "expected a list of components, got " + DescribeJson(components));
        return;
    }
    // A bad entry is skipped and the rest are still added, with labels that keep the position in
    // the file.
    for (size_t i = 0; i < components.items.size(); ++i) {
        const JsonValue& entry = components.items[i];
        const std::string label = std::string(key) + "[" + std::to_string(i) + "]";
        if (entry.kind != JsonKind::Object) {
            build.Fault(entry.line, &owner, label, "expected a component {\"type\": ...}, got " + DescribeJson(entry));
            continue;
        }
        const JsonValue* type = entry.Find("type");
        if (type == nullptr || type->kind != JsonKind::String) {
            build.Fault(type != nullptr ? type->line : entry.line, &owner, label,
                        type == nullptr ? "missing component \"type\"" : "expected a type name, got " + DescribeJson(*type));
            continue;
        }
        const TypeInfoBase* info = build.GetGame().Types().Find(type->string);
        if (info == nullptr) {
            build.Fault(type->line, &owner, label, "unknown component type '" + type->string + "'");
            continue;
        }
        // The component exists from here on, so a reference to it can be resolved whatever the
        // order in the file. The queue keeps pointers to the component and to the JSON entry, and
        // both must live until ReadPendingFields has run. The false marks this as the entry that
        // creates the component.
        build.Context().Pending().push_back({&build, owner, &object.AddComponent(*info), &entry, false});
    }
}

void ReadSceneObjects(SceneBuild& build, const JsonValue& root) {
    if (root.kind != JsonKind::Object) {
        build.Fault(root.line, nullptr, "", "expected a scene {\"objects\": [...]}, got " + DescribeJson(root));
        return;
    }
    for (const JsonMember& member : root.members)
        if (member.key != "objects") build.Fault(member.value.line, nullptr, "", "unknown top-level key " + JsonEscape(member.key));
    const JsonValue* objects = root.Find("objects");
    if (objects == nullptr) {
        build.Fault(root.line, nullptr, "", "missing \"objects\"");
        return;
    }
    if (objects->kind != JsonKind::Array) {
        build.Fault(objects->line, nullptr, "objects", "expected a list of objects, got " + DescribeJson(*objects));
        return;
    }

    ReadHeaders(build, *objects);
    std::vector<LoadedObject>& loaded = build.Loaded();
    std::vector<bool> cyclic;
    // A chain past the depth limit is not built: the file fails, and building it would only cost time.
    if (!ComputePaths(build, loaded, cyclic)) return;

    std::unordered_set<const LoadedObject*> cycleReported;
    for (size_t i = 0; i < loaded.size(); ++i) {
        LoadedObject& object = loaded[i];
        const JsonValue& entry = *object.json;
        if (entry.kind != JsonKind::Object) {
            build.Fault(entry.line, nullptr, "objects[" + std::to_string(i) + "]",
                        "expected an object {\"id\": ...}, got " + DescribeJson(entry));
            continue;
        }
        for (const JsonMember& member : entry.members) {
            const bool known = object.isInstance ? IsInstanceKey(member.key) : IsObjectKey(member.key);
            if (!known) build.Fault(member.value.line, &object, member.key, UnknownKeyText(object, member.key));
        }
        ReadId(build, object);

        // One report per parent cycle, on its first member in the file.
        bool firstOfCycle = false;
        if (cyclic[i] && cycleReported.count(&object) == 0) {
            firstOfCycle = true;
            for (const LoadedObject* at = build.FindObject(object.parentId); at != nullptr && at != &object;
                 at = build.FindObject(at->parentId))
                cycleReported.insert(at);
        }
        ReadParent(build, object, cyclic[i], firstOfCycle);

        if (object.isInstance) {
            ReadInstance(build, object);
        } else {
            ReadPlainObject(build, object);
        }
    }
    ReadParents(build, cyclic);
}

void ReadPendingFields(LoadContext& context, std::vector<BuiltComponent>& built) {
    std::unordered_set<const Component*> faulty;
    std::vector<PendingComponent>& pending = context.Pending();
    // The queue order decides which value wins. A prefab's components are queued while its file is
    // built and the overrides after that, so an override is written over the prefab's own value.
    for (PendingComponent& entry : pending)
        if (!ReadFields(entry)) faulty.insert(entry.component);
    // A second loop, because a fault in an override comes later in the queue than the entry that
    // created the component. Each component is listed once, under its creating entry, and counts
    // as faulty if any of its entries was.
    for (const PendingComponent& entry : pending)
        if (!entry.isOverride)
            built.push_back({entry.component, entry.scope->File(), faulty.count(entry.component) == 0});
}

}  // namespace lumivar
