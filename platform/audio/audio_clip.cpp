#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/core/game.h"
#include "platform/core/json.h"

namespace lumivar {

namespace {

// Name and File return references, so a clip without data needs a string that outlives the call.
const std::string kEmptyString;

// Both slashes count on every platform, so "a\..\b" is caught just like "a/../b".
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool ReadNumber(const JsonValue& json, std::string_view key, double& out, std::string& error) {
    if (json.kind != JsonKind::Number) {
        error = "clip '" + std::string(key) + "' must be a number, found " + JsonKindName(json.kind);
        return false;
    }
    out = json.number;
    return true;
}

bool ReadString(const JsonValue& json, std::string_view key, std::string& out, std::string& error) {
    if (json.kind != JsonKind::String) {
        error = "clip '" + std::string(key) + "' must be a string, found " + JsonKindName(json.kind);
        return false;
    }
    out = json.string;
    return true;
}

}  // namespace

// Clamps instead of failing. The argument order matters: std::max returns its first argument when
// the comparison is false, so NaN becomes 0 just as -2 does.
AudioClip::AudioClip(std::string name, double length)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::max(0.0, length), {}})) {}

// Refuses bad input where the constructor would clamp it, and writes `out` only at the end, so a
// failure leaves the old clip in place.
bool AudioClip::Create(std::string name, double length, std::string file, AudioClip& out, std::string& error) {
    if (!(length >= 0.0)) {  // also refuses NaN
        error = "clip length must be 0 or more seconds";
        return false;
    }
    if (std::string why = CheckClipFilePath(file); !why.empty()) {
        error = "clip file '" + file + "' " + why;
        return false;
    }
    out.data_ = std::make_shared<const Data>(Data{std::move(name), length, std::move(file)});
    return true;
}

const std::string& AudioClip::Name() const { return data_ ? data_->name : kEmptyString; }

double AudioClip::Length() const { return data_ ? data_->length : 0.0; }

const std::string& AudioClip::File() const { return data_ ? data_->file : kEmptyString; }

// Returns an empty string when the path is acceptable, otherwise the end of a sentence that the
// caller starts with "clip file 'x' ".
std::string CheckClipFilePath(std::string_view file) {
    if (file.empty()) return "is empty";
    if (file.find('\0') != std::string_view::npos) return "contains a NUL byte";
    // Sound files live under the content root: no root, no drive, no way up.
    if (IsSeparator(file.front())) return "must be relative to the content root";
    // Catches drive prefixes such as "C:", with or without a slash after them.
    if (file.size() >= 2 && file[1] == ':') return "must be relative to the content root";
    // Walks the components between separators, the last one included. Only a component that is
    // exactly ".." is refused, so "take..2.wav" passes.
    size_t start = 0;
    while (start <= file.size()) {
        size_t end = start;
        while (end < file.size() && !IsSeparator(file[end])) ++end;
        if (file.substr(start, end - start) == "..") return "must not contain '..'";
        start = end + 1;
    }
    return {};
}

std::string ResolveClipFile(const Game& game, const AudioClip& clip) {
    // An empty result means the clip has no file. With an empty content root the relative path is
    // returned as it stands.
    if (!clip.HasFile()) return {};
    const std::string& root = game.ContentRoot();
    if (root.empty()) return clip.File();
    return IsSeparator(root.back()) ? root + clip.File() : root + "/" + clip.File();
}

bool ParseAudioClip(AudioClip& clip, const JsonValue& json, std::string& error) {
    if (json.kind == JsonKind::Null) {
        clip = AudioClip();
        return true;
    }
    if (json.kind != JsonKind::Object) {
        error = std::string("a clip must be an object {\"name\", \"length\", \"file\"} or null, found ") +
                JsonKindName(json.kind);
        return false;
    }

    std::string name;
    double length = 0.0;
    std::string file;
    // Presence is tracked apart from the values, because a length of 0 and an empty name are both
    // accepted when written out.
    bool hasName = false;
    bool hasLength = false;
    bool hasFile = false;
    for (const JsonMember& member : json.members) {
        if (member.key == "name") {
            if (!ReadString(member.value, member.key, name, error)) return false;
            hasName = true;
        } else if (member.key == "length") {
            if (!ReadNumber(member.value, member.key, length, error)) return false;
            hasLength = true;
        } else if (member.key == "file") {
            if (member.value.kind == JsonKind::Null) continue;  // silent, as if absent
            // An empty string passes here and is refused later by CheckClipFilePath; only null or
            // a missing key means no file.
            if (!ReadString(member.value, member.key, file, error)) return false;
            hasFile = true;
        } else {
            error = "unknown clip key '" + member.key + "' (expected name, length, file)";
            return false;
        }
    }
    if (!hasName) {
        error = "clip has no 'name'";
        return false;
    }
    if (!hasLength) {
        error = "clip '" + name + "' has no 'length'";
        return false;
    }

    // The constructor would quietly turn a negative length into 0, so it is tested first to report
    // a fault as the file branch does.
    if (!hasFile) {
        if (!(length >= 0.0)) {
            error = "clip '" + name + "': length must be 0 or more seconds";
            return false;
        }
        clip = AudioClip(std::move(name), length);
        return true;
    }
    AudioClip parsed;
    std::string why;
    // The name is copied, not moved, because the error text below still needs it.
    if (!AudioClip::Create(name, length, std::move(file), parsed, why)) {
        error = "clip '" + name + "': " + why;
        return false;
    }
    clip = std::move(parsed);
    return true;
}

bool ParseAudioClipList(std::vector<AudioClip>& clips, const JsonValue& json, std::string& error) {
    if (json.kind != JsonKind::Array) {
        error = std::string("a clip list must be an array, found ") + JsonKindName(json.kind);
        return false;
    }
    // Parsed aside so that one bad entry leaves `clips` unchanged. A null entry is valid and
    // yields an empty clip, which keeps list positions in step with the JSON.
    std::vector<AudioClip> parsed(json.items.size());
    for (size_t i = 0; i < json.items.size(); ++i) {
        std::string why;
        if (!ParseAudioClip(parsed[i], json.items[i], why)) {
            error = "entry " + std::to_string(i) + " (line " + std::to_string(json.items[i].line) + "): " + why;
            return false;
        }
    }
    clips = std::move(parsed);
    return true;
}

void FindClipMentions(const JsonValue& root, std::vector<ClipMention>& out) {
    if (root.kind == JsonKind::Object) {
        const JsonValue* name = root.Find("name");
        const JsonValue* length = root.Find("length");
        const JsonValue* file = root.Find("file");
        const size_t keys = 2 + (file != nullptr ? 1 : 0);
        if (name != nullptr && name->kind == JsonKind::String && length != nullptr &&
            length->kind == JsonKind::Number && root.members.size() == keys) {
            out.push_back({name->string, length->number, root.line, file != nullptr && file->kind == JsonKind::String});
            return;
        }
        for (const JsonMember& member : root.members) FindClipMentions(member.value, out);
    } else if (root.kind == JsonKind::Array) {
        for (const JsonValue& item : root.items) FindClipMentions(item, out);
    }
}

}  // namespace lumivar
