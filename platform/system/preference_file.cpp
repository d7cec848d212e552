/*
 * Converts preference text to a PreferenceMap and back. Parsing is one forward pass: nested read
 * methods advance a shared byte position, and the first fault is stored and travels up as false
 * until it is returned, with line and column, in place of the map. Writing splits the entries by
 * type, sorts each group by key and prints both groups even when empty, so the map's own order
 * does not show in the text.
 */
#include "platform/system/preference_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace lumivar {

namespace {

// The first byte carries the sequence length in its top bits, and each later byte holds six bits,
// highest first: 0x20AC becomes E2 82 AC. Surrogates and values above 0x10FFFF are not checked
// here; ReadString must not pass them.
void AppendUtf8(uint32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Escapes the characters JSON forbids inside a string and copies the rest, so bytes from 0x80 up
// stay as raw UTF-8.
void AppendQuoted(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without the cast, a signed char from 0x80 up would be negative and be mistaken
                // for a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string JsonQuoted(std::string_view text) {
    std::string out;
    AppendQuoted(text, out);
    return out;
}

// A strict reader for exactly the preference file's shape. It stops at the
// first fault and remembers where it was.
class PreferenceReader {
public:
    explicit PreferenceReader(std::string_view text) : text_(text) {}

    // Entries go into the map as they are read, so after a false return it may be partly filled
    // and must be dropped.
    bool ReadFile(PreferenceMap& values) {
        SkipWhitespace();
        if (!Expect('{', "the file must hold one JSON object")) return false;
        // These catch a repeated group, which would otherwise be merged silently with the first.
        bool seenInts = false;
        bool seenFloats = false;
        SkipWhitespace();
        // "{}" is handled apart because the loop demands a member each time round. For the same
        // reason a comma before the closing brace is a fault.
        if (!TryConsume('}')) {
            do {
                SkipWhitespace();
                // Kept so that a complaint about the name points at its opening quote, not behind
                // it.
                const size_t memberStart = pos_;
                std::string member;
                if (!ReadString(member)) return false;
                bool isInt = false;
                if (member == "ints") {
                    isInt = true;
                    if (seenInts) return FailAt(memberStart, "\"ints\" appears twice");
                    seenInts = true;
                } else if (member == "floats") {
                    if (seenFloats) return FailAt(memberStart, "\"floats\" appears twice");
                    seenFloats = true;
                } else {
                    return FailAt(memberStart,
                                  "unknown member " + JsonQuoted(member) + " (expected \"ints\" or \"floats\")");
                }
                SkipWhitespace();
                if (!Expect(':', "expected ':'")) return false;
                if (!ReadGroup(isInt, values)) return false;
                SkipWhitespace();
            } while (TryConsume(','));
            if (!Expect('}', "expected ',' or '}'")) return false;
        }
        SkipWhitespace();
        if (pos_ != text_.size()) return Fail("unexpected text after the object");
        return true;
    }

    PreferenceParseError Error() const {
        PreferenceParseError error;
        // A fault at the end of the text has an offset equal to its size, one past the last byte.
        const size_t end = std::min(errorOffset_, text_.size());
        for (size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error.reason = errorReason_;
        return error;
    }

private:
    bool ReadGroup(bool isInt, PreferenceMap& values) {
        SkipWhitespace();
        if (!Expect('{', isInt ? "\"ints\" must be an object" : "\"floats\" must be an object")) return false;
        SkipWhitespace();
        if (TryConsume('}')) return true;
        do {
            SkipWhitespace();
            const size_t keyStart = pos_;
            std::string key;
            if (!ReadString(key)) return false;
            SkipWhitespace();
            if (!Expect(':', "expected ':'")) return false;
            SkipWhitespace();
            PreferenceValue value;
            value.isInt = isInt;
            // The group picks the reader, not the look of the number: 1 is accepted under
            // "floats", while 1.5 under "ints" is an error.
            if (!(isInt ? ReadInt(value.intValue) : ReadFloat(value.floatValue))) return false;
            // Both groups fill the same map, so this also finds a key that stands in "ints" and
            // again in "floats".
            if (values.Contains(key)) return FailAt(keyStart, "key " + JsonQuoted(key) + " appears more than once");
            values.Insert(std::move(key), value);
            SkipWhitespace();
        } while (TryConsume(','));
        return Expect('}', "expected ',' or '}'");
    }

    // Checks the JSON number grammar and returns its text.
    bool ReadNumberToken(std::string_view& token, bool& isInteger) {
        // The grammar is checked by hand because from_chars is looser than JSON: it would take
        // "01", and for floats "inf".
        const size_t start = pos_;
        if (pos_ >= text_.size()) return Fail("expected a number, found the end of the file");
        const char first = text_[pos_];
        if (first != '-' && !IsDigit(first)) {
            // These characters begin a string, object, array, true, false or null, which allows a
            // clearer message.
            if (first == '"' || first == '{' || first == '[' || first == 't' || first == 'f' || first == 'n')
                return Fail("expected a number, found another kind of value");
            return Fail("expected a number");
        }
        TryConsume('-');
        // A leading zero must be the whole integer part: 0.5 passes, 05 does not.
        if (TryConsume('0')) {
            if (pos_ < text_.size() && IsDigit(text_[pos_])) return Fail("numbers must not have leading zeros");
        } else if (!ConsumeDigits()) {
            return Fail("expected a digit");
        }
        isInteger = true;
        if (TryConsume('.')) {
            isInteger = false;
            if (!ConsumeDigits()) return Fail("expected a digit after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            // The spelling decides, not the value: 1e3 and 2.0 do not count as integers.
            isInteger = false;
            ++pos_;
            // At most one sign is taken; a second one then fails as a missing digit.
            if (!TryConsume('+')) TryConsume('-');
            if (!ConsumeDigits()) return Fail("expected a digit in the exponent");
        }
        // A view into the text, not a copy. What follows is left to the caller: "12abc" yields 12,
        // and the fault is found at the "a", where a comma or brace is expected.
        token = text_.substr(start, pos_ - start);
        return true;
    }

    bool ReadInt(int& value) {
        const size_t start = pos_;
        std::string_view token;
        bool isInteger = false;
        if (!ReadNumberToken(token, isInteger)) return false;
        if (!isInteger) return FailAt(start, "an int must be a whole number without fraction or exponent");
        // The token is already valid JSON, so what remains to fail is the range: 2147483647 fits,
        // 2147483648 does not.
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc() || end != token.data() + token.size())
            return FailAt(start, "int " + std::string(token) + " is out of 32-bit range");
        return true;
    }

    bool ReadFloat(float& value) {
        const size_t start = pos_;
        std::string_view token;
        bool isInteger = false;
        if (!ReadNumberToken(token, isInteger)) return false;
        // A number too large for a float, such as 1e39, is refused here instead of becoming
        // infinity.
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc() || end != token.data() + token.size())
            return FailAt(start, "float " + std::string(token) + " is out of range");
        return true;
    }

    // Decoded text is appended to `out`, so callers pass an empty string. Afterwards the position
    // is just behind the closing quote.
    bool ReadString(std::string& out) {
        const size_t start = pos_;
        if (!Expect('"', "expected a string")) return false;
        for (;;) {
            // Points at the opening quote, which helps more than the end of the file, where the
            // missing quote is noticed.
            if (pos_ >= text_.size()) return FailAt(start, "unterminated string");
            const char c = text_[pos_++];
            if (c == '"') break;
            // The position has already moved past the byte, hence the minus one.
            if (static_cast<unsigned char>(c) < 0x20) return FailAt(pos_ - 1, "control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return FailAt(start, "unterminated string");
            const char escape = text_[pos_++];
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t codePoint = 0;
                    if (!ReadHex4(codePoint)) return false;
                    // ReadHex4 leaves the position behind the escape's six bytes, so minus 6 is
                    // its backslash. A low surrogate is valid only as the second half of a pair,
                    // which the next branch consumes itself.
                    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
                        return FailAt(pos_ - 6, "lone low surrogate in \\u escape");
                    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                        if (!(TryConsume('\\') && TryConsume('u')))
                            return FailAt(pos_, "high surrogate not followed by a low surrogate");
                        uint32_t low = 0;
                        if (!ReadHex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF)
                            return FailAt(pos_ - 6, "high surrogate not followed by a low surrogate");
                        // Each half gives ten bits, counted from 0x10000: D83D and DE00 give
                        // 0x10000 + 0xF400 + 0x200 = 0x1F600. The largest pair gives 0x10FFFF, the
                        // top of the Unicode range.
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(codePoint, out);
                    break;
                }
                default: return FailAt(pos_ - 2, "invalid escape in string");
            }
        }
        // Escapes always produce valid UTF-8, so this catches raw bytes only.
        if (!IsValidUtf8(out)) return FailAt(start, "string is not valid UTF-8");
        return true;
    }

    bool ReadHex4(uint32_t& value) {
        // The subtraction cannot wrap, since each step forward follows a bounds check and the
        // position stays within the text.
        if (text_.size() - pos_ < 4) return Fail("incomplete \\u escape");
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_];
            uint32_t digit = 0;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return Fail("invalid hex digit in \\u escape");
            // Each digit shifts the earlier ones up by four bits: "00e9" runs through 0, 0, 14 and
            // ends at 233.
            value = value * 16 + digit;
            ++pos_;
        }
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // False means not even one digit was there, which callers report as a fault.
    bool ConsumeDigits() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
        return pos_ > start;
    }

    void SkipWhitespace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // JSON allows just these four, so isspace, which accepts more, would be too lenient.
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // The position moves only on a match, so a caller can test for one character and then try
    // another.
    bool TryConsume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool Expect(char c, std::string_view reason) {
        if (TryConsume(c)) return true;
        // Tells a file that was cut short from one with a wrong character.
        if (pos_ >= text_.size()) return Fail(std::string(reason) + ", found the end of the file");
        return Fail(std::string(reason));
    }

    bool Fail(std::string reason) { return FailAt(pos_, std::move(reason)); }

    // Returns false so that callers can record and leave in one statement. They must leave at
    // once, because a second call would overwrite the first fault.
    bool FailAt(size_t offset, std::string reason) {
        errorOffset_ = offset;
        errorReason_ = std::move(reason);
        return false;
    }

    // Not owned: the text must outlive the reader.
    std::string_view text_;
    size_t pos_ = 0;            // next byte to read
    size_t errorOffset_ = 0;    // byte offset of the first fault
    std::string errorReason_;   // what the first fault was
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
    // Pointers into the map avoid copying keys; they hold because the map is not changed while
    // writing.
    std::vector<Entry> ints;
    std::vector<Entry> floats;
    for (const PreferenceMap::Entry& entry : values) (entry.value.isInt ? ints : floats).push_back(&entry);
    const auto byKey = [](Entry a, Entry b) { return a->key < b->key; };
    std::sort(ints.begin(), ints.end(), byKey);
    std::sort(floats.begin(), floats.end(), byKey);

    // to_chars is locale-independent; the shortest form reads back exactly.
    const auto writeGroup = [&out](std::string_view name, const std::vector<Entry>& entries) {
        out += "  ";
        AppendQuoted(name, out);
        out += ": {";
        for (size_t i = 0; i < entries.size(); ++i) {
            // The comma goes before every entry but the first, so none trails at the end, where
            // the reader would refuse it.
            out += i == 0 ? "\n    " : ",\n    ";
            AppendQuoted(entries[i]->key, out);
            out += ": ";
            // Large enough that the conversion result needs no error check: the longest int,
            // -2147483648, takes 11 characters, and the shortest form of a float fits as well.
            char number[32];
            const PreferenceValue& value = entries[i]->value;
            const auto result = value.isInt ? std::to_chars(number, number + sizeof number, value.intValue)
                                            : std::to_chars(number, number + sizeof number, value.floatValue);
            out.append(number, result.ptr);
        }
        // An empty group closes on its own line as {}, which the reader accepts.
        out += entries.empty() ? "}" : "\n  }";
    };

    out.clear();
    out += "{\n";
    writeGroup("ints", ints);
    out += ",\n";
    writeGroup("floats", floats);
    out += "\n}\n";
}

// Decodes one sequence at a time and checks the resulting value, since correct bit patterns alone
// do not make it valid. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t codePoint = 0;
        // The top bits of the first byte give the length and the mask keeps its payload. A stray
        // continuation byte, 0x80 to 0xBF, fits no pattern and is refused.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the text; this must be known before the loop reads
        // ahead.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length: the smallest value that really needs that many bytes. C0 AF decodes
        // to 0x2F, which is below 0x80 and fits in one byte, so it is refused.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length]) return false;  // overlong
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        // Four bytes can carry values up to 0x1FFFFF, so the limit needs its own test: F4 90 80 80
        // gives 0x110000 and fails.
        if (codePoint > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace lumivar
