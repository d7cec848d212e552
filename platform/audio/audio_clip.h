#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumivar {

class Game;
struct JsonValue;

// A sound: a name, a length in seconds and, optionally, the sound file a
// backend plays. A clip without a file plays silently for its length, which
// is all the headless model needs. Clips are immutable and shared: copying
// one (a footstep picked from a list every step) copies a pointer.
class AudioClip {
public:
    AudioClip() = default;  // no clip ("clip": null)
    // A silent clip; a negative length counts as 0.
    AudioClip(std::string name, double length);

    // A clip that plays `file`, a path relative to the content root. False with
    // `error` (and `out` unchanged) for a negative length or a file path that
    // is empty, absolute, or climbs out of the content root with "..".
    static bool Create(std::string name, double length, std::string file, AudioClip& out, std::string& error);

    bool IsEmpty() const { return data_ == nullptr; }
    explicit operator bool() const { return data_ != nullptr; }

    // Empty strings and 0 for the empty clip.
    const std::string& Name() const;
    double Length() const;
    const std::string& File() const;
    bool HasFile() const { return !File().empty(); }

    // The same clip (or both empty); two clips read from separate file entries differ.
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

private:
    struct Data {
        std::string name;
        double length = 0.0;  // seconds, >= 0
        std::string file;     // relative to the content root; empty: silent
    };
    std::shared_ptr<const Data> data_;  // null: no clip
};

// Why `file` cannot name a sound under the content root, or an empty string
// when it can: it must be non-empty, relative, free of NUL bytes and of ".."
// components.
std::string CheckClipFilePath(std::string_view file);

// The clip's file as a path a backend can open, or "" for a silent clip.
std::string ResolveClipFile(const Game& game, const AudioClip& clip);

// Scene-file readers for clip fields: {"name": "Title", "length": 95.5,
// "file": "audio/title.ogg"} ("file" optional) or null. For use with
// TypeInfo::Custom, e.g. t.Custom("bodyHitSound", &TrapBehaviour::bodyHitSound, ParseAudioClip).
bool ParseAudioClip(AudioClip& clip, const JsonValue& json, std::string& error);
// An array of clips or nulls; the list is replaced only when every entry is good.
bool ParseAudioClipList(std::vector<AudioClip>& clips, const JsonValue& json, std::string& error);

// Every clip written anywhere in a content file: each object whose keys are
// "name" (a string), "length" (a number) and at most "file" besides, the
// form ParseAudioClip reads, wherever it stands. For finding the clips a
// content folder names without loading its scenes.
struct ClipMention {
    std::string name;
    double length = 0.0;   // seconds, as written
    int line = 0;
    bool hasFile = false;  // plays its own file: needs no recipe
};
void FindClipMentions(const JsonValue& root, std::vector<ClipMention>& out);

}  // namespace lumivar
