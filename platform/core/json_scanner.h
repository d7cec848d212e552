#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumivar {

// Length of the valid UTF-8 sequence at text[pos] and its code point, or 0
// for an invalid one: bad lead or continuation bytes, overlong forms,
// surrogates and values past U+10FFFF are all refused.
size_t DecodeUtf8(std::string_view text, size_t pos, uint32_t& codePoint);

// `digits` hexadecimal digits of value, upper case.
std::string HexCode(uint32_t value, int digits);

// A number as JSON writes it, checked against the grammar but not yet
// converted: each reader turns it into the type it stores.
struct JsonNumberToken {
    std::string_view text;            // the whole token, sign included
    std::string_view integerDigits;
    std::string_view fractionDigits;  // empty without a fraction
    bool hasExponent = false;
    int64_t exponent = 0;             // clamped to +-1e9

    bool Integral() const { return fractionDigits.empty() && !hasExponent; }
};

// Reads JSON's tokens (RFC 8259) from a text, one at a time, for the readers
// that give the tokens their meaning: the content reader's tree and the
// preference file's flat groups. It knows where it is, line by line, and
// keeps the first fault: the offset where it starts and what it is.
class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : text_(text) {}

    std::string_view Text() const { return text_; }
    size_t Offset() const { return pos_; }
    int Line() const { return line_; }  // 1-based, of the next byte
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    void Skip(size_t bytes) { pos_ += bytes; }

    // Spaces, tabs, carriage returns and line breaks, counting the lines.
    void SkipWhitespace();
    bool TryConsume(char c);

    // At the opening quote: the string's text, escapes decoded.
    bool ReadString(std::string& out);
    // At a '-' or a digit.
    bool ReadNumber(JsonNumberToken& out);
    // A run of letters, digits and underscores (true, false, null or a fault).
    std::string_view ReadWord();
    static bool IsWordChar(char c);
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // "character 'x'", "character U+00E9", "byte 0xC3 (not UTF-8)" or "end of input".
    std::string DescribeCharAt(size_t pos) const;

    bool Fail(std::string message) { return FailAt(pos_, std::move(message)); }
    bool FailAt(size_t offset, std::string message);
    size_t FaultOffset() const { return faultOffset_; }
    const std::string& FaultMessage() const { return faultMessage_; }

private:
    bool ReadHex4(uint32_t& value);
    bool ReadEscape(std::string& out);

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t faultOffset_ = 0;
    std::string faultMessage_;
};

}  // namespace lumivar
