#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_script.h"

namespace lumivar {
namespace {

TEST(InputScript, ParsesEveryActionAndSortsByTimeKeepingTheFileOrderOfTies) {
    // The lines are out of time order on purpose, and they mix in comments, a blank line, a
    // carriage return, a time without decimals and a last line with no newline. None of these may
    // change the parsed values or shift the line numbers.
    const std::string text =
        "# opening\n"
        "3.0  key    Return          # key held for one frame\n"
        "0.5  click  Start Button    # a name with a space\n"
        "\n"
        "3.0  hold   Space 1.5\r\n"
        "1.0  down   RightButton\n"
        "2    up     RightButton\n"
        "4.0  tap    TorchIcon\n"
        "5.0  select Language Dropdown 3\n"
        "5.5  slide  Volume -0.25";
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseInputScript(text, "run.txt", script, errors)) << errors.front();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(script.file, "run.txt");

    // An action without a key is expected to hold Key::Return, and one without a duration 0
    // seconds. Lines count from 1 and include comments and blanks: the click is the third line of
    // the text, though it sorts first.
    struct Expected {
        double time;
        ScriptActionKind kind;
        std::string name;
        Key key;
        double seconds;
        int line;
    };
    const Expected expected[] = {
        {0.5, ScriptActionKind::Click, "Start Button", Key::Return, 0.0, 3},
        {1.0, ScriptActionKind::Down, "RightButton", Key::Return, 0.0, 6},
        {2.0, ScriptActionKind::Up, "RightButton", Key::Return, 0.0, 7},
        {3.0, ScriptActionKind::Key, "", Key::Return, 0.0, 2},
        {3.0, ScriptActionKind::Hold, "", Key::Space, 1.5, 5},
        {4.0, ScriptActionKind::Tap, "TorchIcon", Key::Return, 0.0, 8},
        {5.0, ScriptActionKind::Select, "Language Dropdown", Key::Return, 0.0, 9},
        {5.5, ScriptActionKind::Slide, "Volume", Key::Return, 0.0, 10},
    };
    // A fatal check, because the loop and the two lines after it index the actions by position.
    ASSERT_EQ(script.actions.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ScriptAction& a = script.actions[i];
        const Expected& e = expected[i];
        // Exact comparison works here because the times and durations, such as 0.5 and 1.5, have
        // exact binary forms.
        EXPECT_EQ(a.time, e.time) << i;
        EXPECT_EQ(a.kind, e.kind) << i;
        EXPECT_EQ(a.name, e.name) << i;
        EXPECT_EQ(a.key, e.key) << i;
        EXPECT_EQ(a.seconds, e.seconds) << i;
        EXPECT_EQ(a.line, e.line) << i;
    }
    // Positions 6 and 7 are the select and the slide after sorting. The last word is the number
    // and the words before it form the name, so "Language Dropdown 3" gives row 3 of "Language
    // Dropdown".
    EXPECT_EQ(script.actions[6].index, 3);
    EXPECT_EQ(script.actions[7].value, -0.25f);
}

TEST(InputScript, FaultyLinesAreReportedWithTheirLineNumbers) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"soon click Start", "script.txt:2: bad time 'soon' (seconds, 0 or more)"},
        {"-1 click Start", "script.txt:2: bad time '-1' (seconds, 0 or more)"},
        {"1.5s click Start", "script.txt:2: bad time '1.5s' (seconds, 0 or more)"},
        {"nan key Return", "script.txt:2: bad time 'nan' (seconds, 0 or more)"},
        {"2.0", "script.txt:2: missing action after the time"},
        {"2.0 # only a comment after the time", "script.txt:2: missing action after the time"},
        {"2.0 press Start", "script.txt:2: unknown action 'press' (click, down, up, key, hold, tap, select or slide)"},
        {"2.0 Click Start", "script.txt:2: unknown action 'Click' (click, down, up, key, hold, tap, select or slide)"},
        {"2.0 click", "script.txt:2: click needs an object name"},
        {"2.0 tap   # where?", "script.txt:2: tap needs an object name"},
        {"2.0 key", "script.txt:2: key needs a key name"},
        {"2.0 key Enter",
         "script.txt:2: unknown key 'Enter' (a key such as Return, Space, Escape, LeftArrow, RightArrow, UpArrow, "
         "DownArrow, A to Z, Digit0 to Digit9, F1 to F12, Tab or LeftShift, or a gamepad's such as PadSouth, PadEast, "
         "PadStart, PadLeft or StickLeft; or an action: WalkLeft, WalkRight, Jump, Use, Pause, Swing)"},
        {"2.0 key Return Space", "script.txt:2: unexpected 'Space' after the key action"},
        {"2.0 hold Space", "script.txt:2: hold needs the seconds to hold the key"},
        {"2.0 hold Space long", "script.txt:2: bad duration 'long' (seconds, 0 or more)"},
        {"2.0 hold Space -1", "script.txt:2: bad duration '-1' (seconds, 0 or more)"},
        {"2.0 hold Space 1 2", "script.txt:2: unexpected '2' after the hold action"},
        {"2.0 select Quality", "script.txt:2: select needs an object name and a row index"},
        {"2.0 select Quality -1", "script.txt:2: bad row index '-1' (an integer, 0 or more)"},
        {"2.0 select Quality High", "script.txt:2: bad row index 'High' (an integer, 0 or more)"},
        {"2.0 slide", "script.txt:2: slide needs an object name and a value"},
        {"2.0 slide Volume loud", "script.txt:2: bad slider value 'loud' (a number)"},
        {"2.0 slide Volume inf", "script.txt:2: bad slider value 'inf' (a number)"},
    };
    for (const Case& c : cases) {
        InputScript script;
        script.file = "untouched";
        std::vector<std::string> errors;
        const std::string text = std::string("0.5 click Start\n") + c.line + "\n3.0 key Return\n";
        EXPECT_FALSE(ParseInputScript(text, "script.txt", script, errors)) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(script.file, "untouched") << "a faulty script leaves the result alone";
    }
}

TEST(InputScript, EveryFaultyLineIsReportedAtOnce) {
    InputScript script;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseInputScript("x key Return\n1 key Return\n2 jump\n", "s", script, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"s:1: bad time 'x' (seconds, 0 or more)",
                                                "s:3: unknown action 'jump' (click, down, up, key, hold, tap, select or slide)"}));
}

TEST(InputScript, AnUnreadableFileIsAnError) {
    InputScript script;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadInputScript("/nonexistent/lumivar/run.txt", script, errors));
    ASSERT_EQ(errors.size(), 1u);
    // The wording is left open; the message only has to contain the path.
    EXPECT_NE(errors[0].find("/nonexistent/lumivar/run.txt"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lumivar
