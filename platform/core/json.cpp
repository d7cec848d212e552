#include "platform/core/json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace lumivar {

namespace {

// Length of the valid UTF-8 sequence at text[pos] and its code point, or 0
// for an invalid one: bad lead or continuation bytes, overlong forms,
// surrogates and values past U+10FFFF are all refused.
size_t DecodeUtf8(std::string_view text, size_t pos, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void AppendUtf8(std::string& out, uint32_t codePoint) {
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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexCode(uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    }
    return text;
}

class Parser {
public:
    Parser(std::string_view text, JsonError& err) : text_(text), err_(err) {}

    bool ParseDocument(JsonValue& out) {
        // Editors on some systems start files with a byte order mark; it is
        // not part of the document.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        SkipWhitespace();
        if (!ParseValue(out, 0)) {
            return false;
        }
        SkipWhitespace();
        if (pos_ < text_.size()) {
            return Fail("unexpected " + DescribeCharAt(pos_) + " after the end of the document");
        }
        return true;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    void SkipWhitespace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\n') {
                ++line_;
                lineStart_ = pos_ + 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }

    // Reports a fault at the current position; every caller first moves the
    // position to where the fault starts (always on the current line).
    bool Fail(std::string message) {
        int column = 1;
        for (size_t i = lineStart_; i < pos_ && i < text_.size(); ++i) {
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        err_ = JsonError{line_, column, std::move(message)};
        return false;
    }

    bool FailAt(size_t pos, std::string message) {
        pos_ = pos;
        return Fail(std::move(message));
    }

    std::string DescribeCharAt(size_t pos) const {
        if (pos >= text_.size()) {
            return "end of input";
        }
        const auto c = static_cast<unsigned char>(text_[pos]);
        if (c >= 0x21 && c < 0x7F) {
            return std::string("character '") + static_cast<char>(c) + "'";
        }
        uint32_t codePoint = 0;
        if (DecodeUtf8(text_, pos, codePoint) == 0) {
            return "byte 0x" + HexCode(c, 2) + " (not UTF-8)";
        }
        return "character U+" + HexCode(codePoint, 4);
    }

    bool ParseValue(JsonValue& out, int depth) {
        if (AtEnd()) {
            return Fail("unexpected end of input, expected a value");
        }
        out.line = line_;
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
        if (c == '-' || IsDigit(c)) {
            return ParseNumber(out);
        }
        if (IsWordChar(c)) {
            return ParseWord(out);
        }
        return Fail("unexpected " + DescribeCharAt(pos_) + ", expected a value");
    }

    bool ParseWord(JsonValue& out) {
        const size_t start = pos_;
        while (!AtEnd() && IsWordChar(Peek())) {
            ++pos_;
        }
        const std::string_view word = text_.substr(start, pos_ - start);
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
        const size_t start = pos_;
        if (Peek() == '-') {
            ++pos_;
        }

        // 1. Integer part: 0, or digits without a leading zero.
        const size_t integerStart = pos_;
        if (AtEnd() || !IsDigit(Peek())) {
            return Fail("expected a digit in number");
        }
        if (Peek() == '0' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1])) {
            return Fail("number with a leading zero");
        }
        while (!AtEnd() && IsDigit(Peek())) {
            ++pos_;
        }
        const std::string_view integerDigits = text_.substr(integerStart, pos_ - integerStart);

        // 2. Fraction and exponent, each with at least one digit.
        std::string_view fractionDigits;
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            const size_t fractionStart = pos_;
            while (!AtEnd() && IsDigit(Peek())) {
                ++pos_;
            }
            if (pos_ == fractionStart) {
                return Fail("expected a digit after '.' in number");
            }
            fractionDigits = text_.substr(fractionStart, pos_ - fractionStart);
        }
        bool hasExponent = false;
        int64_t exponent = 0;
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            hasExponent = true;
            ++pos_;
            bool negativeExponent = false;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
                negativeExponent = Peek() == '-';
                ++pos_;
            }
            const size_t exponentStart = pos_;
            while (!AtEnd() && IsDigit(Peek())) {
                exponent = std::min<int64_t>(exponent * 10 + (Peek() - '0'), 1'000'000'000);
                ++pos_;
            }
            if (pos_ == exponentStart) {
                return Fail("expected a digit in the exponent of number");
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
        }

        // 3. The value.
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        out.kind = JsonKind::Number;
        const auto [doubleEnd, doubleError] = std::from_chars(first, last, out.number);
        if (doubleError == std::errc::result_out_of_range) {
            if (DecimalMagnitude(integerDigits, fractionDigits, exponent) > 0) {
                return FailAt(start, "number out of range");
            }
            out.number = text_[start] == '-' ? -0.0 : 0.0;  // too small: rounds to zero
        } else if (doubleError != std::errc() || doubleEnd != last) {
            return FailAt(start, "malformed number");
        }
        if (fractionDigits.empty() && !hasExponent) {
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
        const size_t firstNonZero = integerDigits.find_first_not_of('0');
        if (firstNonZero != std::string_view::npos) {
            return static_cast<int64_t>(integerDigits.size() - firstNonZero) + exponent;
        }
        const size_t leadingZeros = fractionDigits.find_first_not_of('0');
        return -static_cast<int64_t>(leadingZeros == std::string_view::npos ? fractionDigits.size() : leadingZeros) +
               exponent;
    }

    bool ReadHex4(uint32_t& value) {
        if (pos_ + 4 > text_.size()) {
            return Fail("expected four hex digits after \\u");
        }
        value = 0;
        for (size_t i = 0; i < 4; ++i) {
            const int digit = HexValue(text_[pos_ + i]);
            if (digit < 0) {
                return Fail("expected four hex digits after \\u");
            }
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        pos_ += 4;
        return true;
    }

    bool ParseEscape(std::string& out) {
        const size_t escapeStart = pos_;
        ++pos_;  // the backslash
        if (AtEnd()) {
            return FailAt(escapeStart, "unterminated escape in string");
        }
        const char c = Peek();
        ++pos_;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return FailAt(escapeStart, "invalid escape " + DescribeCharAt(escapeStart + 1) + " in string");
        }

        uint32_t codePoint = 0;
        if (!ReadHex4(codePoint)) {
            return false;
        }
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            return FailAt(escapeStart, "unpaired surrogate \\u" + HexCode(codePoint, 4) + " in string");
        }
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            uint32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") {
                return FailAt(escapeStart, "unpaired surrogate \\u" + HexCode(codePoint, 4) + " in string");
            }
            pos_ += 2;
            if (!ReadHex4(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                return FailAt(escapeStart, "unpaired surrogate \\u" + HexCode(codePoint, 4) + " in string");
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, codePoint);
        return true;
    }

    bool ParseString(std::string& out) {
        const size_t start = pos_;
        ++pos_;  // the opening quote
        while (true) {
            if (AtEnd()) {
                return FailAt(start, "unterminated string");
            }
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!ParseEscape(out)) {
                    return false;
                }
            } else if (c < 0x20) {
                return Fail(c == '\n' ? "line break inside a string (unterminated string?)"
                                      : "control character U+" + HexCode(c, 4) + " in string, write it as an escape");
            } else {
                uint32_t codePoint = 0;
                const size_t length = DecodeUtf8(text_, pos_, codePoint);
                if (length == 0) {
                    return Fail("invalid UTF-8 in string");
                }
                out.append(text_.substr(pos_, length));
                pos_ += length;
            }
        }
    }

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
        ++pos_;  // [
        SkipWhitespace();
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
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
                ++pos_;
                return true;
            }
            if (Peek() != ',') {
                return Fail("unexpected " + DescribeCharAt(pos_) + ", expected ',' or ']'");
            }
            ++pos_;
            SkipWhitespace();
            if (!AtEnd() && Peek() == ']') {
                return Fail("trailing comma before ']'");
            }
        }
    }

    // Small objects are scanned; from kScannedKeys keys on, a set keeps the
    // check linear for large ones.
    static constexpr size_t kScannedKeys = 16;

    static bool IsDuplicateKey(const JsonValue& object, const std::string& key, std::unordered_set<std::string>& seen) {
        if (seen.empty() && object.members.size() >= kScannedKeys) {
            for (const auto& member : object.members) {
                seen.insert(member.key);
            }
        }
        if (!seen.empty()) {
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
        ++pos_;  // {
        SkipWhitespace();
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            return true;
        }
        std::unordered_set<std::string> seen;
        while (true) {
            if (AtEnd()) {
                return Fail("unexpected end of input, expected a key");
            }
            if (Peek() != '"') {
                return Fail("unexpected " + DescribeCharAt(pos_) + ", expected a key in double quotes");
            }
            const size_t keyStart = pos_;
            std::string key;
            if (!ParseString(key)) {
                return false;
            }
            if (IsDuplicateKey(out, key, seen)) {
                return FailAt(keyStart, "duplicate key '" + key + "'");
            }
            SkipWhitespace();
            if (AtEnd() || Peek() != ':') {
                return Fail("unexpected " + DescribeCharAt(pos_) + ", expected ':' after key '" + key + "'");
            }
            ++pos_;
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
                ++pos_;
                return true;
            }
            if (Peek() != ',') {
                return Fail("unexpected " + DescribeCharAt(pos_) + ", expected ',' or '}'");
            }
            ++pos_;
            SkipWhitespace();
            if (!AtEnd() && Peek() == '}') {
                return Fail("trailing comma before '}'");
            }
        }
    }

    std::string_view text_;
    JsonError& err_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;  // offset of the first byte of the current line
};

}  // namespace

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
    Parser parser(text, err);
    if (!parser.ParseDocument(parsed)) {
        out = JsonValue{};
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
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[64];
    std::to_chars_result result{};
    constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53: every integer below is a double
    if (value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit) {
        if (value == 0.0 && std::signbit(value)) {
            return "-0";
        }
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
    } else {
        // The shortest digits that read back as exactly this double.
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    return std::string(buffer, result.ptr);
}

std::string FormatJsonError(const std::string& file, const JsonError& error) {
    return file + ":" + std::to_string(error.line) + ": invalid JSON at column " + std::to_string(error.column) +
           ": " + error.message;
}

}  // namespace lumivar
