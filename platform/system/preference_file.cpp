#include "platform/system/preference_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/json_scanner.h"

namespace lumivar {

namespace {

// A strict reader for exactly the preference file's shape, over the JSON
// scanner. It stops at the first fault and remembers where it was.
class PreferenceReader {
public:
    explicit PreferenceReader(std::string_view text) : scan_(text) {}

    bool ReadFile(PreferenceMap& values) {
        scan_.SkipWhitespace();
        if (!Expect('{', "the file must hold one JSON object")) return false;
        bool seenInts = false;
        bool seenFloats = false;
        scan_.SkipWhitespace();
        if (!scan_.TryConsume('}')) {
            do {
                scan_.SkipWhitespace();
                const size_t memberStart = scan_.Offset();
                std::string member;
                if (!ReadString(member)) return false;
                bool isInt = false;
                if (member == "ints") {
                    isInt = true;
                    if (seenInts) return scan_.FailAt(memberStart, "\"ints\" appears twice");
                    seenInts = true;
                } else if (member == "floats") {
                    if (seenFloats) return scan_.FailAt(memberStart, "\"floats\" appears twice");
                    seenFloats = true;
                } else {
                    return scan_.FailAt(memberStart,
                                        "unknown member " + JsonEscape(member) + " (expected \"ints\" or \"floats\")");
                }
                scan_.SkipWhitespace();
                if (!Expect(':', "expected ':'")) return false;
                if (!ReadGroup(isInt, values)) return false;
                scan_.SkipWhitespace();
            } while (scan_.TryConsume(','));
            if (!Expect('}', "expected ',' or '}'")) return false;
        }
        scan_.SkipWhitespace();
        if (!scan_.AtEnd()) return scan_.Fail("unexpected text after the object");
        return true;
    }

    // The first fault, where it starts; the column counts bytes.
    PreferenceParseError Error() const {
        PreferenceParseError error;
        const std::string_view text = scan_.Text();
        const size_t end = std::min(scan_.FaultOffset(), text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error.reason = scan_.FaultMessage();
        return error;
    }

private:
    bool ReadGroup(bool isInt, PreferenceMap& values) {
        scan_.SkipWhitespace();
        if (!Expect('{', isInt ? "\"ints\" must be an object" : "\"floats\" must be an object")) return false;
        scan_.SkipWhitespace();
        if (scan_.TryConsume('}')) return true;
        do {
            scan_.SkipWhitespace();
            const size_t keyStart = scan_.Offset();
            std::string key;
            if (!ReadString(key)) return false;
            scan_.SkipWhitespace();
            if (!Expect(':', "expected ':'")) return false;
            scan_.SkipWhitespace();
            PreferenceValue value;
            value.isInt = isInt;
            if (!(isInt ? ReadInt(value.intValue) : ReadFloat(value.floatValue))) return false;
            if (values.Contains(key)) return scan_.FailAt(keyStart, "key " + JsonEscape(key) + " appears more than once");
            values.Insert(std::move(key), value);
            scan_.SkipWhitespace();
        } while (scan_.TryConsume(','));
        return Expect('}', "expected ',' or '}'");
    }

    // A number of the JSON grammar, where the group wants one.
    bool ReadNumberToken(JsonNumberToken& token) {
        if (scan_.AtEnd()) return scan_.Fail("expected a number, found the end of the file");
        const char first = scan_.Peek();
        if (first != '-' && !JsonScanner::IsDigit(first)) {
            if (first == '"' || first == '{' || first == '[' || first == 't' || first == 'f' || first == 'n')
                return scan_.Fail("expected a number, found another kind of value");
            return scan_.Fail("expected a number");
        }
        return scan_.ReadNumber(token);
    }

    bool ReadInt(int& value) {
        const size_t start = scan_.Offset();
        JsonNumberToken token;
        if (!ReadNumberToken(token)) return false;
        if (!token.Integral()) return scan_.FailAt(start, "an int must be a whole number without fraction or exponent");
        const std::string_view text = token.text;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return scan_.FailAt(start, "int " + std::string(text) + " is out of 32-bit range");
        return true;
    }

    bool ReadFloat(float& value) {
        const size_t start = scan_.Offset();
        JsonNumberToken token;
        if (!ReadNumberToken(token)) return false;
        const std::string_view text = token.text;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return scan_.FailAt(start, "float " + std::string(text) + " is out of range");
        return true;
    }

    bool ReadString(std::string& out) {
        if (scan_.AtEnd() || scan_.Peek() != '"') return Expect('"', "expected a string");
        return scan_.ReadString(out);
    }

    bool Expect(char c, std::string_view reason) {
        if (scan_.TryConsume(c)) return true;
        if (scan_.AtEnd()) return scan_.Fail(std::string(reason) + ", found the end of the file");
        return scan_.Fail(std::string(reason));
    }

    JsonScanner scan_;
};

}  // namespace

std::string PreferenceParseError::Describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::variant<PreferenceMap, PreferenceParseError> ParsePreferenceFile(std::string_view text) {
    PreferenceMap values;
    PreferenceReader reader(text);
    if (!reader.ReadFile(values)) return reader.Error();
    return values;
}

void WritePreferenceFile(const PreferenceMap& values, std::string& out) {
    using Entry = const PreferenceMap::Entry*;
    std::vector<Entry> ints;
    std::vector<Entry> floats;
    for (const PreferenceMap::Entry& entry : values) (entry.value.isInt ? ints : floats).push_back(&entry);
    const auto byKey = [](Entry a, Entry b) { return a->key < b->key; };
    std::sort(ints.begin(), ints.end(), byKey);
    std::sort(floats.begin(), floats.end(), byKey);

    // to_chars is locale-independent; the shortest form reads back exactly.
    const auto writeGroup = [&out](std::string_view name, const std::vector<Entry>& entries) {
        out += "  ";
        out += JsonEscape(name);
        out += ": {";
        for (size_t i = 0; i < entries.size(); ++i) {
            out += i == 0 ? "\n    " : ",\n    ";
            out += JsonEscape(entries[i]->key);
            out += ": ";
            char number[32];
            const PreferenceValue& value = entries[i]->value;
            const auto result = value.isInt ? std::to_chars(number, number + sizeof number, value.intValue)
                                            : std::to_chars(number, number + sizeof number, value.floatValue);
            out.append(number, result.ptr);
        }
        out += entries.empty() ? "}" : "\n  }";
    };

    out.clear();
    out += "{\n";
    writeGroup("ints", ints);
    out += ",\n";
    writeGroup("floats", floats);
    out += "\n}\n";
}

bool IsValidUtf8(std::string_view text) {
    uint32_t codePoint = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeUtf8(text, i, codePoint);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace lumivar
