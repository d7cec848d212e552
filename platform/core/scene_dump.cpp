/*
 * Turns the live scene into JSON text by walking objects, their components and their reflected
 * fields, all appended to one string. DumpSceneTree writes the header and starts WriteObject at
 * each root; WriteObject recurses into children but keeps the output a flat array, so the path
 * tells where an object sits. WriteComponent asks the type record for its fields, and WriteField
 * uses the field's kind to read the untyped address. Separators are written by hand, so each level
 * tracks whether it has written an item yet.
 */
#include "platform/core/scene_dump.h"

#include <charconv>
#include <cmath>

#include "platform/core/binding.h"
#include "platform/core/game.h"
#include "platform/core/json.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {

// Appends JSON values to one string; the dump is written once, not per frame.
class DumpWriter {
public:
    // Keeps a reference, so the string must outlive the writer. Two writers may fill different
    // strings, as WriteComponent does.
    explicit DumpWriter(std::string& out) : out_(out) {}

    void Number(double value) { out_ += FormatJsonNumber(value); }
    // The shortest digits that read back as the same float (1.165, not 1.1649997234344482).
    void Number(float value) {
        // Ample room: the shortest form of a float needs well under 32 characters, even one such
        // as -1.1754944e-38.
        char digits[32];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        // JSON has no NaN or infinity, and to_chars would spell them out as bare words, so they
        // become null.
        if (!std::isfinite(value) || error != std::errc()) {
            out_ += "null";
        } else {
            out_.append(digits, end);
        }
    }
    void Number(int value) { out_ += std::to_string(value); }
    // No quotes are added here, so JsonEscape has to supply them along with the escapes.
    void Text(std::string_view text) { out_ += JsonEscape(text); }
    void Bool(bool value) { out_ += value ? "true" : "false"; }
    void Raw(std::string_view text) { out_ += text; }
    void Key(std::string_view key) {
        Text(key);
        out_ += ": ";
    }
    // Reads count floats in a row from the first one. Callers pass the address of x, which relies
    // on the vector's members lying next to each other.
    void Floats(const float* values, int count) {
        out_ += '[';
        for (int i = 0; i < count; ++i) {
            if (i > 0) out_ += ", ";
            Number(values[i]);
        }
        out_ += ']';
    }
    void Vector(const Vec3& v) { Floats(&v.x, 3); }

    // "Path" for an object, "Path:Type" for a component, null when empty.
    void Reference(const HandleBase& handle, bool component) {
        // The target comes back untyped, so the component flag alone picks the cast. It must match
        // what the handle refers to: false for Ref<SceneObject>, true for a reference to a
        // component.
        void* target = handle.RawTarget();
        if (target == nullptr) {
            out_ += "null";
        } else if (!component) {
            Text(static_cast<SceneObject*>(target)->Path());
        } else {
            const Component& c = *static_cast<Component*>(target);
            // A RigidBody on Body under Player gives "Player/Body:RigidBody".
            Text(c.Object().Path() + ":" + c.Type().Name());
        }
    }

    template <typename T, typename Each>
    void List(const std::vector<T>& items, Each&& each) {
        out_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_ += ", ";
            each(items[i]);
        }
        out_ += ']';
    }

    void Arg(const OperationArg& arg) {
        // KindOf reads the variant's own index, so each std::get asks for the alternative that is
        // held and cannot throw.
        switch (KindOf(arg)) {
            case ArgKind::None: Raw("null"); break;
            case ArgKind::Int: Number(std::get<int>(arg)); break;
            case ArgKind::Float: Number(std::get<float>(arg)); break;
            case ArgKind::Bool: Bool(std::get<bool>(arg)); break;
            case ArgKind::String: Text(std::get<std::string>(arg)); break;
            case ArgKind::Vec3: Vector(std::get<Vec3>(arg)); break;
        }
    }

private:
    std::string& out_;
};

// Writes the field's value; false for a field with a shape of its own.
bool WriteField(DumpWriter& w, const FieldInfo& field, Component& component) {
    // The address has lost its type. The casts below hold because registration derives kind from
    // the same member that address returns. Handles are read as HandleBase, which must therefore
    // sit at the start of Ref<T>.
    const void* at = field.address(component);
    switch (field.kind) {
        case FieldKind::Bool: w.Bool(*static_cast<const bool*>(at)); return true;
        case FieldKind::Int: w.Number(*static_cast<const int*>(at)); return true;
        case FieldKind::Float: w.Number(*static_cast<const float*>(at)); return true;
        case FieldKind::String: w.Text(*static_cast<const std::string*>(at)); return true;
        case FieldKind::Enum: {
            // Enum fields are registered only if they are the size of an int. With three names,
            // value 2 writes the third name, while 3 or -1 has none and is written as a number.
            const int value = *static_cast<const int*>(at);
            if (value >= 0 && static_cast<size_t>(value) < field.enumNames.size()) {
                w.Text(field.enumNames[static_cast<size_t>(value)]);
            } else {
                w.Number(value);
            }
            return true;
        }
        case FieldKind::Vec2: w.Floats(&static_cast<const Vec2*>(at)->x, 2); return true;
        case FieldKind::Vec3: w.Vector(*static_cast<const Vec3*>(at)); return true;
        case FieldKind::Color: w.Floats(&static_cast<const Color*>(at)->x, 4); return true;
        case FieldKind::ObjectRef: w.Reference(*static_cast<const HandleBase*>(at), false); return true;
        case FieldKind::ComponentRef: w.Reference(*static_cast<const HandleBase*>(at), true); return true;
        case FieldKind::ObjectRefList:
            w.List(*static_cast<const std::vector<Ref<SceneObject>>*>(at),
                   [&](const Ref<SceneObject>& r) { w.Reference(r, false); });
            return true;
        case FieldKind::ComponentRefList: {
            w.Raw("[");
            // The element type is unknown here, so the vector cannot be cast as in the other
            // lists; size and elements come through the field's callbacks.
            for (size_t i = 0, n = field.listSize(component); i < n; ++i) {
                if (i > 0) w.Raw(", ");
                w.Reference(field.handleAt(component, i), true);
            }
            w.Raw("]");
            return true;
        }
        case FieldKind::FloatList:
            w.List(*static_cast<const std::vector<float>*>(at), [&](float v) { w.Number(v); });
            return true;
        case FieldKind::IntList:
            w.List(*static_cast<const std::vector<int>*>(at), [&](int v) { w.Number(v); });
            return true;
        case FieldKind::StringList:
            w.List(*static_cast<const std::vector<std::string>*>(at), [&](const std::string& v) { w.Text(v); });
            return true;
        case FieldKind::Vec3List:
            w.List(*static_cast<const std::vector<Vec3>*>(at), [&](const Vec3& v) { w.Vector(v); });
            return true;
        case FieldKind::Bindings:
            w.List(*static_cast<const std::vector<OperationBinding>*>(at), [&](const OperationBinding& b) {
                w.Raw("{");
                w.Key("target");
                w.Reference(b.target, false);
                w.Raw(", ");
                w.Key("call");
                w.Text(b.operation);
                w.Raw(", ");
                w.Key("arg");
                w.Arg(b.arg);
                w.Raw("}");
            });
            return true;
        // Returns before writing anything, so the caller can drop the field whole.
        case FieldKind::Custom: return false;
    }
    return false;
}

void WriteComponent(DumpWriter& w, Component& component) {
    w.Raw("{");
    w.Key("type");
    w.Text(component.Type().Name());
    if (component.Type().IsBehaviour()) {
        w.Raw(", ");
        w.Key("enabled");
        // The cast is sound because IsBehaviour is set at registration from whether the type
        // derives from Behaviour.
        w.Bool(static_cast<const Behaviour&>(component).Enabled());
    }
    w.Raw(", ");
    w.Key("fields");
    w.Raw("{");
    bool first = true;
    std::string value;
    component.Type().ForEachField([&](const FieldInfo& field) {
        // The value goes to a scratch string first, since WriteField may refuse only after being
        // asked. A refused field then leaves neither key nor comma: for fields a, custom, b the
        // output holds a and b with one comma between them.
        value.clear();
        DumpWriter fieldWriter(value);
        if (!WriteField(fieldWriter, field, component)) return;
        if (!first) w.Raw(", ");
        first = false;
        w.Key(field.name);
        w.Raw(value);
    });
    w.Raw("}}");
}

// Writes the object, then its subtree depth first. The same first flag is passed through the whole
// walk, because parents and children are neighbours in one array and the comma belongs between any
// two of them.
void WriteObject(DumpWriter& w, SceneObject& object, bool& first) {
    if (!first) w.Raw(",\n");
    first = false;
    const Transform& transform = object.GetTransform();
    w.Raw("{");
    w.Key("path");
    w.Text(object.Path());
    w.Raw(", ");
    w.Key("tag");
    w.Text(object.Tag());
    w.Raw(", ");
    w.Key("active");
    w.Bool(object.ActiveSelf());
    w.Raw(", ");
    w.Key("activeInHierarchy");
    w.Bool(object.ActiveInHierarchy());
    w.Raw(", ");
    w.Key("position");
    w.Vector(transform.Position());
    w.Raw(", ");
    w.Key("scale");
    w.Vector(transform.LossyScale());
    w.Raw(", ");
    w.Key("components");
    w.Raw("[");
    bool firstComponent = true;
    for (const auto& component : object.Components()) {
        // Skipped before the comma is written, so a destroyed component leaves no gap in the list.
        if (component->IsDestroyed()) continue;
        if (!firstComponent) w.Raw(", ");
        firstComponent = false;
        WriteComponent(w, *component);
    }
    w.Raw("]}");
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        SceneObject& child = transform.Child(i).Object();
        // A destroyed child is passed over together with everything below it.
        if (!child.IsDestroyed()) WriteObject(w, child, first);
    }
}

}  // namespace

std::string DumpSceneTree(Game& game) {
    std::string out;
    DumpWriter w(out);
    const Time& time = game.GetTime();
    w.Raw("{");
    w.Key("t");
    // Rounding to six decimals drops noise: 2.0000004 becomes 2000000.4 microseconds, then
    // 2000000, and is written as 2.
    w.Number(std::round(time.RealTime() * 1e6) / 1e6);  // whole microseconds, as the trace
    w.Raw(", ");
    w.Key("frame");
    w.Raw(std::to_string(time.FrameCount()));
    w.Raw(", ");
    w.Key("scene");
    w.Number(game.ActiveSceneIndex());
    w.Raw(", ");
    w.Key("objects");
    w.Raw("[\n");
    bool first = true;
    for (const auto& object : game.Objects())
        if (!object->IsDestroyed() && object->GetTransform().Parent() == nullptr) WriteObject(w, *object, first);
    w.Raw("\n]}\n");
    return out;
}

}  // namespace lumivar
