#include "platform/core/json_scanner.h"

#include <algorithm>

namespace lumivar {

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

std::string HexCode(uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    }
    return text;
}

namespace {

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

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void JsonScanner::SkipWhitespace() {
    while (!AtEnd()) {
        const char c = Peek();
        if (c == '\n') {
            ++line_;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            return;
        }
        ++pos_;
    }
}

bool JsonScanner::TryConsume(char c) {
    if (AtEnd() || Peek() != c) return false;
    ++pos_;
    return true;
}

bool JsonScanner::IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

std::string_view JsonScanner::ReadWord() {
    const size_t start = pos_;
    while (!AtEnd() && IsWordChar(Peek())) ++pos_;
    return text_.substr(start, pos_ - start);
}

bool JsonScanner::FailAt(size_t offset, std::string message) {
    pos_ = offset;
    faultOffset_ = offset;
    faultMessage_ = std::move(message);
    return false;
}

std::string JsonScanner::DescribeCharAt(size_t pos) const {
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

bool JsonScanner::ReadNumber(JsonNumberToken& out) {
    const size_t start = pos_;
    TryConsume('-');

    // 1. Integer part: 0, or digits without a leading zero.
    const size_t integerStart = pos_;
    if (AtEnd() || !IsDigit(Peek())) {
        return Fail("expected a digit in number");
    }
    if (Peek() == '0' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1])) {
        return Fail("number with leading zeros");
    }
    while (!AtEnd() && IsDigit(Peek())) {
        ++pos_;
    }
    out.integerDigits = text_.substr(integerStart, pos_ - integerStart);

    // 2. Fraction and exponent, each with at least one digit.
    out.fractionDigits = {};
    if (TryConsume('.')) {
        const size_t fractionStart = pos_;
        while (!AtEnd() && IsDigit(Peek())) {
            ++pos_;
        }
        if (pos_ == fractionStart) {
            return Fail("expected a digit after '.' in number");
        }
        out.fractionDigits = text_.substr(fractionStart, pos_ - fractionStart);
    }
    out.hasExponent = false;
    out.exponent = 0;
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
        out.hasExponent = true;
        ++pos_;
        bool negativeExponent = false;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
            negativeExponent = Peek() == '-';
            ++pos_;
        }
        const size_t exponentStart = pos_;
        while (!AtEnd() && IsDigit(Peek())) {
            out.exponent = std::min<int64_t>(out.exponent * 10 + (Peek() - '0'), 1'000'000'000);
            ++pos_;
        }
        if (pos_ == exponentStart) {
            return Fail("expected a digit in the exponent of number");
        }
        if (negativeExponent) {
            out.exponent = -out.exponent;
        }
    }
    out.text = text_.substr(start, pos_ - start);
    return true;
}

bool JsonScanner::ReadHex4(uint32_t& value) {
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

bool JsonScanner::ReadEscape(std::string& out) {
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
    const auto unpaired = [&](const char* what) {
        return FailAt(escapeStart, "unpaired surrogate \\u" + HexCode(codePoint, 4) + " in string: " + what);
    };
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        return unpaired("a lone low surrogate");
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        uint32_t low = 0;
        if (text_.substr(pos_, 2) != "\\u") {
            return unpaired("a high surrogate not followed by a low surrogate");
        }
        pos_ += 2;
        if (!ReadHex4(low)) {
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            return unpaired("a high surrogate not followed by a low surrogate");
        }
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, codePoint);
    return true;
}

bool JsonScanner::ReadString(std::string& out) {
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
            if (!ReadEscape(out)) {
                return false;
            }
        } else if (c < 0x20) {
            return Fail(c == '\n' ? "line break inside a string (unterminated string?)"
                                  : "control character U+" + HexCode(c, 4) + " in string, write it as an escape");
        } else if (c < 0x80) {
            // A run of plain ASCII at once: most of every string.
            size_t end = pos_ + 1;
            while (end < text_.size()) {
                const auto next = static_cast<unsigned char>(text_[end]);
                if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
                ++end;
            }
            out.append(text_.substr(pos_, end - pos_));
            pos_ = end;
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

}  // namespace lumivar
