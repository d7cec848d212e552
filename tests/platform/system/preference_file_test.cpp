/*
 * Pins down the text format of preference files for both reading and writing. ParsePreferenceFile
 * returns either a PreferenceMap or a PreferenceParseError, and two tables run through it: a good
 * text must give exactly the expected map, a bad one an error whose reason contains a given
 * fragment. The writer's output is compared character by character with a fixed text and then
 * parsed again, to show that the values survive the round trip.
 */
#include "platform/system/preference_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

// The flag comes first and is true for an int. The number that the flag does not select is left at
// zero.
PreferenceValue Int(int value) { return {true, value, 0.0f}; }
PreferenceValue Float(float value) { return {false, 0, value}; }

struct ValidFile {
    std::string text;
    PreferenceMap expected;
};

TEST(PreferenceFileTest, ReadsEveryFormOfAValidFile) {
    const std::vector<ValidFile> files {
        {"{}", {}},
        {" \t\r\n{ }\n", {}},
        {R"({"ints": {}, "floats": {}})", {}},
        {R"({"floats": {"Volume": 0.5}, "ints": {"Continue": 12}})",
         {{"Volume", Float(0.5f)}, {"Continue", Int(12)}}},
        {R"({"ints":{"a":-0,"b":2147483647,"c":-2147483648}})",
         {{"a", Int(0)}, {"b", Int(2147483647)}, {"c", Int(-2147483647 - 1)}}},
        {R"({"floats": {"whole": 1, "exp": 2.5E+2, "small": -1e-3}})",
         {{"whole", Float(1.0f)}, {"exp", Float(250.0f)}, {"small", Float(-0.001f)}}},
        {R"({"ints": {"\u00e9t\u00C9": 1, "\ud83d\ude00": 2, "\"\\\/\b\f\n\r\t": 3, "\u0000": 4}})",
         {{"\xC3\xA9t\xC3\x89", Int(1)}, {"\xF0\x9F\x98\x80", Int(2)}, {"\"\\/\b\f\n\r\t", Int(3)},
          {std::string(1, '\0'), Int(4)}}},
        {"{\"ints\": {\"\xE9\x94\xAE\": 5}}", {{"\xE9\x94\xAE", Int(5)}}},
    };
    for (const ValidFile& file : files) {
        const auto parsed = ParsePreferenceFile(file.text);
        // The text after << is evaluated only when the check fails, so std::get finds the error
        // there and does not throw.
        ASSERT_TRUE(std::holds_alternative<PreferenceMap>(parsed))
            << file.text << "\n" << std::get<PreferenceParseError>(parsed).Describe();
        EXPECT_EQ(std::get<PreferenceMap>(parsed), file.expected) << file.text;
    }
}

struct BadFile {
    std::string text;
    std::string reasonFragment;  // what the error must say
};

TEST(PreferenceFileTest, RejectsAnythingElseAndSaysWhy) {
    // Notation counts as well as value: 1e2 is a whole number, yet it is refused among the ints.
    // 2147483648 and -2147483649 are each one step outside the 32-bit range, and 1e39 is beyond
    // the largest float, about 3.4e38. Of the byte sequences, C3 28 lacks a continuation byte, C0
    // AF is an overlong form of '/', and ED A0 80 encodes a surrogate. Texts with zero bytes pass
    // their length, or they would be cut short.
    const std::vector<BadFile> files {
        {"", "end of the file"},
        {"   ", "end of the file"},
        {"not json", "one JSON object"},
        {"[]", "one JSON object"},
        {R"({"ints": {"Continue": 12})", "end of the file"},
        {R"({"ints": {"Continue": 1)", "end of the file"},
        {R"({"ints": {"Contin)", "unterminated"},
        {R"({"ints": {"a": 1},})", "expected a string"},
        {R"({"ints": {"a": 1,}})", "expected a string"},
        {R"({"ints": {"a" 1}})", "':'"},
        {R"({} {})", "after the object"},
        {R"({"ints": []})", "\"ints\" must be an object"},
        {R"({"floats": 3})", "\"floats\" must be an object"},
        {R"({"strings": {}})", "unknown member"},
        {R"({"ints": {}, "ints": {}})", "appears twice"},
        {R"({"ints": {"a": "1"}})", "another kind of value"},
        {R"({"ints": {"a": true}})", "another kind of value"},
        {R"({"ints": {"a": null}})", "another kind of value"},
        {R"({"ints": {"a": {}}})", "another kind of value"},
        {R"({"ints": {"a": 1.5}})", "whole number"},
        {R"({"ints": {"a": 1e2}})", "whole number"},
        {R"({"ints": {"a": 2147483648}})", "32-bit"},
        {R"({"ints": {"a": -2147483649}})", "32-bit"},
        {R"({"ints": {"a": 99999999999999999999999}})", "32-bit"},
        {R"({"floats": {"a": 1e39}})", "out of range"},
        {R"({"floats": {"a": -1e39}})", "out of range"},
        {R"({"ints": {"a": 01}})", "leading zeros"},
        {R"({"ints": {"a": +1}})", "expected a number"},
        {R"({"floats": {"a": .5}})", "expected a number"},
        {R"({"floats": {"a": 1.}})", "digit after '.'"},
        {R"({"floats": {"a": 1e}})", "exponent"},
        {R"({"ints": {"a": -}})", "expected a digit"},
        {R"({"floats": {"a": NaN}})", "expected a number"},
        {R"({"ints": {"a": 1, "a": 2}})", "more than once"},
        {R"({"ints": {"a": 1}, "floats": {"a": 2}})", "more than once"},
        {R"({"ints": {"\x": 1}})", "invalid escape"},
        {R"({"ints": {"\u12": 1}})", "hex digit"},
        {R"({"ints": {"\ud800": 1}})", "low surrogate"},
        {R"({"ints": {"\ud800\u0041": 1}})", "low surrogate"},
        {R"({"ints": {"\udc00": 1}})", "lone low surrogate"},
        {"{\"ints\": {\"tab\there\": 1}}", "control character"},
        {"{\"ints\": {\"\xC3\x28\": 1}}", "UTF-8"},
        {"{\"ints\": {\"\xC0\xAF\": 1}}", "UTF-8"},
        {"{\"ints\": {\"\xED\xA0\x80\": 1}}", "UTF-8"},
        {"\xEF\xBB\xBF{}", "one JSON object"},
        {std::string("{\0}", 3), "expected a string"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "one JSON object"},
    };
    for (const BadFile& file : files) {
        const auto parsed = ParsePreferenceFile(file.text);
        ASSERT_TRUE(std::holds_alternative<PreferenceParseError>(parsed)) << file.text;
        // Only a fragment has to match, so the wording around it can change without breaking the
        // table.
        EXPECT_NE(std::get<PreferenceParseError>(parsed).reason.find(file.reasonFragment), std::string::npos)
            << file.text << "\ngave: " << std::get<PreferenceParseError>(parsed).reason;
    }
}

TEST(PreferenceFileTest, ErrorsPointAtTheirLineAndColumn) {
    // Lines and columns count from 1. On the third line four blanks, "a", the colon and a blank
    // fill columns 1 to 9, so column 10 is where the number starts, not its decimal point.
    const auto parsed = ParsePreferenceFile("{\n  \"ints\": {\n    \"a\": 1.5\n  }\n}\n");
    ASSERT_TRUE(std::holds_alternative<PreferenceParseError>(parsed));
    const PreferenceParseError& error = std::get<PreferenceParseError>(parsed);

    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 10u);
    // rfind with position 0 looks only at the start, so this checks that the description begins
    // with the position.
    EXPECT_EQ(error.Describe().rfind("line 3, column 10: ", 0), 0u) << error.Describe();
}

TEST(PreferenceFileTest, WritesSortedGroupsOneKeyALine) {
    // The keys are given out of order. They are written in byte order, which puts \x01 first and
    // capitals before small letters, so Volume precedes tenth. The float nearest to 0.1 must come
    // out as 0.1, not with the extra digits it has as a double.
    const PreferenceMap values {
        {"Volume", Float(0.5f)}, {"UnlockedCheckpoints", Int(13)}, {"Continue", Int(12)},
        {"tenth", Float(0.1f)},  {"say \"hi\"\n", Int(-1)},        {"\x01", Int(0)},
    };
    std::string text;
    WritePreferenceFile(values, text);

    EXPECT_EQ(text,
              "{\n"
              "  \"ints\": {\n"
              "    \"\\u0001\": 0,\n"
              "    \"Continue\": 12,\n"
              "    \"UnlockedCheckpoints\": 13,\n"
              "    \"say \\\"hi\\\"\\n\": -1\n"
              "  },\n"
              "  \"floats\": {\n"
              "    \"Volume\": 0.5,\n"
              "    \"tenth\": 0.1\n"
              "  }\n"
              "}\n");
    const auto parsed = ParsePreferenceFile(text);
    ASSERT_TRUE(std::holds_alternative<PreferenceMap>(parsed));
    EXPECT_EQ(std::get<PreferenceMap>(parsed), values);
}

TEST(PreferenceFileTest, WritesAnEmptyStoreAsEmptyGroups) {
    // The old contents show that the writer replaces the string and does not append to it.
    std::string text = "left over";
    WritePreferenceFile({}, text);

    EXPECT_EQ(text, "{\n  \"ints\": {},\n  \"floats\": {}\n}\n");
}

}  // namespace
}  // namespace lumivar
