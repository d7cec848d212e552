/*
 * Resolves a clip's curves to objects, components and field addresses once, then writes sampled
 * values through those bindings. Bind has to run before Apply, which walks only what Bind stored.
 * The bindings point into the clip's own curve array, so the clip must stay alive and unchanged
 * while they are in use. Apply goes through the object and component handles again on each call
 * before it touches anything behind them. Events are not bound: CheckClipEvents compares them with
 * the operations of the root object's components, and FireClipEvent sends them by name.
 */
#include "platform/animation/clip_binding.h"

#include "platform/core/game.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {

// Gives a fault its prefix, such as "clips/fox.json:12: clip 'Run': curve 'position.x' at path
// 'Body': ", and the caller appends what is wrong.
std::string CurveLabel(const AnimationClip& clip, const ClipCurve& curve) {
    std::string label = clip.file + ":" + std::to_string(curve.line) + ": clip '" + clip.name + "': curve '" +
                        curve.property + "'";
    if (!curve.path.empty()) label += " at path '" + curve.path + "'";
    return label + ": ";
}

// Zero means the kind has no channels; BindComponent then accepts it only if it is a float or a
// bool.
int ChannelCount(FieldKind kind) {
    switch (kind) {
        case FieldKind::Vec2: return 2;
        case FieldKind::Vec3: return 3;
        case FieldKind::Color: return 4;
        default: return 0;
    }
}

// Finds the component and field a Field or Enabled curve writes; "" on
// success, else what is wrong.
std::string BindComponent(const ClipCurve& curve, SceneObject& target, CurveBinding& out) {
    const TypeInfoBase* type = target.GetGame().Types().Find(curve.componentType);
    if (type == nullptr) return "no component type '" + curve.componentType + "' is registered";
    Component* component = target.FindComponent(*type);
    if (component == nullptr) return "object '" + target.Path() + "' has no " + curve.componentType;
    // Kept as a handle rather than a pointer, so that Apply can tell when the component is gone.
    out.component = component->SelfRef();

    if (curve.target == CurveTarget::Enabled) {
        // Apply casts the component to Behaviour without a check of its own, so a component that
        // is not one has to be refused here.
        if (!component->Type().IsBehaviour()) return curve.componentType + " has no enabled flag";
        return "";
    }
    const FieldInfo* field = component->Type().FindField(curve.field);
    if (field == nullptr) return curve.componentType + " has no field '" + curve.field + "'";
    const int channels = ChannelCount(field->kind);
    const bool scalar = field->kind == FieldKind::Float || field->kind == FieldKind::Bool;
    if (!scalar && channels == 0) {
        return "field '" + curve.field + "' of " + curve.componentType + " is a " + FieldKindName(field->kind) +
               "; curves animate float, bool, vector and colour fields";
    }
    if (scalar && curve.axis >= 0) return "field '" + curve.field + "' is a " + FieldKindName(field->kind) + " and has no channels";
    if (channels > 0 && curve.axis < 0) {
        return "field '" + curve.field + "' is a " + FieldKindName(field->kind) +
               (field->kind == FieldKind::Color ? "; name a channel (.r, .g, .b, .a)" : "; name a channel (.x, .y, .z)");
    }
    // Channel letters are already indices here: 'a' is 3, which fits the 4 channels of a Color but
    // not the 3 of a Vec3. Apply indexes the field with this number, so a larger one would write
    // outside it.
    if (channels > 0 && curve.axis >= channels)
        return "field '" + curve.field + "' is a " + FieldKindName(field->kind) + " and has no such channel";
    // A raw address inside the component, valid only as long as the component lives; Apply must
    // get the component from its handle before using it.
    out.field = field->address(*component);
    out.fieldKind = field->kind;
    return "";
}

// The widening goes one way: an int event suits a float operation, but a float event does not suit
// an int one.
bool Compatible(ArgKind takes, ArgKind gives) { return takes == gives || (takes == ArgKind::Float && gives == ArgKind::Int); }

std::string TakesText(ArgKind kind) {
    if (kind == ArgKind::None) return "no argument";
    return std::string(kind == ArgKind::Int ? "an " : "a ") + ArgKindName(kind);
}

}  // namespace

// Starts from an empty list, so binding again replaces the earlier result. The bound flag is set
// even if every curve fails, so it says that binding was tried, not that each target was found.
void ClipBinding::Bind(const AnimationClip& clip, SceneObject& root, std::vector<std::string>* faults) {
    bound_ = true;
    curves_.clear();
    curves_.reserve(clip.curves.size());
    for (const ClipCurve& curve : clip.curves) {
        // An empty path means the animated object itself.
        Transform* transform = curve.path.empty() ? &root.GetTransform() : root.GetTransform().Find(curve.path);
        if (transform == nullptr) {
            if (faults != nullptr) faults->push_back(CurveLabel(clip, curve) + "no object at this path below object '" + root.Path() + "'");
            continue;
        }
        CurveBinding binding;
        binding.curve = &curve;
        binding.object = transform->Object().SelfRef();
        if (curve.target == CurveTarget::Field || curve.target == CurveTarget::Enabled) {
            const std::string fault = BindComponent(curve, transform->Object(), binding);
            if (!fault.empty()) {
                if (faults != nullptr) faults->push_back(CurveLabel(clip, curve) + fault);
                continue;
            }
        }
        curves_.push_back(std::move(binding));
    }
}

// Curves are written in clip order, so where two write the same value the later one wins.
void ClipBinding::Apply(float time) const {
    for (const CurveBinding& binding : curves_) {
        const ClipCurve& curve = *binding.curve;
        SceneObject* object = binding.object.Get();
        if (object == nullptr) continue;
        Transform& transform = object->GetTransform();
        switch (curve.target) {
            case CurveTarget::Position: {
                // Reads the whole vector and replaces one axis, so axes without a curve keep their
                // value and separate x and y curves add up to one position.
                Vec3 position = transform.LocalPosition();
                position[curve.axis] = curve.Evaluate(time);
                transform.SetLocalPosition(position);
                break;
            }
            case CurveTarget::Scale: {
                Vec3 scale = transform.LocalScale();
                scale[curve.axis] = curve.Evaluate(time);
                transform.SetLocalScale(scale);
                break;
            }
            case CurveTarget::Rotation: {
                const Quat& rotation = transform.LocalRotation();
                const float angle = curve.Evaluate(time);
                // With x and y at zero the rotation is a turn about z alone, so the new angle can
                // replace it whole. Otherwise the other two angles have to be recovered from the
                // quaternion first.
                if (curve.axis == 2 && rotation.x == 0.0f && rotation.y == 0.0f) {
                    transform.SetLocalRotation(QuatFromZDegrees(angle));  // the flat 2D case, no round trip
                } else {
                    Vec3 euler = EulerDegrees(rotation);
                    euler[curve.axis] = angle;
                    transform.SetLocalRotation(QuatFromEulerDegrees(euler));
                }
                break;
            }
            case CurveTarget::Active: {
                const bool active = curve.EvaluateStep(time) > 0.5f;
                // SetActive is called only on a change, not on each frame in which the curve holds
                // its value.
                if (object->ActiveSelf() != active) object->SetActive(active);
                break;
            }
            case CurveTarget::Enabled: {
                Component* component = binding.component.Get();
                if (component == nullptr) break;
                Behaviour& behaviour = static_cast<Behaviour&>(*component);
                const bool enabled = curve.EvaluateStep(time) > 0.5f;
                if (behaviour.Enabled() != enabled) behaviour.SetEnabled(enabled);
                break;
            }
            case CurveTarget::Field: {
                Component* component = binding.component.Get();
                if (component == nullptr) break;
                if (binding.fieldKind == FieldKind::Bool) {
                    *static_cast<bool*>(binding.field) = curve.EvaluateStep(time) > 0.5f;
                } else if (binding.fieldKind == FieldKind::Float) {
                    *static_cast<float*>(binding.field) = curve.Evaluate(time);
                } else {
                    // Vector and colour fields are written as consecutive floats; BindComponent
                    // has checked that the axis lies within them.
                    static_cast<float*>(binding.field)[curve.axis] = curve.Evaluate(time);
                }
                // The value was written straight into memory, so this call is how the component
                // learns of it.
                component->OnFieldsWritten();
                break;
            }
        }
    }
}

// One component with a fitting operation is enough for an event to pass, even if another has the
// same operation with a different argument. The mismatch is kept only to give a more exact message
// when none fits.
void CheckClipEvents(const AnimationClip& clip, const SceneObject& root, std::vector<std::string>& errors) {
    for (const ClipEvent& event : clip.events) {
        const ArgKind gives = KindOf(event.arg);
        const OperationInfo* mismatch = nullptr;
        bool served = false;
        for (const auto& component : root.Components()) {
            if (component->IsDestroyed()) continue;
            const OperationInfo* op = component->Type().FindOperation(event.operation);
            if (op == nullptr) continue;
            if (Compatible(op->arg, gives)) served = true;
            else mismatch = op;
        }
        if (served) continue;
        const std::string where = clip.file + ":" + std::to_string(event.line) + ": clip '" + clip.name +
                                  "': event '" + event.operation + "': ";
        if (mismatch != nullptr) {
            errors.push_back(where + "operation '" + event.operation + "' of object '" + root.Path() + "' takes " +
                             TakesText(mismatch->arg) + ", the event gives " + TakesText(gives));
        } else {
            errors.push_back(where + "no behaviour of object '" + root.Path() + "' has this operation");
        }
    }
}

void FireClipEvent(Game& game, SceneObject& root, const ClipEvent& event) {
    game.SendOperation(root, event.operation, event.arg);
    // An int goes out a second time as a float, 3 as 3.0f, to reach the float operations that
    // CheckClipEvents accepts for it.
    if (const int* whole = std::get_if<int>(&event.arg))
        game.SendOperation(root, event.operation, OperationArg(static_cast<float>(*whole)));
}

}  // namespace lumivar
