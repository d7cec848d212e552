#include "platform/content/object_reader.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/content/field_reader.h"
#include "platform/content/scene_build.h"
#include "platform/content/value_reader.h"
#include "platform/core/game.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {

constexpr std::string_view kObjectKeys[] = {"id",       "name",     "tag",      "active",  "template",
                                            "parent",   "position", "rotation", "scale",   "components"};
constexpr const char* kDefaultName = "Object";

bool IsObjectKey(std::string_view key) {
    for (std::string_view known : kObjectKeys)
        if (key == known) return true;
    return false;
}

bool IsPositiveId(const JsonValue& value) { return value.IsInteger() && value.integer > 0; }

// A component entry waiting for its fields until every object and component exists.
struct PendingComponent {
    const LoadedObject* owner;
    Component* component;
    const JsonValue* entry;
    bool clean;
};

// --- pass 1: names, ids and parents, so that messages can give paths -----

void ReadHeaders(SceneBuild& build, const JsonValue& objects, std::vector<LoadedObject>& loaded) {
    for (const JsonValue& entry : objects.items) {
        LoadedObject object;
        object.json = &entry;
        object.path = kDefaultName;
        if (entry.kind == JsonKind::Object) {
            if (const JsonValue* name = entry.Find("name"); name != nullptr && name->kind == JsonKind::String)
                object.path = name->string;
            if (const JsonValue* id = entry.Find("id"); id != nullptr && IsPositiveId(*id)) object.id = id->integer;
            if (const JsonValue* parent = entry.Find("parent"); parent != nullptr && IsPositiveId(*parent)) {
                object.parentId = parent->integer;
                object.parentLine = parent->line;
            }
        }
        loaded.push_back(std::move(object));
    }
    for (LoadedObject& object : loaded)
        if (object.id != 0) build.ById().emplace(object.id, &object);  // the first of a duplicate id wins
}

// True when following parents from `start` comes back to it.
bool InCycle(SceneBuild& build, const LoadedObject& start, size_t limit) {
    const LoadedObject* at = &start;
    for (size_t steps = 0; steps <= limit && at->parentId != 0; ++steps) {
        at = build.FindObject(at->parentId);
        if (at == nullptr) return false;
        if (at == &start) return true;
    }
    return false;
}

void ComputePaths(SceneBuild& build, std::vector<LoadedObject>& loaded, std::vector<bool>& cyclic) {
    cyclic.assign(loaded.size(), false);
    for (size_t i = 0; i < loaded.size(); ++i) cyclic[i] = InCycle(build, loaded[i], loaded.size());
    std::vector<std::string> names;
    for (const LoadedObject& object : loaded) names.push_back(object.path);
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (cyclic[i]) continue;  // a cycle has no root: the name alone
        std::string path = names[i];
        std::unordered_set<const LoadedObject*> seen{&loaded[i]};
        for (const LoadedObject* at = build.FindObject(loaded[i].parentId); at != nullptr && seen.insert(at).second;
             at = build.FindObject(at->parentId)) {
            path = names[static_cast<size_t>(at - loaded.data())] + "/" + path;
        }
        loaded[i].path = std::move(path);
    }
}

// --- pass 2: each object's own keys ---------------------------------------

void ReadId(SceneBuild& build, const LoadedObject& object) {
    const JsonValue& entry = *object.json;
    const JsonValue* id = entry.Find("id");
    if (id == nullptr) {
        build.Fault(entry.line, &object, "id", "missing required id");
    } else if (!IsPositiveId(*id)) {
        build.Fault(id->line, &object, "id", "expected a positive integer id, got " + DescribeJson(*id));
    } else if (const LoadedObject* first = build.FindObject(id->integer); first != &object) {
        build.Fault(id->line, &object, "id",
                    "duplicate id " + std::to_string(id->integer) + " (first on line " + std::to_string(first->json->line) + ")");
    }
}

void ReadParent(SceneBuild& build, const LoadedObject& object, bool cyclic, bool firstOfCycle) {
    const JsonValue* parent = object.json->Find("parent");
    if (parent == nullptr || parent->kind == JsonKind::Null || (parent->IsInteger() && parent->integer == 0)) return;
    if (!IsPositiveId(*parent)) {
        build.Fault(parent->line, &object, "parent", "expected the id of an object, got " + DescribeJson(*parent));
        return;
    }
    if (build.FindObject(parent->integer) == nullptr) {
        build.Fault(parent->line, &object, "parent", "no object has id " + std::to_string(parent->integer));
        return;
    }
    if (cyclic && firstOfCycle) {
        std::string chain = "'" + object.path + "'";
        for (const LoadedObject* at = build.FindObject(object.parentId); at != nullptr; at = build.FindObject(at->parentId)) {
            chain += " -> '" + at->path + "'";
            if (at == &object) break;
        }
        build.Fault(parent->line, &object, "parent", "parent cycle " + chain);
    }
}

void ReadTransform(SceneBuild& build, const LoadedObject& object, Transform& transform) {
    const JsonValue& entry = *object.json;
    std::string what;
    if (const JsonValue* position = entry.Find("position")) {
        Vec3 p(0.0f);
        if (ReadNumbers(*position, 2, 3, &p.x, what)) {
            transform.SetLocalPosition(p);
        } else {
            build.Fault(position->line, &object, "position", what);
        }
    }
    if (const JsonValue* rotation = entry.Find("rotation")) {
        Vec3 euler(0.0f);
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
        Vec3 s(1.0f);
        if (ReadNumbers(*scale, 2, 3, &s.x, what)) {
            transform.SetLocalScale(s);
        } else {
            build.Fault(scale->line, &object, "scale", what);
        }
    }
}

void ReadActivity(SceneBuild& build, const LoadedObject& object, SceneObject& sceneObject) {
    const JsonValue& entry = *object.json;
    std::string what;
    bool active = true;
    bool isTemplate = false;
    const JsonValue* activeValue = entry.Find("active");
    const JsonValue* templateValue = entry.Find("template");
    if (activeValue != nullptr && !ReadBool(*activeValue, active, what)) build.Fault(activeValue->line, &object, "active", what);
    if (templateValue != nullptr && !ReadBool(*templateValue, isTemplate, what))
        build.Fault(templateValue->line, &object, "template", what);
    if (isTemplate && activeValue != nullptr && active)
        build.Fault(activeValue->line, &object, "active", "a template is kept inactive");
    sceneObject.SetActive(active && !isTemplate);
}

void ReadComponents(SceneBuild& build, const LoadedObject& object, std::vector<PendingComponent>& pending) {
    const JsonValue* components = object.json->Find("components");
    if (components == nullptr) return;
    if (components->kind != JsonKind::Array) {
        build.Fault(components->line, &object, "components", "expected a list of components, got " + DescribeJson(*components));
        return;
    }
    for (size_t i = 0; i < components->items.size(); ++i) {
        const JsonValue& entry = components->items[i];
        const std::string label = "components[" + std::to_string(i) + "]";
        if (entry.kind != JsonKind::Object) {
            build.Fault(entry.line, &object, label, "expected a component {\"type\": ...}, got " + DescribeJson(entry));
            continue;
        }
        const JsonValue* type = entry.Find("type");
        if (type == nullptr || type->kind != JsonKind::String) {
            build.Fault(type != nullptr ? type->line : entry.line, &object, label,
                        type == nullptr ? "missing component \"type\"" : "expected a type name, got " + DescribeJson(*type));
            continue;
        }
        const TypeInfoBase* info = build.GetGame().Types().Find(type->string);
        if (info == nullptr) {
            build.Fault(type->line, &object, label, "unknown component type '" + type->string + "'");
            continue;
        }
        pending.push_back({&object, &object.object->AddComponent(*info), &entry, true});
    }
}

// --- pass 3: fields, once everything they may reference exists ------------

void ReadFields(SceneBuild& build, PendingComponent& pending) {
    Component& component = *pending.component;
    const TypeInfoBase& type = component.Type();
    const LoadedObject& owner = *pending.owner;
    for (const JsonMember& member : pending.entry->members) {
        if (member.key == "type") continue;
        const std::string label = type.Name() + "." + member.key;
        const size_t faultsBefore = build.FaultCount();
        if (member.key == "enabled") {
            bool enabled = true;
            std::string what;
            if (!type.IsBehaviour()) {
                build.Fault(member.value.line, &owner, label, type.Name() + " has no enabled flag");
            } else if (!ReadBool(member.value, enabled, what)) {
                build.Fault(member.value.line, &owner, label, what);
            } else {
                static_cast<Behaviour&>(component).SetEnabled(enabled);
            }
        } else if (const FieldInfo* field = type.FindField(member.key)) {
            ReadField(build, owner, component, *field, label, member.value);
        } else {
            build.Fault(member.value.line, &owner, label, "unknown field");
        }
        if (build.FaultCount() != faultsBefore) pending.clean = false;
    }
}

}  // namespace

void ReadObjects(SceneBuild& build, const JsonValue& objects, std::vector<BuiltComponent>& built) {
    Game& game = build.GetGame();
    std::vector<LoadedObject> loaded;
    loaded.reserve(objects.items.size());  // ById() points into it
    ReadHeaders(build, objects, loaded);
    std::vector<bool> cyclic;
    ComputePaths(build, loaded, cyclic);

    std::vector<PendingComponent> pending;
    std::unordered_set<const LoadedObject*> cycleReported;
    for (size_t i = 0; i < loaded.size(); ++i) {
        LoadedObject& object = loaded[i];
        const JsonValue& entry = *object.json;
        if (entry.kind != JsonKind::Object) {
            build.Fault(entry.line, nullptr, "objects[" + std::to_string(i) + "]",
                        "expected an object {\"id\": ...}, got " + DescribeJson(entry));
            continue;
        }
        for (const JsonMember& member : entry.members)
            if (!IsObjectKey(member.key)) build.Fault(member.value.line, &object, member.key, "unknown key");
        ReadId(build, object);

        std::string name = kDefaultName;
        std::string tag = "Untagged";
        std::string what;
        if (const JsonValue* value = entry.Find("name"); value != nullptr && !ReadString(*value, name, what))
            build.Fault(value->line, &object, "name", what);
        if (const JsonValue* value = entry.Find("tag"); value != nullptr && !ReadString(*value, tag, what))
            build.Fault(value->line, &object, "tag", what);

        // One report per parent cycle, on its first member in the file.
        bool firstOfCycle = false;
        if (cyclic[i] && cycleReported.count(&object) == 0) {
            firstOfCycle = true;
            for (const LoadedObject* at = build.FindObject(object.parentId); at != nullptr && at != &object;
                 at = build.FindObject(at->parentId))
                cycleReported.insert(at);
        }
        ReadParent(build, object, cyclic[i], firstOfCycle);

        SceneObject& sceneObject = game.CreateObject(name);
        sceneObject.SetTag(tag);
        object.object = &sceneObject;
        ReadActivity(build, object, sceneObject);
        ReadTransform(build, object, sceneObject.GetTransform());
        ReadComponents(build, object, pending);
    }

    // Parents in file order, so children keep the file's order under them.
    for (size_t i = 0; i < loaded.size(); ++i) {
        LoadedObject& object = loaded[i];
        if (object.object == nullptr || object.parentId == 0 || cyclic[i]) continue;
        const LoadedObject* parent = build.FindObject(object.parentId);
        if (parent != nullptr && parent->object != nullptr)
            object.object->GetTransform().SetParent(&parent->object->GetTransform(), false);
    }

    for (PendingComponent& component : pending) {
        ReadFields(build, component);
        built.push_back({component.component, component.clean});
    }
}

}  // namespace lumivar
