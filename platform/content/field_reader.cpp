#include "platform/content/field_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/binding_reader.h"
#include "platform/content/reference_reader.h"
#include "platform/content/scene_build.h"
#include "platform/content/value_reader.h"
#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/types.h"

namespace lumivar {

namespace {

std::string ItemLabel(std::string_view label, size_t index) {
    return std::string(label) + "[" + std::to_string(index) + "]";
}

// A value that a reader turns into T, or a "what is wrong".
template <typename T>
using ValueReader = bool (*)(const JsonValue&, T&, std::string&);

bool ReadVec3(const JsonValue& value, Vec3& out, std::string& what) {
    // The numbers are written through a pointer to x, so x, y and z must lie next to each other in
    // Vec3. The local copy keeps `out` unchanged when the value is bad.
    Vec3 v(0.0f);  // [x, y] leaves z at 0
    if (!ReadNumbers(value, 2, 3, &v.x, what)) return false;
    out = v;
    return true;
}

bool ReadVec2(const JsonValue& value, Vec2& out, std::string& what) {
    // Needs no local copy: ReadPlain passes a temporary and drops it on failure, so the field
    // itself is not touched.
    return ReadNumbers(value, 2, 2, &out.x, what);
}

bool ReadColor(const JsonValue& value, Vec4& out, std::string& what) {
    // Alpha is replaced only by a fourth number: [1, 0, 0] gives (1, 0, 0, 1), while [1, 0, 0,
    // 0.5] gives an alpha of 0.5.
    Vec4 c(0.0f, 0.0f, 0.0f, 1.0f);  // [r, g, b] is opaque
    if (!ReadNumbers(value, 3, 4, &c.x, what)) return false;
    out = c;
    return true;
}

template <typename T>
bool ReadPlain(SceneBuild& build, const LoadedObject& owner, std::string_view label, const JsonValue& value,
               void* address, ValueReader<T> read) {
    std::string what;
    // T must be exactly the type stored at `address`, because the cast below is unchecked.
    // ReadField keeps the two in step through the field's kind.
    T parsed{};
    if (!read(value, parsed, what)) {
        build.Fault(value.line, &owner, label, what);
        return false;
    }
    *static_cast<T*>(address) = std::move(parsed);
    return true;
}

template <typename T>
bool ReadList(SceneBuild& build, const LoadedObject& owner, std::string_view label, const JsonValue& value,
              void* address, ValueReader<T> read, const char* listName) {
    if (value.kind != JsonKind::Array) {
        build.Fault(value.line, &owner, label, "expected " + WithArticle(listName) + ", got " + DescribeJson(value));
        return false;
    }
    // Sized up front so that each entry is parsed in place; an empty array gives an empty list. T
    // cannot be bool, since std::vector<bool> has no elements that a bool& can bind to.
    std::vector<T> items(value.items.size());
    bool ok = true;
    // Goes on after a bad entry, so one load reports all of them, each under its own label such as
    // "Path.points[2]". A single bad entry is enough to keep the old list.
    for (size_t i = 0; i < value.items.size(); ++i) {
        std::string what;
        if (!read(value.items[i], items[i], what)) {
            build.Fault(value.items[i].line, &owner, ItemLabel(label, i), what);
            ok = false;
        }
    }
    if (ok) *static_cast<std::vector<T>*>(address) = std::move(items);
    return ok;
}

bool ReadEnum(SceneBuild& build, const LoadedObject& owner, std::string_view label, const JsonValue& value,
              const FieldInfo& field, void* address) {
    // An enum field is stored as an int that indexes enumNames. With names Off, Slow, Fast, both
    // "Fast" and 2 store 2. Names must match exactly, and if one is listed twice the first index
    // is taken.
    const std::vector<std::string>& names = field.enumNames;
    if (value.kind == JsonKind::String) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == value.string) {
                *static_cast<int*>(address) = static_cast<int>(i);
                return true;
            }
        }
        std::string known;
        for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
        build.Fault(value.line, &owner, label, "unknown name " + JsonEscape(value.string) + " (one of " + known + ")");
        return false;
    }
    if (value.IsInteger()) {
        // Compared as a 64-bit number before the narrowing, so 4294967296 is rejected instead of
        // wrapping round to 0.
        if (value.integer >= 0 && value.integer < static_cast<int64_t>(names.size())) {
            *static_cast<int*>(address) = static_cast<int>(value.integer);
            return true;
        }
        build.Fault(value.line, &owner, label,
                    std::to_string(value.integer) + " is not a value (0 to " + std::to_string(names.size() - 1) + ")");
        return false;
    }
    build.Fault(value.line, &owner, label, "expected a name or an int, got " + DescribeJson(value));
    return false;
}

bool ReadChoice(SceneBuild& build, const LoadedObject& owner, std::string_view label, const JsonValue& value,
                const FieldInfo& field, void* address) {
    std::string what, parsed;
    if (!ReadString(value, parsed, what)) {
        build.Fault(value.line, &owner, label, what);
        return false;
    }
    if (std::find(field.choices.begin(), field.choices.end(), parsed) == field.choices.end()) {
        std::string known;
        for (const std::string& name : field.choices) known += (known.empty() ? "" : ", ") + name;
        build.Fault(value.line, &owner, label, "unknown name " + JsonEscape(parsed) + " (one of " + known + ")");
        return false;
    }
    *static_cast<std::string*>(address) = std::move(parsed);
    return true;
}

bool ReadObjectRefList(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                       const JsonValue& value, void* address) {
    if (value.kind != JsonKind::Array) {
        build.Fault(value.line, &owner, label, "expected a list of object references, got " + DescribeJson(value));
        return false;
    }
    std::vector<Ref<SceneObject>> refs(value.items.size());
    bool ok = true;
    // The call stands to the left of `&& ok`, so later entries are still read, and their faults
    // recorded, after one has failed.
    for (size_t i = 0; i < value.items.size(); ++i)
        ok = ReadObjectReference(build, owner, ItemLabel(label, i), value.items[i], refs[i]) && ok;
    if (ok) *static_cast<std::vector<Ref<SceneObject>>*>(address) = std::move(refs);
    return ok;
}

bool ReadComponentRefList(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                          const JsonValue& value, const FieldInfo& field, Component& component) {
    if (value.kind != JsonKind::Array) {
        build.Fault(value.line, &owner, label, "expected a list of component references, got " + DescribeJson(value));
        return false;
    }
    // Resolve first: the field changes only when every entry is good.
    std::vector<HandleBase> handles(value.items.size());
    bool ok = true;
    for (size_t i = 0; i < value.items.size(); ++i)
        ok = ReadComponentReference(build, owner, ItemLabel(label, i), value.items[i], field.refType, handles[i]) && ok;
    if (!ok) return false;
    // The element type is known only to the field, so the list is reached through its own
    // functions. It must be resized first, because handleAt needs the slot to exist; old entries
    // beyond the new size go away.
    field.resizeList(component, handles.size());
    for (size_t i = 0; i < handles.size(); ++i) field.handleAt(component, i) = handles[i];
    return true;
}

}  // namespace

bool ReadField(SceneBuild& build, const LoadedObject& owner, Component& component, const FieldInfo& field,
               std::string_view label, const JsonValue& value) {
    void* address = field.address(component);
    switch (field.kind) {
        case FieldKind::Bool: return ReadPlain<bool>(build, owner, label, value, address, ReadBool);
        case FieldKind::Int: return ReadPlain<int>(build, owner, label, value, address, ReadInt);
        case FieldKind::Float: return ReadPlain<float>(build, owner, label, value, address, ReadFloat);
        case FieldKind::String:
            if (!field.choices.empty()) return ReadChoice(build, owner, label, value, field, address);
            return ReadPlain<std::string>(build, owner, label, value, address, ReadString);
        case FieldKind::Enum: return ReadEnum(build, owner, label, value, field, address);
        case FieldKind::Vec2: return ReadPlain<Vec2>(build, owner, label, value, address, ReadVec2);
        case FieldKind::Vec3: return ReadPlain<Vec3>(build, owner, label, value, address, ReadVec3);
        case FieldKind::Color: return ReadPlain<Vec4>(build, owner, label, value, address, ReadColor);
        case FieldKind::ObjectRef:
            return ReadObjectReference(build, owner, label, value, *static_cast<HandleBase*>(address));
        case FieldKind::ComponentRef:
            return ReadComponentReference(build, owner, label, value, field.refType, *static_cast<HandleBase*>(address));
        case FieldKind::ObjectRefList: return ReadObjectRefList(build, owner, label, value, address);
        case FieldKind::ComponentRefList: return ReadComponentRefList(build, owner, label, value, field, component);
        case FieldKind::FloatList: return ReadList<float>(build, owner, label, value, address, ReadFloat, "list of floats");
        case FieldKind::IntList: return ReadList<int>(build, owner, label, value, address, ReadInt, "list of ints");
        case FieldKind::StringList:
            return ReadList<std::string>(build, owner, label, value, address, ReadString, "list of strings");
        case FieldKind::Vec3List: return ReadList<Vec3>(build, owner, label, value, address, ReadVec3, "list of vector3");
        case FieldKind::Bindings:
            return ReadBindings(build, owner, component.Type(), field, label, value,
                                *static_cast<std::vector<OperationBinding>*>(address));
        case FieldKind::Custom: {
            std::string what;
            if (field.parse(component, value, what)) return true;
            build.Fault(value.line, &owner, label, what.empty() ? "bad value" : what);
            return false;
        }
    }
    build.Fault(value.line, &owner, label, "field kind the loader does not know");
    return false;
}

}  // namespace lumivar
