#include "platform/core/json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/core/json_scanner.h"

namespace lumivar {

namespace {

// Builds the tree of values from the scanner's tokens.
class Parser {
public:
    explicit Parser(std::string_view text) : scan_(text) {}

    bool ParseDocument(JsonValue& out) {
        // Editors on some systems start files with a byte order mark; it is
        // not part of the document.
        if (scan_.Text().substr(0, 3) == "\xEF\xBB\xBF") {
            scan_.Skip(3);
        }
        SkipWhitespace();
        if (!ParseValue(out, 0)) {
            return false;
        }
        SkipWhitespace();
        if (!AtEnd()) {
            return Fail("unexpected " + DescribeCharAt(scan_.Offset()) + " after the end of the document");
        }
        return true;
    }

    // The first fault, where it starts; the column counts characters.
    JsonError Error() const {
        const std::string_view text = scan_.Text();
        const size_t offset = std::min(scan_.FaultOffset(), text.size());
        JsonError error{1, 1, scan_.FaultMessage()};
        for (size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++error.column;
            }
        }
        return error;
    }

private:
    bool AtEnd() const { return scan_.AtEnd(); }
    char Peek() const { return scan_.Peek(); }
    void SkipWhitespace() { scan_.SkipWhitespace(); }
    bool Fail(std::string message) { return scan_.Fail(std::move(message)); }
    bool FailAt(size_t pos, std::string message) { return scan_.FailAt(pos, std::move(message)); }
    std::string DescribeCharAt(size_t pos) const { return scan_.DescribeCharAt(pos); }
    bool ParseString(std::string& out) { return scan_.ReadString(out); }

    bool ParseValue(JsonValue& out, int depth) {
        if (AtEnd()) {
            return Fail("unexpected end of input, expected a value");
        }
        out.line = scan_.Line();
        const char c = Peek();
        if (c == '{') {
            return ParseObject(out, depth + 1);
        }
        if (c == '[') {
            return ParseArray(out, depth + 1);
        }
        if (c == '"') {
            out.kind = JsonKind::String;
            return ParseString(out.string);
        }
        if (c == '-' || JsonScanner::IsDigit(c)) {
            return ParseNumber(out);
        }
        if (JsonScanner::IsWordChar(c)) {
            return ParseWord(out);
        }
        return Fail("unexpected " + DescribeCharAt(scan_.Offset()) + ", expected a value");
    }

    bool ParseWord(JsonValue& out) {
        const size_t start = scan_.Offset();
        const std::string_view word = scan_.ReadWord();
        if (word == "true" || word == "false") {
            out.kind = JsonKind::Bool;
            out.boolean = word == "true";
        } else if (word == "null") {
            out.kind = JsonKind::Null;
        } else {
            return FailAt(start, "unknown word '" + std::string(word) + "', expected a value");
        }
        return true;
    }

    bool ParseNumber(JsonValue& out) {
        const size_t start = scan_.Offset();
        JsonNumberToken token;
        if (!scan_.ReadNumber(token)) {
            return false;
        }
        const char* first = token.text.data();
        const char* last = first + token.text.size();
        out.kind = JsonKind::Number;
        const auto [doubleEnd, doubleError] = std::from_chars(first, last, out.number);
        if (doubleError == std::errc::result_out_of_range) {
            if (DecimalMagnitude(token.integerDigits, token.fractionDigits, token.exponent) > 0) {
                return FailAt(start, "number out of range");
            }
            out.number = token.text[0] == '-' ? -0.0 : 0.0;  // too small: rounds to zero
        } else if (doubleError != std::errc() || doubleEnd != last) {
            return FailAt(start, "malformed number");
        }
        if (token.Integral()) {
            const auto [integerEnd, integerError] = std::from_chars(first, last, out.integer);
            out.integral = integerError == std::errc() && integerEnd == last;
            if (!out.integral) {
                out.integer = 0;
            }
        }
        return true;
    }

    // Position of the leading digit relative to the decimal point, plus the
    // exponent: > 0 for a number of magnitude 1 or more. Tells an overflow
    // from an underflow.
    static int64_t DecimalMagnitude(std::string_view integerDigits, std::string_view fractionDigits,
                                    int64_t exponent) {
        // With a nonzero integer part, the digits from the first nonzero one are counted: `250e2`
        // gives 3 + 2 = 5.
        const size_t firstNonZero = integerDigits.find_first_not_of('0');
        if (firstNonZero != std::string_view::npos) {
            return static_cast<int64_t>(integerDigits.size() - firstNonZero) + exponent;
        }
        // Otherwise zeros after the point count downwards: `0.004e5` gives -2 + 5 = 3, matching
        // the three digits of 400.
        const size_t leadingZeros = fractionDigits.find_first_not_of('0');
        return -static_cast<int64_t>(leadingZeros == std::string_view::npos ? fractionDigits.size() : leadingZeros) +
               exponent;
    }

    // Runs before the bracket is consumed, so the error points at the bracket that goes too deep.
    // The outermost container has depth 1, and a depth equal to the limit still passes.
    bool CheckDepth(int depth) {
        if (depth > kJsonMaxDepth) {
            return Fail("nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels");
        }
        return true;
    }

    bool ParseArray(JsonValue& out, int depth) {
        if (!CheckDepth(depth)) {
            return false;
        }
        out.kind = JsonKind::Array;
        scan_.Skip(1);  // [
        SkipWhitespace();
        if (!AtEnd() && Peek() == ']') {
            scan_.Skip(1);
            return true;
        }
        while (true) {
            if (!ParseValue(out.items.emplace_back(), depth)) {
                return false;
            }
            SkipWhitespace();
            if (AtEnd()) {
                return Fail("unexpected end of input, expected ',' or ']'");
            }
            if (Peek() == ']') {
                scan_.Skip(1);
                return true;
            }
            if (Peek() != ',') {
                return Fail("unexpected " + DescribeCharAt(scan_.Offset()) + ", expected ',' or ']'");
            }
            scan_.Skip(1);
            SkipWhitespace();
            if (!AtEnd() && Peek() == ']') {
                return Fail("trailing comma before ']'");
            }
        }
    }

    // Small objects are scanned; from kScannedKeys keys on, a set keeps the
    // check linear for large ones.
    static constexpr size_t kScannedKeys = 16;

    // Expects `key` not to be among the members yet. An empty `seen` means that scanning is still
    // in use; once filled it stays in use for the rest of the object.
    static bool IsDuplicateKey(const JsonValue& object, const std::string& key, std::unordered_set<std::string>& seen) {
        // The switch comes once 16 members are stored, that is, when the 17th key is checked. The
        // earlier keys are copied in first, or repeats of them would go unnoticed.
        if (seen.empty() && object.members.size() >= kScannedKeys) {
            for (const auto& member : object.members) {
                seen.insert(member.key);
            }
        }
        if (!seen.empty()) {
            // One insert both tests and records the key, so later calls can find it without a
            // separate update.
            return !seen.insert(key).second;
        }
        for (const auto& member : object.members) {
            if (member.key == key) {
                return true;
            }
        }
        return false;
    }

    bool ParseObject(JsonValue& out, int depth) {
        if (!CheckDepth(depth)) {
            return false;
        }
        out.kind = JsonKind::Object;
        scan_.Skip(1);  // {
        SkipWhitespace();
        if (!AtEnd() && Peek() == '}') {
            scan_.Skip(1);
            return true;
        }
        std::unordered_set<std::string> seen;
        while (true) {
            if (AtEnd()) {
                return Fail("unexpected end of input, expected a key");
            }
            if (Peek() != '"') {
                return Fail("unexpected " + DescribeCharAt(scan_.Offset()) + ", expected a key in double quotes");
            }
            const size_t keyStart = scan_.Offset();
            std::string key;
            if (!ParseString(key)) {
                return false;
            }
            if (IsDuplicateKey(out, key, seen)) {
                return FailAt(keyStart, "duplicate key '" + key + "'");
            }
            SkipWhitespace();
            if (AtEnd() || Peek() != ':') {
                return Fail("unexpected " + DescribeCharAt(scan_.Offset()) + ", expected ':' after key '" + key + "'");
            }
            scan_.Skip(1);
            SkipWhitespace();
            JsonMember& member = out.members.emplace_back();
            member.key = std::move(key);
            if (!ParseValue(member.value, depth)) {
                return false;
            }
            SkipWhitespace();
            if (AtEnd()) {
                return Fail("unexpected end of input, expected ',' or '}'");
            }
            if (Peek() == '}') {
                scan_.Skip(1);
                return true;
            }
            if (Peek() != ',') {
                return Fail("unexpected " + DescribeCharAt(scan_.Offset()) + ", expected ',' or '}'");
            }
            scan_.Skip(1);
            SkipWhitespace();
            if (!AtEnd() && Peek() == '}') {
                return Fail("trailing comma before '}'");
            }
        }
    }

    JsonScanner scan_;
};

}  // namespace

// Having no default case lets compilers warn when a kind is added but not named here; the final
// return covers values outside the enum.
const char* JsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null: return "null";
        case JsonKind::Bool: return "bool";
        case JsonKind::Number: return "number";
        case JsonKind::String: return "string";
        case JsonKind::Array: return "array";
        case JsonKind::Object: return "object";
    }
    return "unknown";
}

// Scans the members in order and returns a pointer into this value, so it is good only while the
// members stay unchanged. With no members the result is null. A key whose value is JSON null still
// gives a non-null pointer.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& member : members) {
        if (member.key == key) {
            return &member.value;
        }
    }
    return nullptr;
}

bool ParseJson(std::string_view text, JsonValue& out, JsonError& err) {
    JsonValue parsed;
    Parser parser(text);
    if (!parser.ParseDocument(parsed)) {
        out = JsonValue{};
        err = parser.Error();
        return false;
    }
    out = std::move(parsed);
    err = JsonError{};
    return true;
}

bool ReadFile(const std::string& path, std::string& out, std::string& err, size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: a FIFO at the path must not hang the game before the test below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        err = "cannot read '" + path + "': " + (S_ISDIR(info.st_mode) ? "a folder" : "not a regular file");
        ::close(fd);
        return false;
    }
    const auto tooLarge = [&] {
        err = "cannot read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes, the most a file may hold";
        out.clear();
        ::close(fd);
        return false;
    };
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            err = "cannot read '" + path + "': " + std::strerror(errno);
            out.clear();
            ::close(fd);
            return false;
        }
        if (count == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(count) > maxBytes) return tooLarge();
        out.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return true;
}

bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& err) {
    std::string text;
    if (!ReadFile(path, text, err)) return false;
    JsonError parseError;
    if (ParseJson(text, out, parseError)) return true;
    err = FormatJsonError(path, parseError);
    return false;
}

// Returns the text with its surrounding quotes. Malformed UTF-8 is replaced instead of refused, so
// the result can always be read back as a JSON string, though not always as the same bytes.
std::string JsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u" + HexCode(c, 4);
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else {
                    uint32_t codePoint = 0;
                    const size_t length = DecodeUtf8(text, pos, codePoint);
                    if (length == 0) {
                        out += "\xEF\xBF\xBD";  // U+FFFD for each stray byte
                    } else {
                        out.append(text.substr(pos, length));
                        // One less than the length, because the shared increment below steps over
                        // the last byte.
                        pos += length - 1;
                    }
                }
        }
        ++pos;
    }
    out += '"';
    return out;
}

std::string FormatJsonNumber(double value) {
    // JSON has no form for infinity or NaN, so they are written as null and do not read back as
    // numbers.
    if (!std::isfinite(value)) {
        return "null";
    }
    // Ample for both forms: the shortest form of a double needs at most 24 characters.
    char buffer[64];
    std::to_chars_result result{};
    constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53: every integer below is a double
    // Whole numbers are written as plain digits: 100000 stays 100000, where the shortest double
    // form would be 1e+05. The limit also makes the cast to int64_t exact.
    if (value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit) {
        // Handled apart because the cast to an integer would lose the sign of negative zero.
        if (value == 0.0 && std::signbit(value)) {
            return "-0";
        }
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
    } else {
        // The shortest digits that read back as exactly this double.
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    // to_chars writes no terminating null, so the length comes from its end pointer.
    return std::string(buffer, result.ptr);
}

// Puts file and line first, as compilers do, for example `a.json:3: invalid JSON at column 7:
// trailing comma before ']'`.
std::string FormatJsonError(const std::string& file, const JsonError& error) {
    return file + ":" + std::to_string(error.line) + ": invalid JSON at column " + std::to_string(error.column) +
           ": " + error.message;
}

}  // namespace lumivar
