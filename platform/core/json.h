#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/content_limits.h"

namespace lumivar {

// A small strict JSON reader (RFC 8259) that keeps the line of every value,
// so that content files can report a fault as file:line, and the two pieces
// a writer needs. Strings are UTF-8.

enum class JsonKind { Null, Bool, Number, String, Array, Object };

// "null", "bool", "number", "string", "array" or "object", for messages.
const char* JsonKindName(JsonKind kind);

struct JsonMember;

struct JsonValue {
    JsonKind kind = JsonKind::Null;
    int line = 0;                       // 1-based line where the value starts
    bool boolean = false;               // Bool
    double number = 0.0;                // Number
    int64_t integer = 0;                // Number, when IsInteger()
    bool integral = false;              // Number written with no fraction or exponent, within int64
    std::string string;                 // String
    std::vector<JsonValue> items;       // Array
    std::vector<JsonMember> members;    // Object, in file order, keys unique

    bool IsInteger() const { return kind == JsonKind::Number && integral; }

    // The member with this key, or nullptr (also when this is not an object).
    const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonError {
    int line = 0;       // 1-based
    int column = 0;     // 1-based, in characters
    std::string message;
};

// "file:line: invalid JSON at column C: message", the one form every
// content reader reports a parse fault in.
std::string FormatJsonError(const std::string& file, const JsonError& error);

// Nesting of arrays and objects deeper than this is rejected, so hostile input
// cannot exhaust the stack.
inline constexpr int kJsonMaxDepth = 200;

// Parses one JSON document. On failure returns false, fills err with the
// first fault and leaves out empty (Null).
bool ParseJson(std::string_view text, JsonValue& out, JsonError& err);

// Reads a whole regular file of at most `maxBytes`. A FIFO, a device or a
// folder is refused without waiting on it, and so is a file past the limit
// (its size taken from the open file, as it grows too). On failure returns
// false with err naming the path and the reason.
bool ReadFile(const std::string& path, std::string& out, std::string& err,
              size_t maxBytes = content_limits::kMaxFileBytes);

// ReadFile then ParseJson: on failure `err` is the one line a content reader
// reports (the file's reason, or FormatJsonError).
bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& err);

// The JSON string literal for text, quotes included. Bytes that are not
// valid UTF-8 are written as U+FFFD so the output always parses.
std::string JsonEscape(std::string_view text);

// The shortest text that reads back as exactly this number; integral values
// without a decimal point. NaN and infinities are not JSON: "null".
std::string FormatJsonNumber(double value);

}  // namespace lumivar
