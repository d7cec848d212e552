#include "app/recording.h"

#include <array>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/json.h"
#include "platform/core/quoted.h"

namespace lumivar {

namespace {

using EventKind = InputSystem::EventKind;

// Used in both directions, by InputName for writing and by ParseInput for reading, so the two
// cannot drift apart. Renaming an entry makes existing recordings with the old name unreadable.
constexpr std::array<std::pair<EventKind, const char*>, 8> kInputNames{{
    {EventKind::KeyDown, "key_down"},
    {EventKind::KeyUp, "key_up"},
    {EventKind::UnnamedDown, "unnamed_down"},
    {EventKind::UnnamedUp, "unnamed_up"},
    {EventKind::PointerDown, "pointer_down"},
    {EventKind::PointerUp, "pointer_up"},
    {EventKind::PointerMove, "pointer_move"},
    {EventKind::ReleaseAll, "release_all"},
}};

const char* InputName(EventKind kind) {
    for (const auto& [k, name] : kInputNames)
        if (k == kind) return name;
    // A kind absent from the table is written as "?", which ParseInput refuses as an unknown
    // input.
    return "?";
}

// These kinds carry "at" and "aimed" besides the code, in the same grouping as the pointer cases
// of ParseInput.
bool IsPointerEvent(EventKind kind) {
    return kind == EventKind::PointerDown || kind == EventKind::PointerUp || kind == EventKind::PointerMove;
}

// The script lines a recording keeps: those that act on the scene rather than on keys.
bool IsRecordedAction(ScriptActionKind kind) { return kind != ScriptActionKind::Key && kind != ScriptActionKind::Hold; }

std::string Number(double value) { return FormatJsonNumber(value); }

// The floats widen to double without loss, so narrowing them again in LineReader::Point restores
// the same values.
std::string Pair(Vec2 v) {
    std::string pair = "[";
    pair += Number(v.x);
    pair += ", ";
    pair += Number(v.y);
    pair += ']';
    return pair;
}

// Reads one line's fields; the first problem ends the parse.
class LineReader {
public:
    // Keeps references to both arguments, so a reader must not outlive the JSON value it was made
    // from; ParseRecording makes a new one for each line.
    LineReader(const JsonValue& object, std::string& problem) : object_(object), problem_(problem) {}

    // An absent optional key returns null quietly, but a key of the wrong kind is a problem even
    // when optional. ParseRecording relies on this to probe for marker keys: null with an empty
    // problem means "try the next one".
    const JsonValue* Get(std::string_view key, JsonKind kind, bool required = true) {
        const JsonValue* value = object_.Find(key);
        if (value == nullptr) {
            if (required) Fail(Quoted(key) + " is missing");
            return nullptr;
        }
        if (value->kind != kind) {
            Fail(Quoted(key) + " is not a " + JsonKindName(kind));
            return nullptr;
        }
        return value;
    }

    // Both bounds are inclusive, and out is written only on success.
    bool Integer(std::string_view key, long long low, long long high, long long& out) {
        const JsonValue* value = Get(key, JsonKind::Number);
        if (value == nullptr) return false;
        if (!value->IsInteger() || value->integer < low || value->integer > high)
            return Fail(Quoted(key) + " is not an integer from " + std::to_string(low) + " to " + std::to_string(high));
        out = value->integer;
        return true;
    }

    bool Finite(std::string_view key, double low, double high, double& out) {
        const JsonValue* value = Get(key, JsonKind::Number);
        if (value == nullptr) return false;
        // The isfinite test is needed beside the bounds because a NaN compares false with both and
        // would pass.
        if (!std::isfinite(value->number) || value->number < low || value->number > high)
            return Fail(Quoted(key) + " is out of range");
        out = value->number;
        return true;
    }

    // The limit applies to the magnitude of each component, so negative coordinates are accepted.
    // A failure at the second item leaves the first already stored: [3, "x"] sets x to 3 and
    // returns false, so out must not be used then.
    bool Point(std::string_view key, double limit, Vec2& out) {
        const JsonValue* value = Get(key, JsonKind::Array);
        if (value == nullptr) return false;
        if (value->items.size() != 2) return Fail(Quoted(key) + " is not a pair of numbers");
        for (size_t i = 0; i < 2; ++i) {
            const JsonValue& item = value->items[i];
            if (item.kind != JsonKind::Number || !std::isfinite(item.number) || std::fabs(item.number) > limit)
                return Fail(Quoted(key) + " is not a pair of numbers within " + Number(limit));
            out[static_cast<int>(i)] = static_cast<float>(item.number);
        }
        return true;
    }

    // Keeps the earliest message, as later ones may just follow from it. The constant false lets
    // callers write "return Fail(...)".
    bool Fail(const std::string& problem) {
        if (problem_.empty()) problem_ = problem;
        return false;
    }

private:
    const JsonValue& object_;
    std::string& problem_;
};

// A seed that fits in a signed 64-bit integer is a number; a larger one a
// string of digits, since JSON readers keep integers to that range.
bool ParseSeed(const JsonValue& header, LineReader& reader, uint64_t& out) {
    const JsonValue* seed = header.Find("seed");
    if (seed != nullptr && seed->kind == JsonKind::String) {
        const std::string& digits = seed->string;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return reader.Fail("\"seed\" is not an integer from 0 to 18446744073709551615");
        return true;
    }
    long long number = 0;
    if (!reader.Integer("seed", 0, std::numeric_limits<long long>::max(), number)) return false;
    out = static_cast<uint64_t>(number);
    return true;
}

// Fills event from the fields its kind calls for. It may be partly filled when false is returned,
// and the caller then drops it.
bool ParseInput(LineReader& reader, const JsonValue& kindValue, InputSystem::Event& event) {
    const auto* known = [&]() -> const std::pair<EventKind, const char*>* {
        for (const auto& entry : kInputNames)
            if (kindValue.string == entry.second) return &entry;
        return nullptr;
    }();
    if (known == nullptr) return reader.Fail("unknown input '" + kindValue.string + "'");
    // Resets the fields a kind does not read, so a key event has a zero position and is not aimed.
    event = {known->first, 0, Vec2(0.0f), false};
    long long code = 0;
    switch (event.kind) {
    case EventKind::KeyDown:
    case EventKind::KeyUp:
        // The upper bound is the last valid key index, kKeyCount - 1, so a code from a file cannot
        // run past the keys.
        if (!reader.Integer("code", 0, static_cast<long long>(kKeyCount) - 1, code)) return false;
        break;
    case EventKind::UnnamedDown:
    case EventKind::UnnamedUp:
        if (!reader.Integer("code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), code))
            return false;
        break;
    case EventKind::PointerDown:
    case EventKind::PointerUp:
    case EventKind::PointerMove: {
        if (!reader.Integer("code", std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), code))
            return false;
        const JsonValue* aimed = reader.Get("aimed", JsonKind::Bool);
        if (aimed == nullptr || !reader.Point("at", 1e7, event.position)) return false;
        event.aimed = aimed->boolean;
        break;
    }
    // Has no code in the file, matching RecordingInputLine; the event keeps code 0.
    case EventKind::ReleaseAll: break;
    }
    event.code = code;
    return true;
}

bool ParseAction(LineReader& reader, const JsonValue& kindValue, ScriptAction& action) {
    std::optional<ScriptActionKind> kind;
    // Key and Hold are left out because a recording holds keys as input lines, the same split
    // IsRecordedAction makes for writing.
    for (ScriptActionKind k : {ScriptActionKind::Click, ScriptActionKind::Down, ScriptActionKind::Up,
                               ScriptActionKind::Tap, ScriptActionKind::Select, ScriptActionKind::Slide})
        if (kindValue.string == ScriptActionName(k)) kind = k;
    if (!kind) return reader.Fail("unknown action '" + kindValue.string + "'");
    action.kind = *kind;
    long long line = 0;
    const JsonValue* name = nullptr;
    // The fields are read in turn and the first failure short-circuits the rest, so name is
    // non-null once this condition has been passed.
    if (!reader.Finite("time", 0.0, 1e12, action.time) || !reader.Integer("line", 0, 1 << 30, line) ||
        (name = reader.Get("name", JsonKind::String)) == nullptr)
        return false;
    action.line = static_cast<int>(line);
    action.name = name->string;
    // Only Select has an index and only Slide has a value; the other kinds keep the defaults from
    // ScriptAction.
    if (action.kind == ScriptActionKind::Select) {
        long long index = 0;
        if (!reader.Integer("index", 0, std::numeric_limits<int>::max(), index)) return false;
        action.index = static_cast<int>(index);
    } else if (action.kind == ScriptActionKind::Slide) {
        double value = 0.0;
        if (!reader.Finite("value", -1e30, 1e30, value)) return false;
        action.value = static_cast<float>(value);
    }
    return true;
}

}  // namespace

bool ParseRecording(std::string_view text, const std::string& file, Recording& out, std::string& error) {
    Recording recording;
    std::string problem;
    int lineNumber = 0;
    double lastActionTime = 0.0;
    size_t start = 0;
    while (start < text.size() && problem.empty()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        JsonValue value;
        JsonError jsonError;
        if (!ParseJson(line, value, jsonError)) {
            problem = "not a JSON line (column " + std::to_string(jsonError.column) + ": " + jsonError.message + ")";
            break;
        }
        if (value.kind != JsonKind::Object) {
            problem = "not a JSON object";
            break;
        }
        LineReader reader(value, problem);
        if (lineNumber == 1) {
            long long version = 0, scene = 0;
            if (value.Find("recording") == nullptr) {
                problem = "not a lumivar recording (no \"recording\" header)";
            } else if (reader.Integer("recording", 1, 1 << 30, version) && version != kRecordingVersion) {
                problem = "recording version " + std::to_string(version) + " is not " +
                          std::to_string(kRecordingVersion);
            } else if (problem.empty() && ParseSeed(value, reader, recording.seed) &&
                       reader.Integer("scene", 0, 1 << 20, scene)) {
                recording.scene = static_cast<int>(scene);
            }
            continue;
        }

        if (value.Find("frame") != nullptr) {
            double delta = 0.0;
            long long repeat = 1;
            if (reader.Finite("frame", 0.0, kMaxRecordedFrameSeconds, delta) &&
                (value.Find("repeat") == nullptr || reader.Integer("repeat", 1, kMaxFrameRepeat, repeat)))
                recording.frames.push_back({delta, std::nullopt, recording.inputs.size(), 0, repeat});
        } else if (!recording.frames.empty() && recording.frames.back().repeat > 1 &&
                   (value.Find("view") != nullptr || value.Find("input") != nullptr)) {
            problem = "a view or input after repeated frames, which are fed nothing";
        } else if (value.Find("view") != nullptr) {
            Vec2 size(0.0f);
            if (recording.frames.empty()) {
                problem = "a view before the first frame";
            } else if (reader.Point("view", 65536, size)) {
                if (size.x < 1.0f || size.y < 1.0f || size.x != std::floor(size.x) || size.y != std::floor(size.y))
                    problem = "'view' is not a size in whole pixels";
                else
                    recording.frames.back().view = size;
            }
        } else if (const JsonValue* kind = reader.Get("input", JsonKind::String, false); kind != nullptr) {
            InputSystem::Event event{};
            if (recording.frames.empty()) {
                problem = "input before the first frame";
            } else if (ParseInput(reader, *kind, event)) {
                recording.inputs.push_back(event);
                ++recording.frames.back().inputCount;
            }
        } else if (const JsonValue* name = reader.Get("env", JsonKind::String, false); name != nullptr) {
            const JsonValue* envValue = value.Find("value");
            if (envValue == nullptr || (envValue->kind != JsonKind::String && envValue->kind != JsonKind::Null))
                problem = "'value' is not a string or null";
            else
                recording.environment.push_back(
                    {name->string, envValue->kind == JsonKind::String ? std::optional(envValue->string) : std::nullopt});
        } else if (const JsonValue* key = reader.Get("pref", JsonKind::String, false); key != nullptr) {
            Recording::Pref pref{key->string};
            long long integer = 0;
            double number = 0.0;
            if (!recording.frames.empty()) {
                problem = "a stored value after the first frame";
            } else if (value.Find("int") != nullptr) {
                if (reader.Integer("int", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), integer))
                    pref.intValue = static_cast<int>(integer);
            } else if (reader.Finite("float", -3.4e38, 3.4e38, number)) {
                pref.isInt = false;
                pref.floatValue = static_cast<float>(number);
            }
            if (problem.empty()) recording.prefs.push_back(std::move(pref));
        } else if (const JsonValue* scriptFile = reader.Get("script", JsonKind::String, false); scriptFile != nullptr) {
            if (recording.script || !recording.frames.empty())
                problem = "a second script, or one after the first frame";
            else
                recording.script = InputScript{scriptFile->string, {}};
        } else if (const JsonValue* action = reader.Get("action", JsonKind::String, false); action != nullptr) {
            ScriptAction parsed;
            if (!recording.script || !recording.frames.empty()) {
                problem = "an action outside the script's lines";
            } else if (ParseAction(reader, *action, parsed)) {
                if (parsed.time < lastActionTime) problem = "an action earlier than the one before it";
                lastActionTime = parsed.time;
                recording.script->actions.push_back(std::move(parsed));
            }
        } else if (problem.empty()) {
            problem = "not a line a recording has";
        }
    }
    if (problem.empty() && lineNumber == 0) problem = "empty: not a lumivar recording";
    if (!problem.empty()) {
        error = file + ":" + std::to_string(std::max(lineNumber, 1)) + ": " + problem;
        return false;
    }
    out = std::move(recording);
    return true;
}

bool LoadRecording(const std::string& path, Recording& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error, kMaxRecordingBytes)) return false;
    return ParseRecording(text, path, out, error);
}

std::string RecordingHeaderLine(uint64_t seed, int scene) {
    const bool fits = seed <= static_cast<uint64_t>(std::numeric_limits<long long>::max());
    const std::string seedText = fits ? std::to_string(seed) : "\"" + std::to_string(seed) + "\"";
    return "{\"recording\": " + std::to_string(kRecordingVersion) + ", \"seed\": " + seedText +
           ", \"scene\": " + std::to_string(scene) + "}\n";
}

// The choice of key preserves the type: an int 12 and a float 12 stay distinct however the number
// is printed.
std::string RecordingPrefLine(const Recording::Pref& pref) {
    return "{\"pref\": " + JsonEscape(pref.key) +
           (pref.isInt ? ", \"int\": " + std::to_string(pref.intValue) : ", \"float\": " + Number(pref.floatValue)) +
           "}\n";
}

std::string RecordingEnvLine(std::string_view name, const std::optional<std::string>& value) {
    return "{\"env\": " + JsonEscape(name) + ", \"value\": " + (value ? JsonEscape(*value) : "null") + "}\n";
}

std::string RecordingScriptLine(const std::string& file) { return "{\"script\": " + JsonEscape(file) + "}\n"; }

std::string RecordingActionLine(const ScriptAction& action) {
    // Key and Hold give an empty string without a newline, so appending the result adds no line.
    if (!IsRecordedAction(action.kind)) return {};
    std::string line = "{\"action\": \"" + std::string(ScriptActionName(action.kind)) + "\", \"time\": " +
                       Number(action.time) + ", \"line\": " + std::to_string(action.line) +
                       ", \"name\": " + JsonEscape(action.name);
    if (action.kind == ScriptActionKind::Select) line += ", \"index\": " + std::to_string(action.index);
    if (action.kind == ScriptActionKind::Slide) line += ", \"value\": " + Number(action.value);
    return line + "}\n";
}

std::string RecordingFrameLine(double seconds, long long repeat) {
    if (repeat == 1) return "{\"frame\": " + Number(seconds) + "}\n";
    return "{\"frame\": " + Number(seconds) + ", \"repeat\": " + std::to_string(repeat) + "}\n";
}

std::string RecordingViewLine(Vec2 size) { return "{\"view\": " + Pair(size) + "}\n"; }

// Writes the fields ParseInput requires for the kind: a code for everything but ReleaseAll, and
// position and aim for pointer events.
std::string RecordingInputLine(const InputSystem::Event& event) {
    std::string line = std::string("{\"input\": \"") + InputName(event.kind) + "\"";
    if (event.kind != EventKind::ReleaseAll) line += ", \"code\": " + std::to_string(event.code);
    if (IsPointerEvent(event.kind))
        line += ", \"at\": " + Pair(event.position) + ", \"aimed\": " + (event.aimed ? "true" : "false");
    return line + "}\n";
}

}  // namespace lumivar
