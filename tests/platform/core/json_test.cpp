/*
 * Checks the JSON reader and writer against tables of documents and by round trips. Valid text
 * goes through ParseOrFail, which reports the position of an unexpected error; the tests for
 * invalid text call ParseJson themselves and compare line, column and part of the message. The
 * writing functions are compared with exact text first, and then their output is read back, so
 * reader and writer have to agree with each other. The last test covers loading a file's bytes
 * from disk.
 */
#include "platform/core/json.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace lumivar {
namespace {

// The check is not fatal: after a failure the caller still gets the value and its own checks run
// too.
JsonValue ParseOrFail(std::string_view text) {
    JsonValue value;
    JsonError err;
    EXPECT_TRUE(ParseJson(text, value, err)) << text << " -> " << err.line << ":" << err.column << ": " << err.message;
    return value;
}

struct ScalarCase {
    const char* text;
    JsonKind kind;
    double number;
    bool isInteger;
    // Zero in the table whenever the number does not count as an integer.
    int64_t integer;
};

TEST(JsonTest, ParsesScalarsAndTellsIntegersFromOtherNumbers) {
    // A number is an integer when it is written without fraction or exponent and fits 64 signed
    // bits: "1.0" and "1e2" are not, though their values are whole, and 9223372036854775808, one
    // past the maximum, keeps just its double.
    const ScalarCase cases[] = {
        {"null", JsonKind::Null, 0, false, 0},
        {" true ", JsonKind::Bool, 0, false, 0},
        {"false", JsonKind::Bool, 0, false, 0},
        {"0", JsonKind::Number, 0, true, 0},
        {"-0", JsonKind::Number, -0.0, true, 0},
        {"42", JsonKind::Number, 42, true, 42},
        {"-17", JsonKind::Number, -17, true, -17},
        {"1.0", JsonKind::Number, 1, false, 0},
        {"1e2", JsonKind::Number, 100, false, 0},
        {"-3.25E-2", JsonKind::Number, -0.0325, false, 0},
        {"2.5e+3", JsonKind::Number, 2500, false, 0},
        {"9223372036854775807", JsonKind::Number, 9223372036854775807.0, true, INT64_MAX},
        {"-9223372036854775808", JsonKind::Number, -9223372036854775808.0, true, INT64_MIN},
        {"9223372036854775808", JsonKind::Number, 9223372036854775808.0, false, 0},
        {"1e-400", JsonKind::Number, 0, false, 0},  // too small for a double: zero
        {"\n\t\r 7 \n", JsonKind::Number, 7, true, 7},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue value = ParseOrFail(c.text);
        EXPECT_EQ(value.kind, c.kind);
        if (c.kind == JsonKind::Number) {
            // Exact comparison, but 0.0 and -0.0 count as equal here, which is why the sign of
            // negative zero gets its own check after the loop.
            EXPECT_EQ(value.number, c.number);
            EXPECT_EQ(value.IsInteger(), c.isInteger);
            EXPECT_EQ(value.integer, c.integer);
        }
    }
    EXPECT_TRUE(ParseOrFail("true").boolean);
    EXPECT_FALSE(ParseOrFail("false").boolean);
    EXPECT_TRUE(std::signbit(ParseOrFail("-0.0").number));
}

TEST(JsonTest, KeepsTheLineOfEveryValueAndTheOrderOfMembers) {
    const char* text =
        "{\n"
        "  \"name\": \"Torch\",\n"
        "  \"position\": [1,\n"
        "    2.5],\n"
        "  \"inner\": {\n"
        "    \"flag\":\n"
        "      true\n"
        "  },\n"
        "  \"empty\": []\n"
        "}\n";
    const JsonValue root = ParseOrFail(text);
    ASSERT_EQ(root.kind, JsonKind::Object);
    EXPECT_EQ(root.line, 1);
    ASSERT_EQ(root.members.size(), 4u);
    EXPECT_EQ(root.members[0].key, "name");
    EXPECT_EQ(root.members[1].key, "position");
    EXPECT_EQ(root.members[2].key, "inner");
    EXPECT_EQ(root.members[3].key, "empty");

    const JsonValue* name = root.Find("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string, "Torch");
    EXPECT_EQ(name->line, 2);

    const JsonValue* position = root.Find("position");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->line, 3);
    ASSERT_EQ(position->items.size(), 2u);
    EXPECT_EQ(position->items[0].line, 3);
    EXPECT_EQ(position->items[1].line, 4);
    EXPECT_EQ(position->items[1].number, 2.5);

    const JsonValue* flag = root.Find("inner")->Find("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->line, 7);  // the value's line, not the key's
    EXPECT_EQ(root.Find("empty")->kind, JsonKind::Array);
    EXPECT_EQ(root.Find("empty")->line, 9);

    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(name->Find("name"), nullptr);  // not an object
}

TEST(JsonTest, DecodesEscapesAndSurrogatePairs) {
    // A raw string, so the backslashes reach the parser untouched. The four escapes cover one to
    // four UTF-8 bytes; the pair d83d, de00 joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const JsonValue value = ParseOrFail(R"("q\" b\\ s\/ \b\f\n\r\t \u0041\u00e9\u20AC\ud83d\ude00 \u0000end")");
    // The zero character is added as a counted string because a plain literal would end there; the
    // text after it proves that decoding did not stop early.
    const std::string expected = std::string("q\" b\\ s/ \b\f\n\r\t A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ") +
                                 std::string(1, '\0') + "end";
    EXPECT_EQ(value.string, expected);
    EXPECT_EQ(ParseOrFail("\"caf\xC3\xA9 \xF0\x9F\xA6\x8A\"").string, "caf\xC3\xA9 \xF0\x9F\xA6\x8A");
}

TEST(JsonTest, SkipsALeadingByteOrderMark) {
    EXPECT_EQ(ParseOrFail("\xEF\xBB\xBF[1]").items.size(), 1u);
}

struct InvalidCase {
    const char* text;
    int line;
    // Counts from 1, in characters and not bytes: in the case with an accented letter the x is at
    // column 7, though it is the eighth byte.
    int column;
    const char* fragment;  // part of the message
};

TEST(JsonTest, RejectsInvalidDocumentsAtTheFaultyLine) {
    // The position is where the fault shows, which depends on its kind. In "[1,]" it is the
    // bracket at column 4; "1e" points past its end, where a digit is missing; "1e400" points to
    // the start of the number, as the whole of it is out of range. A duplicate key is reported at
    // its second appearance.
    const InvalidCase cases[] = {
        {"", 1, 1, "unexpected end of input"},
        {"   \n  ", 2, 3, "unexpected end of input"},
        {"[1,]", 1, 4, "trailing comma"},
        {"{\"a\": 1,\n}", 2, 1, "trailing comma"},
        {"{\n  \"a\": 1,\n  \"b\": 2,\n  \"a\": 3\n}", 4, 3, "duplicate key 'a'"},
        {"// note\n1", 1, 1, "character '/'"},
        {"[1] /* x */", 1, 5, "after the end of the document"},
        {"[1]\n\nx", 3, 1, "after the end of the document"},
        {"{} {}", 1, 4, "after the end of the document"},
        {"01", 1, 1, "leading zero"},
        {"[1.]", 1, 4, "digit after '.'"},
        {".5", 1, 1, "character '.'"},
        {"+1", 1, 1, "character '+'"},
        {"1e", 1, 3, "exponent"},
        {"-", 1, 2, "expected a digit"},
        {"-x", 1, 2, "expected a digit"},
        {"1e400", 1, 1, "out of range"},
        {"[-1e999]", 1, 2, "out of range"},
        {"NaN", 1, 1, "unknown word 'NaN'"},
        {"[Infinity]", 1, 2, "unknown word 'Infinity'"},
        {"True", 1, 1, "unknown word 'True'"},
        {"nul", 1, 1, "unknown word 'nul'"},
        {"[1 2]", 1, 4, "expected ',' or ']'"},
        {"[1", 1, 3, "expected ',' or ']'"},
        {"{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}'"},
        {"{1: 2}", 1, 2, "expected a key"},
        {"{'a': 2}", 1, 2, "expected a key"},
        {"{\"a\" 1}", 1, 6, "expected ':' after key 'a'"},
        {"{\"a\":", 1, 6, "expected a value"},
        {"{\"a\":1", 1, 7, "expected ',' or '}'"},
        {"\n  \"abc", 2, 3, "unterminated string"},
        {"\"a\nb\"", 1, 3, "line break inside a string"},
        {"\"tab\there\"", 1, 5, "control character U+0009"},
        {"\"\\x\"", 1, 2, "invalid escape character 'x'"},
        {"\"\\u12\"", 1, 4, "four hex digits"},
        {"\"\\ud800\"", 1, 2, "unpaired surrogate \\uD800"},
        {"\"\\udc00\"", 1, 2, "unpaired surrogate \\uDC00"},
        {"\"\\ud800\\u0041\"", 1, 2, "unpaired surrogate"},
        {"\"\xC3\x28\"", 1, 2, "invalid UTF-8"},      // bad continuation
        {"\"\xC0\xAF\"", 1, 2, "invalid UTF-8"},      // overlong '/'
        {"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"},  // encoded surrogate
        {"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8"},  // past U+10FFFF
        {"\"\xE2\x82\"", 1, 2, "invalid UTF-8"},      // cut short
        {"\xFF", 1, 1, "byte 0xFF"},
        {"[\"\xC3\xA9\", x]", 1, 7, "unknown word 'x'"},  // column counts characters
        {"[\n\n  [1,\n  2,]]", 4, 5, "trailing comma"},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "document: " << c.text);
        JsonValue value;
        // Filled with unrelated content beforehand, so the checks at the end prove that a failed
        // parse resets the value.
        value.kind = JsonKind::Array;
        value.items.resize(3);
        JsonError err;
        EXPECT_FALSE(ParseJson(c.text, value, err));
        EXPECT_EQ(err.line, c.line);
        EXPECT_EQ(err.column, c.column);
        EXPECT_NE(err.message.find(c.fragment), std::string::npos) << err.message;
        EXPECT_EQ(value.kind, JsonKind::Null);  // nothing half-parsed is left behind
        EXPECT_TRUE(value.items.empty());
    }
}

TEST(JsonTest, DuplicateKeysAreFoundInLargeObjectsToo) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i) {
        text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    }
    text += "\"key42\": 0}";
    JsonValue value;
    JsonError err;
    EXPECT_FALSE(ParseJson(text, value, err));
    EXPECT_EQ(err.line, 101);
    EXPECT_EQ(err.message, "duplicate key 'key42'");

    // Searching from the end finds the repeated key and leaves the first key42 alone. With the new
    // name all 101 keys differ and the same text must parse.
    text.replace(text.rfind("key42"), 5, "key100");
    const JsonValue parsed = ParseOrFail(text);
    EXPECT_EQ(parsed.members.size(), 101u);
    EXPECT_EQ(parsed.Find("key99")->integer, 99);
}

TEST(JsonTest, NestingUpToTheLimitParsesAndDeeperIsRejected) {
    // Wraps a 1 in the given number of levels: depth 2 with brackets gives "[[1]]".
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    ParseOrFail(nested(kJsonMaxDepth, "[", "]"));
    ParseOrFail(nested(kJsonMaxDepth, "{\"a\":", "}"));

    // The error points at the opening that goes one level too far. A bracket level is one
    // character, so that is column 201; an object level is five characters, so it is 200 * 5 + 1 =
    // 1001. The last text is not even closed, yet the depth must be the error reported, at the
    // same column as in the first case.
    const struct {
        std::string text;
        int column;
    } tooDeep[] = {
        {nested(kJsonMaxDepth + 1, "[", "]"), kJsonMaxDepth + 1},
        {nested(kJsonMaxDepth + 1, "{\"a\":", "}"), kJsonMaxDepth * 5 + 1},
        {std::string(1000000, '['), kJsonMaxDepth + 1},  // hostile: must not exhaust the stack
    };
    for (const auto& c : tooDeep) {
        JsonValue value;
        JsonError err;
        EXPECT_FALSE(ParseJson(c.text, value, err));
        EXPECT_EQ(err.line, 1);
        EXPECT_EQ(err.column, c.column);
        EXPECT_NE(err.message.find("nesting deeper than 200"), std::string::npos) << err.message;
    }
}

TEST(JsonTest, EscapeWritesWhatTheReaderReadsBackForEveryCodePoint) {
    std::string everything;
    for (uint32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogates have no valid UTF-8 form, and the reader rejects them when encoded.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            continue;
        }
        if (codePoint < 0x80) {
            everything += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            // Encoded by hand, so the input does not depend on the code under test. Two bytes hold
            // 5 and 6 bits: U+00E9 gives 0xC0 | 0x03 = 0xC3 and 0x80 | 0x29 = 0xA9.
            everything += static_cast<char>(0xC0 | (codePoint >> 6));
            everything += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            // Three bytes hold 4, 6 and 6 bits: U+20AC gives 0xE2, 0x82, 0xAC.
            everything += static_cast<char>(0xE0 | (codePoint >> 12));
            everything += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            everything += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            // Four bytes hold 3, 6, 6 and 6 bits: U+1F600 gives 0xF0, 0x9F, 0x98, 0x80.
            everything += static_cast<char>(0xF0 | (codePoint >> 18));
            everything += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            everything += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            everything += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    const std::string written = JsonEscape(everything);
    // Line breaks must come out escaped, so that a written string stays on one line.
    EXPECT_EQ(written.find('\n'), std::string::npos);
    EXPECT_EQ(ParseOrFail(written).string, everything);
}

TEST(JsonTest, EscapeQuotesControlsAndReplacesBrokenUtf8) {
    EXPECT_EQ(JsonEscape("a\"b\\c\n\t\x01/\xC3\xA9"), "\"a\\\"b\\\\c\\n\\t\\u0001/\xC3\xA9\"");
    EXPECT_EQ(JsonEscape(""), "\"\"");

    const std::string written = JsonEscape("ok\xFF\xC3");
    // Each broken byte becomes its own replacement character, EF BF BD: 0xFF cannot start a
    // sequence, and 0xC3 lacks the byte that should follow it.
    EXPECT_EQ(written, "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(ParseOrFail(written).string, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonTest, FormatsNumbersShortestAndIntegersPlain) {
    // The text is the shortest that reads back to the same double, and whole values carry no ".0".
    // NaN and the infinities have no JSON form and turn into null.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {3.0, "3"},
        {-42.0, "-42"},
        {1e15, "1000000000000000"},
        {9007199254740992.0, "9007199254740992"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {-2.75, "-2.75"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatJsonNumber(c.value), c.text);
    }
    EXPECT_TRUE(ParseOrFail(FormatJsonNumber(7.0)).IsInteger());
    // A float widened to double keeps its float rounding, and the formatter shows the digits of
    // that double instead of 0.3.
    EXPECT_EQ(FormatJsonNumber(static_cast<double>(0.3f)), "0.30000001192092896");
}

TEST(JsonTest, FormattedNumbersReadBackBitForBit) {
    // A fixed seed, so a failure can be repeated with the same values.
    Random random(77);
    int checked = 0;
    while (checked < 20000) {
        // Random bit patterns reach the whole range of exponents, including very small values that
        // a uniform draw would hardly hit.
        const uint64_t bits = random.NextBits();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        // These are written as null and cannot be read back as numbers; skipping them does not use
        // up any of the 20000 checks.
        if (!std::isfinite(value)) {
            continue;
        }
        const JsonValue parsed = ParseOrFail(FormatJsonNumber(value));
        // Compares bytes because == would accept 0.0 for -0.0.
        ASSERT_EQ(std::memcmp(&parsed.number, &value, sizeof value), 0) << FormatJsonNumber(value);
        ++checked;
    }
}

TEST(JsonTest, ReadFileReturnsTheBytesOrSaysWhyNot) {
    const std::string path = ::testing::TempDir() + "json_test_read_file.json";
    // The line ending, the zero byte and the text after it show any translation or early stop
    // while reading.
    const std::string bytes = std::string("{\"a\": 1}\r\n\xC3\xA9") + std::string(1, '\0') + "tail";
    {
        // Binary mode keeps the platform from changing line endings on the way out, and the
        // enclosing block closes the file before it is read.
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string out;
    std::string err;
    EXPECT_TRUE(ReadFile(path, out, err));
    EXPECT_EQ(out, bytes);
    // With the file removed, the same path serves as the missing file below.
    std::remove(path.c_str());

    // Old content must not survive a failed read, where a caller could take it for the file's.
    out = "stale";
    EXPECT_FALSE(ReadFile(path, out, err));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find(path), std::string::npos);
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;

    // A directory exists but has no bytes to return as a file, so this has to fail as well.
    EXPECT_FALSE(ReadFile(::testing::TempDir(), out, err));
    EXPECT_NE(err.find("cannot"), std::string::npos) << err;
}

}  // namespace
}  // namespace lumivar
