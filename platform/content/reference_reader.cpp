#include "platform/content/reference_reader.h"

#include <charconv>

#include "platform/content/scene_build.h"
#include "platform/core/game.h"

namespace lumivar {

namespace {

constexpr const char* kReferenceShape = "expected a reference \"@id\" or \"@id:Type\", got ";

// Which components a component reference field may hold. Component and
// Behaviour are engine bases that are not registered as types of their own.
struct ComponentFilter {
    std::type_index type;
    const TypeInfoBase* info;  // null for Component and Behaviour
    std::string name;

    bool Accepts(const TypeInfoBase& candidate) const {
        if (type == std::type_index(typeid(Component))) return true;
        if (type == std::type_index(typeid(Behaviour))) return candidate.IsBehaviour();
        return candidate.IsA(type);
    }
};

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

// The referenced object's entry, or null with the fault recorded.
const LoadedObject* Target(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                           const JsonValue& value, ReferenceText& reference) {
    if (value.kind != JsonKind::String || !ParseReferenceText(value.string, reference)) {
        build.Fault(value.line, &owner, label, kReferenceShape + DescribeJson(value));
        return nullptr;
    }
    const LoadedObject* target = build.FindObject(reference.id);
    if (target == nullptr)
        build.Fault(value.line, &owner, label,
                    JsonEscape(value.string) + ": no object has id " + std::to_string(reference.id));
    return target;
}

}  // namespace

bool ParseReferenceText(std::string_view text, ReferenceText& out) {
    if (text.size() < 2 || text[0] != '@') return false;
    const size_t colon = text.find(':');
    const std::string_view digits = text.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1);
    if (digits.empty() || digits[0] < '1' || digits[0] > '9') return false;
    int64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    out.id = id;
    out.typeName.clear();
    if (colon != std::string_view::npos) {
        out.typeName = std::string(text.substr(colon + 1));
        if (out.typeName.empty()) return false;
    }
    return true;
}

bool ReadObjectReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                         const JsonValue& value, HandleBase& out) {
    if (value.kind == JsonKind::Null) {
        out.Reset();
        return true;
    }
    ReferenceText reference;
    const LoadedObject* target = Target(build, owner, label, value, reference);
    if (target == nullptr) return false;
    if (!reference.typeName.empty() && reference.typeName != "Transform") {
        build.Fault(value.line, &owner, label,
                    JsonEscape(value.string) + ": an object reference is \"@id\" or \"@id:Transform\"");
        return false;
    }
    out = target->object->SelfRef();
    return true;
}

bool ReadComponentReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                            const JsonValue& value, std::type_index fieldType, HandleBase& out) {
    if (value.kind == JsonKind::Null) {
        out.Reset();
        return true;
    }
    ComponentFilter field{fieldType, nullptr, {}};
    if (!MakeFilter(build.GetGame(), fieldType, field)) {
        build.Fault(value.line, &owner, label, "the field's component type is not registered");
        return false;
    }
    ReferenceText reference;
    const LoadedObject* target = Target(build, owner, label, value, reference);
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
        const bool related = field.Accepts(*named) || (field.info != nullptr && field.info->IsA(named->Type()));
        if (!related) {
            build.Fault(value.line, &owner, label,
                        JsonEscape(value.string) + ": " + WithArticle(named->Name()) + " is not " + WithArticle(field.name));
            return false;
        }
        wanted = named->Name();
    }
    for (const auto& component : target->object->Components()) {
        const TypeInfoBase& type = component->Type();
        if (field.Accepts(type) && (named == nullptr || type.IsA(named->Type()))) {
            out = component->SelfRef();
            return true;
        }
    }
    build.Fault(value.line, &owner, label,
                JsonEscape(value.string) + ": object '" + target->path + "' has no " + wanted);
    return false;
}

}  // namespace lumivar
