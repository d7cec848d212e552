#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace lumivar {

// What a curve writes on the object it reaches by its path.
enum class CurveTarget : uint8_t {
    Position,  // local position, one axis
    Rotation,  // local Euler angle in degrees, one axis (z is the 2D turn)
    Scale,     // local scale, one axis
    Active,    // the object's own active flag (stepped)
    Field,     // a float or bool field, or one channel of a vector or colour field, of a component
    Enabled,   // a behaviour's enabled flag (stepped)
};

struct CurveKey {
    float time = 0.0f;   // seconds into the clip
    float value = 0.0f;  // bools are 0 and 1
};

// One animated property. Keys are in time order; two keys may share a time
// (a jump: the later one holds from then on).
struct ClipCurve {
    std::string path;           // "" the animated object itself, else "Child/Sub" below it
    std::string property;       // as written: "position.x", "SpriteRenderer.color.a", ...
    CurveTarget target = CurveTarget::Position;
    int axis = 0;               // Position/Rotation/Scale: 0 x, 1 y, 2 z; Field: channel, -1 for the whole field
    std::string componentType;  // Field, Enabled: the registered type name
    std::string field;          // Field: the field's name
    std::vector<CurveKey> keys;
    int line = 0;               // of the curve in its file

    // Linear between keys, holding the first and last key's value outside them.
    float Evaluate(float time) const;
    // The value of the last key at or before `time` (the first key before it): bools, active flags.
    float EvaluateStep(float time) const;
};

// A call placed in a clip: `operation` on every behaviour of the animated
// object that has it, enabled or not, with no argument or one int, float,
// bool, string or vector.
struct ClipEvent {
    float time = 0.0f;
    std::string operation;
    OperationArg arg;
    int line = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;            // seconds, at least kMinClipLength
    bool loop = false;
    std::vector<ClipEvent> events;  // in time order; equal times keep the file's order
    std::vector<ClipCurve> curves;
    std::string file;               // the file it was read from, for messages
    int line = 0;

    // A shorter clip could make one long frame loop it without end.
    static constexpr double kMinClipLength = 0.001;
};

using ClipHandle = std::shared_ptr<const AnimationClip>;

}  // namespace lumivar
