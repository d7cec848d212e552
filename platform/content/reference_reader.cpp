/*
 * Turns the "@id" strings of content files into handles on objects and components of the load in
 * progress. Both readers go through Target, which parses the text, looks up the id in the file's
 * own scope and walks the path with FindBelow; the component reader then searches the object it
 * got. A JSON null resets the handle and counts as success, while a reader that returns false
 * leaves the handle as it was. The entries must already be in the SceneBuild and their objects
 * created, since nothing here waits for a later one.
 */
#include "platform/content/reference_reader.h"

#include <charconv>

#include "platform/content/scene_build.h"
#include "platform/core/game.h"

namespace lumivar {

namespace {

constexpr const char* kReferenceShape = "expected a reference \"@id\", \"@id:Type\" or \"@id/path:Type\", got ";

// Which components a component reference field may hold. Component and
// Behaviour are engine bases that are not registered as types of their own.
struct ComponentFilter {
    std::type_index type;
    const TypeInfoBase* info;  // null for Component and Behaviour
    std::string name;

    // Component takes everything and Behaviour goes by the type's own flag; these two come first
    // because IsA would be asked about bases that are not registered.
    bool Accepts(const TypeInfoBase& candidate) const {
        if (type == std::type_index(typeid(Component))) return true;
        if (type == std::type_index(typeid(Behaviour))) return candidate.IsBehaviour();
        return candidate.IsA(type);
    }
};

// A null `info` is a failure only for types other than the two engine bases, which is why they are
// tested first.
bool MakeFilter(const Game& game, std::type_index type, ComponentFilter& out) {
    out.type = type;
    out.info = game.Types().Find(type);
    if (type == std::type_index(typeid(Component))) {
        out.name = "Component";
    } else if (type == std::type_index(typeid(Behaviour))) {
        out.name = "Behaviour";
    } else if (out.info != nullptr) {
        out.name = out.info->Name();
    } else {
        return false;
    }
    return true;
}

// The referenced object, or null with the fault recorded; `targetPath`
// names it in messages.
SceneObject* Target(SceneBuild& build, const LoadedObject& owner, std::string_view label, const JsonValue& value,
                    ReferenceText& reference, std::string& targetPath) {
    if (value.kind != JsonKind::String || !ParseReferenceText(value.string, reference)) {
        build.Fault(value.line, &owner, label, kReferenceShape + DescribeJson(value));
        return nullptr;
    }
    // The lookup stays within `build`, so "@3" written in a prefab means that prefab's entry 3,
    // even if the scene has a 3 of its own.
    const LoadedObject* entry = build.FindObject(reference.id);
    if (entry == nullptr) {
        build.Fault(value.line, &owner, label,
                    JsonEscape(value.string) + ": no object has id " + std::to_string(reference.id));
        return nullptr;
    }
    std::string what;
    SceneObject* target = FindBelow(build, *entry, reference.path, what);
    if (target == nullptr) {
        // An empty `what` means the entry's prefab failed to build and has its own fault, so no
        // second one is added; the reader still returns false.
        if (!what.empty()) build.Fault(value.line, &owner, label, JsonEscape(value.string) + ": " + what);
        return nullptr;
    }
    targetPath = reference.path.empty() ? entry->path : entry->path + "/" + reference.path;
    return target;
}

SceneObject* ChildNamed(const Transform& parent, std::string_view name) {
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i).Object().Name() == name) return &parent.Child(i).Object();
    return nullptr;
}

// Empty when no origin was recorded, so the message around it reads on without a gap.
std::string WrittenAt(const SceneBuild& build, const SceneObject& object) {
    const ObjectOrigin* origin = build.Context().Origin(object);
    return origin == nullptr ? "" : " (" + origin->Place() + ")";
}

}  // namespace

// For "@12/Hand/Torch:Light" the digits end at index 3 and leave "/Hand/Torch:Light"; its last ':'
// is at 11, so the path is the 10 characters "Hand/Torch" and the type is "Light".
bool ParseReferenceText(std::string_view text, ReferenceText& out) {
    if (text.size() < 2 || text[0] != '@') return false;
    size_t end = 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const std::string_view digits = text.substr(1, end - 1);
    // Leading zeros are refused, so an id has one spelling; "@0" fails too, as 0 stands for "no
    // parent" in LoadedObject.
    if (digits.empty() || digits[0] == '0') return false;
    int64_t id = 0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // A number too large for int64_t ends here as an error instead of wrapping to another id.
    if (error != std::errc() || last != digits.data() + digits.size()) return false;

    std::string_view rest = text.substr(end);
    // Filled before the rest is checked: after a false return `out` may hold half a reference and
    // must not be used.
    out.id = id;
    out.path.clear();
    out.typeName.clear();
    if (!rest.empty() && rest[0] == '/') {
        // Names may hold anything but '/'; the type follows the last ':'.
        const size_t colon = rest.rfind(':');
        // A name with ':' in it needs a type after it, because "@5/A:B" reads as path "A" and type
        // "B".
        out.path = std::string(rest.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1));
        if (out.path.empty()) return false;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
    }
    if (rest.empty()) return true;
    // Refuses "@12x", a bare "@12:" and a '/' after the last ':', as in "@12:A/B".
    if (rest[0] != ':' || rest.size() < 2 || rest.find('/') != std::string_view::npos) return false;
    out.typeName = std::string(rest.substr(1));
    return true;
}

// Null with an empty `what` is a separate result from null with a text: it says the instance has
// no roots at all, and callers rely on the difference.
SceneObject* FindBelow(const SceneBuild& build, const LoadedObject& entry, std::string_view path, std::string& what) {
    what.clear();
    SceneObject* at = entry.object;
    std::string reached = entry.path;
    size_t start = 0;
    if (at == nullptr) {
        if (entry.roots.empty()) return nullptr;  // its prefab failed, and said so
        // A group: the first name picks one of its roots.
        std::string roots;
        for (const SceneObject* root : entry.roots) roots += (roots.empty() ? "'" : ", '") + root->Name() + "'";
        // Without a '/' the npos length makes `first` the whole path, and `start` below is set to
        // the path's end so the child walk is skipped.
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (SceneObject* root : entry.roots)
            if (root->Name() == first) at = root;
        if (at == nullptr) {
            what = path.empty() ? "instance '" + entry.path + "' is a group of " + std::to_string(entry.roots.size()) +
                                      " roots (" + roots + "); name one after the id, as in \"@id/" +
                                      entry.roots.front()->Name() + "\""
                                : "instance '" + entry.path + "' has no root '" + std::string(first) + "' (its roots: " +
                                      roots + ", from " + entry.prefabFile + ")";
            return nullptr;
        }
        reached.append("/").append(first);
        start = slash == std::string_view::npos ? path.size() : slash + 1;
    }
    // For "Hand/Torch" the first turn takes "Hand" and moves `start` to 5, the second takes
    // "Torch" and moves it to 10, the path's size, which ends the loop. An empty path on a single
    // object returns that object.
    while (start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        SceneObject* child = ChildNamed(at->GetTransform(), name);
        if (child == nullptr) {
            // `at` and `reached` still stand at the parent here, so the message names the last
            // object that was found and where it was written.
            what = "'" + reached + "'" + WrittenAt(build, *at) + " has no child '" + std::string(name) + "'";
            return nullptr;
        }
        at = child;
        reached.append("/").append(name);
        start = slash == std::string_view::npos ? path.size() : slash + 1;
    }
    return at;
}

bool ReadObjectReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                         const JsonValue& value, HandleBase& out, std::string* targetPath) {
    if (value.kind == JsonKind::Null) {
        out.Reset();
        return true;
    }
    ReferenceText reference;
    std::string path;
    SceneObject* target = Target(build, owner, label, value, reference, path);
    if (target == nullptr) return false;
    // Other type names are refused even if the object has such a component, because the handle is
    // to the object itself.
    if (!reference.typeName.empty() && reference.typeName != "Transform") {
        build.Fault(value.line, &owner, label,
                    JsonEscape(value.string) + ": an object reference is \"@id\" or \"@id:Transform\"");
        return false;
    }
    out = target->SelfRef();
    // Written only for a resolved target; after a null value or a fault the caller's string keeps
    // its old content.
    if (targetPath != nullptr) *targetPath = path;
    return true;
}

bool ReadComponentReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                            const JsonValue& value, std::type_index fieldType, HandleBase& out) {
    if (value.kind == JsonKind::Null) {
        out.Reset();
        return true;
    }
    ComponentFilter field{fieldType, nullptr, {}};
    // Checked before the reference is parsed, so a field whose type is not registered is reported
    // as such whatever the value says.
    if (!MakeFilter(build.GetGame(), fieldType, field)) {
        build.Fault(value.line, &owner, label, "the field's component type is not registered");
        return false;
    }
    ReferenceText reference;
    std::string targetPath;
    SceneObject* target = Target(build, owner, label, value, reference, targetPath);
    if (target == nullptr) return false;

    // "@id:Type" narrows the search to that type; it must fit the field.
    const TypeInfoBase* named = nullptr;
    std::string wanted = field.name;
    if (!reference.typeName.empty()) {
        named = build.GetGame().Types().Find(reference.typeName);
        if (named == nullptr) {
            build.Fault(value.line, &owner, label,
                        JsonEscape(value.string) + ": unknown component type '" + reference.typeName + "'");
            return false;
        }
        // The named type may be narrower than the field's or wider. If B derives from A, a field
        // of type A takes "@4:B" by the first test, and a field of type B takes "@4:A" by the
        // second. For Component and Behaviour `info` is null and the first test alone decides.
        const bool related = field.Accepts(*named) || (field.info != nullptr && field.info->IsA(named->Type()));
        if (!related) {
            build.Fault(value.line, &owner, label,
                        JsonEscape(value.string) + ": " + WithArticle(named->Name()) + " is not " + WithArticle(field.name));
            return false;
        }
        wanted = named->Name();
    }
    for (const auto& component : target->Components()) {
        const TypeInfoBase& type = component->Type();
        // Both tests are needed: with a wider name such as "@4:A" on a field of type B, a plain A
        // on the object is passed over until a B turns up. The first match in component order
        // wins.
        if (field.Accepts(type) && (named == nullptr || type.IsA(named->Type()))) {
            out = component->SelfRef();
            return true;
        }
    }
    build.Fault(value.line, &owner, label,
                JsonEscape(value.string) + ": object '" + targetPath + "' has no " + wanted);
    return false;
}

}  // namespace lumivar
