#include "platform/audio/score.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/core/json.h"

namespace lumivar {

namespace {

// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46, "38" -> 38; -1 if it is none.
int ParsePitch(const std::string& text) {
    if (text.empty()) return -1;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        int value = 0;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
            value = value * 10 + (c - '0');
            if (value > 127) return -1;
        }
        return value;
    }
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int pitch = kSteps[letter - 'A'];
    size_t at = 1;
    while (at < text.size() && (text[at] == '#' || text[at] == 'b')) pitch += text[at++] == '#' ? 1 : -1;
    if (at >= text.size()) return -1;
    int octave = 0;
    bool negative = false;
    if (text[at] == '-') {
        negative = true;
        ++at;
    }
    if (at >= text.size()) return -1;
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
        octave = octave * 10 + (text[at] - '0');
    }
    const int midi = (negative ? -octave : octave) * 12 + 12 + pitch;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

class ScoreReader {
public:
    ScoreReader(const std::string& path, std::vector<std::string>& errors) : path_(path), errors_(errors) {}

    bool Fail(int line, const std::string& field, const std::string& what) {
        errors_.push_back(path_ + ":" + std::to_string(line) + ": field '" + field + "': " + what);
        return false;
    }

    bool Int(const JsonValue* value, const std::string& field, int min, int max, int& out) {
        if (value == nullptr) return true;
        if (!value->IsInteger() || value->integer < min || value->integer > max)
            return Fail(value->line, field,
                        "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<int>(value->integer);
        return true;
    }

    bool Real(const JsonValue* value, const std::string& field, double min, double max, double& out) {
        if (value == nullptr) return true;
        if (value->kind != JsonKind::Number || !(value->number >= min && value->number <= max))
            return Fail(value->line, field, "must be a number from " + FormatJsonNumber(min) + " to " + FormatJsonNumber(max));
        out = value->number;
        return true;
    }

    // One pass of the row, then repeated until `beats` are filled.
    bool Notes(const JsonValue& value, double beats, int defaultVelocity, std::vector<ScoreNote>& out) {
        if (value.kind != JsonKind::String) return Fail(value.line, "notes", "must be a string of notes and lengths");
        std::vector<ScoreNote> pass;
        std::istringstream words(value.string);
        std::string word;
        double beat = 0.0;
        while (words >> word) {
            if (word == "|") continue;
            std::string lengthWord;
            if (!(words >> lengthWord))
                return Fail(value.line, "notes", "'" + word + "' has no length after it");
            char* end = nullptr;
            const double length = std::strtod(lengthWord.c_str(), &end);
            if (end == lengthWord.c_str() || *end != '\0' || !(length > 0.0) || length > 64.0)
                return Fail(value.line, "notes", "'" + lengthWord + "' after '" + word + "' is not a length in beats");
            int velocity = defaultVelocity;
            std::string pitches = word;
            if (const size_t at = word.find('@'); at != std::string::npos) {
                pitches = word.substr(0, at);
                velocity = std::atoi(word.c_str() + at + 1);
                if (velocity < 1 || velocity > 127) return Fail(value.line, "notes", "'" + word + "': velocity must be 1 to 127");
            }
            if (pitches != "r") {
                std::istringstream chord(pitches);
                std::string one;
                while (std::getline(chord, one, '+')) {
                    const int pitch = ParsePitch(one);
                    if (pitch < 0) return Fail(value.line, "notes", "'" + one + "' is not a pitch (C4, F#3, Bb2, 0-127, r)");
                    pass.push_back({beat, length, pitch, velocity});
                }
            }
            beat += length;
        }
        if (beat <= 0.0) return Fail(value.line, "notes", "holds no notes");
        for (double offset = 0.0; offset < beats - 1e-9; offset += beat)
            for (const ScoreNote& note : pass) {
                if (note.beat + offset >= beats - 1e-9) break;
                ScoreNote copy = note;
                copy.beat += offset;
                copy.length = std::min(copy.length, beats - copy.beat);
                out.push_back(copy);
            }
        return true;
    }

    bool Read(const JsonValue& root, Score& score) {
        if (root.kind != JsonKind::Object) return Fail(root.line, "", "a score is an object");
        bool good = Real(root.Find("tempo"), "tempo", 20.0, 300.0, score.tempo);
        good = Int(root.Find("beatsPerBar"), "beatsPerBar", 1, 16, score.beatsPerBar) && good;
        good = Int(root.Find("bars"), "bars", 1, 256, score.bars) && good;
        good = Real(root.Find("tail"), "tail", 0.0, 20.0, score.tail) && good;
        good = Real(root.Find("gain"), "gain", 0.05, 4.0, score.gain) && good;
        if (const JsonValue* loop = root.Find("loop")) {
            if (loop->kind != JsonKind::Bool) good = Fail(loop->line, "loop", "must be true or false");
            else score.loop = loop->boolean;
        }
        for (const JsonMember& member : root.members)
            if (member.key != "tempo" && member.key != "beatsPerBar" && member.key != "bars" && member.key != "tail" &&
                member.key != "gain" && member.key != "loop" && member.key != "tracks")
                good = Fail(member.value.line, member.key, "not a score field");
        if (!good) return false;
        if (score.Seconds() > 300.0) return Fail(root.line, "bars", "the piece lasts more than 300 s");

        const JsonValue* tracks = root.Find("tracks");
        if (tracks == nullptr || tracks->kind != JsonKind::Array || tracks->items.empty() || tracks->items.size() > 16)
            return Fail(tracks != nullptr ? tracks->line : root.line, "tracks", "must be an array of 1 to 16 tracks");
        for (const JsonValue& json : tracks->items) {
            ScoreTrack track;
            if (json.kind != JsonKind::Object) {
                good = Fail(json.line, "tracks", "each track is an object");
                continue;
            }
            bool trackGood = Int(json.Find("channel"), "channel", 0, 15, track.channel);
            trackGood = Int(json.Find("program"), "program", 1, 128, track.program) && trackGood;
            trackGood = Int(json.Find("volume"), "volume", 0, 127, track.volume) && trackGood;
            trackGood = Int(json.Find("pan"), "pan", 0, 127, track.pan) && trackGood;
            trackGood = Int(json.Find("reverb"), "reverb", 0, 127, track.reverb) && trackGood;
            int velocity = 90;
            trackGood = Int(json.Find("velocity"), "velocity", 1, 127, velocity) && trackGood;
            for (const JsonMember& member : json.members)
                if (member.key != "channel" && member.key != "program" && member.key != "volume" &&
                    member.key != "pan" && member.key != "reverb" && member.key != "velocity" && member.key != "notes")
                    trackGood = Fail(member.value.line, member.key, "not a track field");
            const JsonValue* notes = json.Find("notes");
            if (notes == nullptr) trackGood = Fail(json.line, "notes", "a track needs its notes");
            else if (trackGood) trackGood = Notes(*notes, score.Beats(), velocity, track.notes);
            if (trackGood) score.tracks.push_back(std::move(track));
            good = trackGood && good;
        }
        return good;
    }

private:
    const std::string& path_;
    std::vector<std::string>& errors_;
};

}  // namespace

bool ReadScoreFile(const std::string& path, Score& out, std::vector<std::string>& errors) {
    JsonValue root;
    std::string error;
    if (!ReadJsonFile(path, root, error)) {
        errors.push_back(error);
        return false;
    }
    Score score;
    score.file = path;
    if (!ScoreReader(path, errors).Read(root, score)) return false;
    out = std::move(score);
    return true;
}

}  // namespace lumivar
