/*
 * Turns parsed JSON into animation clips and reports faults with their file and line.
 * ParseClipFile accepts two layouts and hands each clip object to ParseClip, which reads the name
 * and length before the events and curves, because their times are checked against the length.
 * After most faults the parsers carry on, so one run can report several; the failure still travels
 * up as false, and the output may then be partly filled. ParseCurveProperty works on the property
 * string alone and fills in the target that clip binding later resolves against real objects.
 */
#include "platform/animation/clip_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/json_rules.h"
#include "platform/core/vector_arg.h"

namespace lumivar {

// Gives a null handle when no clip has the name, which ParseClipFile relies on to detect
// duplicates.
ClipHandle ClipFile::Find(std::string_view name) const {
    for (const ClipHandle& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

// Splits the property at its first two dots. "Light.intensity" gives component type Light, field
// intensity and axis -1; "SpriteRenderer.color.a" gives field color and axis 3. Whether the type
// and field exist is not known here and is left to binding. On failure the curve may already hold
// some of the parts.
bool ParseCurveProperty(std::string_view property, ClipCurve& curve, std::string& error) {
    auto axisOf = [](std::string_view letter) {
        if (letter == "x") return 0;
        if (letter == "y") return 1;
        if (letter == "z") return 2;
        return -1;
    };
    const size_t dot = property.find('.');
    const std::string_view head = property.substr(0, dot);
    // Without a dot the rest must be set empty by hand: npos + 1 wraps to 0, and substr(0) would
    // return the whole property again.
    const std::string_view rest = dot == std::string_view::npos ? std::string_view() : property.substr(dot + 1);

    // Only the bare word counts. "active.x" falls through and is refused below, since its head
    // does not start with a capital.
    if (head == "active" && dot == std::string_view::npos) {
        curve.target = CurveTarget::Active;
        return true;
    }
    if (head == "position" || head == "rotation" || head == "scale") {
        // A bare "position" leaves the rest empty and "position.x.y" leaves "x.y"; neither is an
        // axis letter, so both are refused.
        const int axis = axisOf(rest);
        if (axis < 0) {
            error = "property '" + std::string(property) + "': '" + std::string(head) + "' takes .x, .y or .z";
            return false;
        }
        curve.target = head == "position" ? CurveTarget::Position
                       : head == "rotation" ? CurveTarget::Rotation
                                            : CurveTarget::Scale;
        curve.axis = axis;
        return true;
    }

    // "Type.field" or "Type.field.channel"; component types start upper case.
    const bool typeName = !head.empty() && head.front() >= 'A' && head.front() <= 'Z';
    const size_t secondDot = rest.find('.');
    const std::string_view field = rest.substr(0, secondDot);
    const std::string_view channel = secondDot == std::string_view::npos ? std::string_view() : rest.substr(secondDot + 1);
    // The last test catches a trailing dot: "Light.color." has a second dot but no channel after
    // it, while "Light.color" is a complete property.
    if (!typeName || field.empty() || (secondDot != std::string_view::npos && channel.empty())) {
        error = "property '" + std::string(property) +
                "' is none of position.x/y/z, rotation.x/y/z, scale.x/y/z, active, Component.field or "
                "Component.field.channel";
        return false;
    }
    curve.componentType = std::string(head);
    // The word is taken before any field lookup, so "Light.enabled" always means the behaviour's
    // flag and not a field of that name.
    if (field == "enabled" && secondDot == std::string_view::npos) {
        curve.target = CurveTarget::Enabled;
        return true;
    }
    curve.target = CurveTarget::Field;
    curve.field = std::string(field);
    // -1 stands for no channel named. Binding requires that for float and bool fields and refuses
    // it for vectors and colours.
    curve.axis = -1;
    if (secondDot != std::string_view::npos) {
        static constexpr std::string_view kChannels[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (channel == kChannels[i]) curve.axis = i;
        // Both letter sets share indices, r and x being 0, g and y 1, b and z 2. Only the index is
        // kept, and binding checks it against the field's channel count.
        if (curve.axis < 0) curve.axis = axisOf(channel);
        if (curve.axis < 0) {
            error = "property '" + std::string(property) + "': channel '" + std::string(channel) +
                    "' is none of r, g, b, a, x, y, z";
            return false;
        }
    }
    return true;
}

namespace {

bool ParseEventArg(const JsonRules& rules, const JsonValue& arg, OperationArg& out) {
    switch (arg.kind) {
        // An explicit null is the same as giving the event no argument.
        case JsonKind::Null: out = std::monostate{}; return true;
        case JsonKind::Bool: out = arg.boolean; return true;
        case JsonKind::String: out = arg.string; return true;
        case JsonKind::Number:
            // Whole numbers that fit stay ints, so 5 is sent as an int. One outside the int range,
            // such as 3000000000, is tried as a float instead, and only a number too large for
            // that too is refused.
            if (arg.IsInteger() && arg.integer >= std::numeric_limits<int>::min() &&
                arg.integer <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(arg.integer);
            } else if (std::isfinite(arg.number) && std::fabs(arg.number) <= std::numeric_limits<float>::max()) {
                out = static_cast<float>(arg.number);
            } else {
                rules.Fault(arg.line, "'arg' " + FormatJsonNumber(arg.number) + " does not fit an int or a float");
                return false;
            }
            return true;
        case JsonKind::Array: {
            Vec3 vector;
            if (!ReadVectorArg(arg, vector)) {
                rules.Fault(arg.line, "'arg' as a vector must be three numbers [x, y, z]");
                return false;
            }
            out = vector;
            return true;
        }
        default:
            rules.Fault(arg.line, std::string("'arg' must be a number, bool, string or [x, y, z], found ") +
                                      JsonKindName(arg.kind));
            return false;
    }
}

bool ParseEvent(const JsonRules& rules, const JsonValue& value, float length, ClipEvent& out) {
    if (!rules.Object(value, "an event", {"time", "call", "arg"})) return false;
    double time = 0.0;
    bool ok = rules.Number(value, "time", true, 0.0, length, time);
    // The call stands before "&& ok" so that it runs even after an earlier fault; the other way
    // round, short-circuiting would hide the later faults.
    ok = rules.NonEmptyString(value, "call", true, out.operation) && ok;
    if (const JsonValue* arg = value.Find("arg")) ok = ParseEventArg(rules, *arg, out.arg) && ok;
    out.time = static_cast<float>(time);
    out.line = value.line;
    return ok;
}

// A faulty key is reported and left out while the rest are still checked, so the list can hold
// some keys when the result is false.
bool ParseKeys(const JsonRules& rules, const JsonValue& keys, float length, ClipCurve& out) {
    if (keys.items.empty()) {
        rules.Fault(keys.line, "'keys' is empty; a curve needs at least one [time, value] key");
        return false;
    }
    bool ok = true;
    for (const JsonValue& key : keys.items) {
        const bool pair = key.kind == JsonKind::Array && key.items.size() == 2 &&
                          key.items[0].kind == JsonKind::Number &&
                          (key.items[1].kind == JsonKind::Number || key.items[1].kind == JsonKind::Bool);
        // Tested before the range check below, because a NaN time compares false with both limits
        // and would pass it.
        if (!pair || !std::isfinite(key.items[0].number) ||
            (key.items[1].kind == JsonKind::Number && !std::isfinite(key.items[1].number))) {
            rules.Fault(key.line, "a key must be [time, value] with a number time and a number or bool value");
            ok = false;
            continue;
        }
        const double time = key.items[0].number;
        if (time < 0.0 || time > length) {
            rules.Fault(key.line, "key time " + FormatJsonNumber(time) + " is outside the clip (0 to " +
                                      FormatJsonNumber(length) + ")");
            ok = false;
            continue;
        }
        // Compares with the last accepted key, not the last one written. For times 0, 0.5, 0.2,
        // 0.6 only 0.2 is refused, as 0.6 is measured against 0.5.
        if (!out.keys.empty() && time < out.keys.back().time) {
            rules.Fault(key.line, "key time " + FormatJsonNumber(time) + " comes before the key ahead of it");
            ok = false;
            continue;
        }
        const JsonValue& v = key.items[1];
        // Bools become 1 or 0, so on and off curves share the float key list; Apply turns them
        // back by testing for more than 0.5.
        out.keys.push_back({static_cast<float>(time),
                            v.kind == JsonKind::Bool ? (v.boolean ? 1.0f : 0.0f) : static_cast<float>(v.number)});
    }
    return ok;
}

bool ParseCurve(const JsonRules& rules, const JsonValue& value, float length, ClipCurve& out) {
    if (!rules.Object(value, "a curve", {"path", "property", "keys"})) return false;
    bool ok = true;
    out.line = value.line;
    // The path is optional; left out, it stays empty and the curve acts on the animated object
    // itself.
    if (const JsonValue* path = value.Find("path")) {
        if (path->kind != JsonKind::String) {
            rules.Fault(path->line, "'path' must be a string");
            ok = false;
        } else {
            out.path = path->string;
            // Refuses "/Body", "Body/" and "Body//Arm", each of which would contain an empty name.
            const bool badSlash = !out.path.empty() && (out.path.front() == '/' || out.path.back() == '/' ||
                                                        out.path.find("//") != std::string::npos);
            if (badSlash) {
                rules.Fault(path->line, "'path' '" + out.path + "' must be names separated by single '/'");
                ok = false;
            }
        }
    }
    if (rules.NonEmptyString(value, "property", true, out.property)) {
        std::string error;
        if (!ParseCurveProperty(out.property, out, error)) {
            // The lookup can be dereferenced because NonEmptyString has just read this member
            // successfully.
            rules.Fault(value.Find("property")->line, error);
            ok = false;
        }
    } else {
        ok = false;
    }
    if (const JsonValue* keys = rules.Member(value, "keys", JsonKind::Array, true))
        ok = ParseKeys(rules, *keys, length, out) && ok;
    else
        ok = false;
    return ok;
}

}  // namespace

bool ParseClip(const JsonValue& value, const std::string& file, AnimationClip& out, std::vector<std::string>& errors) {
    JsonRules rules{file, errors, ""};
    if (!rules.Object(value, "a clip", {"clip", "length", "loop", "events", "curves"})) return false;
    out.file = file;
    out.line = value.line;
    bool ok = rules.NonEmptyString(value, "clip", true, out.name);
    // Set only once the name is known, so that the faults reported from here on name their clip.
    if (ok) rules.context = "clip '" + out.name + "': ";

    double length = 1.0;
    // Stops at once, unlike the other faults: without a length, event and key times have nothing
    // to be checked against. The lower limit matters too, since the playhead divides by the
    // length.
    if (!rules.Number(value, "length", true, AnimationClip::kMinClipLength, 1e6, length)) return false;
    out.length = static_cast<float>(length);
    if (const JsonValue* loop = value.Find("loop")) {
        if (loop->kind == JsonKind::Bool) {
            out.loop = loop->boolean;
        } else {
            rules.Fault(loop->line, "'loop' must be true or false");
            ok = false;
        }
    }

    // An optional member comes back null both when it is absent and when it is not an array. The
    // second lookup in the else branch tells these apart, so only a wrong kind fails the clip;
    // curves are handled the same way.
    if (const JsonValue* events = rules.Member(value, "events", JsonKind::Array, false)) {
        for (const JsonValue& item : events->items) {
            ClipEvent event;
            if (ParseEvent(rules, item, out.length, event)) out.events.push_back(std::move(event));
            else ok = false;
        }
        // The playhead walks events by index and stops at the first one still ahead, so they must
        // be in time order. The stable sort keeps events with equal times in file order, and so
        // fires them in that order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    } else if (value.Find("events") != nullptr) {
        ok = false;
    }

    if (const JsonValue* curves = rules.Member(value, "curves", JsonKind::Array, false)) {
        for (const JsonValue& item : curves->items) {
            ClipCurve curve;
            if (ParseCurve(rules, item, out.length, curve)) out.curves.push_back(std::move(curve));
            else ok = false;
        }
    } else if (value.Find("curves") != nullptr) {
        ok = false;
    }
    return ok;
}

bool ParseClipFile(const JsonValue& root, const std::string& file, ClipFile& out, std::vector<std::string>& errors) {
    JsonRules rules{file, errors, ""};
    out.file = file;
    // The presence of "clips" alone picks the layout. Anything else, even a root that is no
    // object, goes to ParseClip, which reports what is wrong with it.
    if (root.kind == JsonKind::Object && root.Find("clips") != nullptr) {
        if (!rules.Object(root, "a clip file with a list", {"clips"})) return false;
        const JsonValue* list = rules.Member(root, "clips", JsonKind::Array, true);
        if (list == nullptr) return false;
        if (list->items.empty()) {
            rules.Fault(list->line, "'clips' is empty");
            return false;
        }
        bool ok = true;
        for (const JsonValue& item : list->items) {
            auto clip = std::make_shared<AnimationClip>();
            if (!ParseClip(item, file, *clip, errors)) {
                ok = false;
                continue;
            }
            // The first clip of a name is kept and the later one dropped with a fault. Clips that
            // failed to parse were not added, so they do not count as duplicates.
            if (out.Find(clip->name) != nullptr) {
                rules.Fault(item.line, "clip '" + clip->name + "' is written twice in this file");
                ok = false;
                continue;
            }
            out.clips.push_back(std::move(clip));
        }
        return ok;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (!ParseClip(root, file, *clip, errors)) return false;
    out.clips.push_back(std::move(clip));
    return true;
}

}  // namespace lumivar
