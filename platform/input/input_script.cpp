#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/json.h"

namespace lumivar {
namespace {

// '\r' counts as whitespace so that lines ending in "\r\n" lose it in Trim; '\n' is absent because
// the lines are already split there.
constexpr std::string_view kWhitespace = " \t\r";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

// Splits off the first whitespace-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    // Trimmed at both ends on entry and exit, `rest` is empty exactly when no word is left, which
    // the callers rely on. "1.5  tap Red Box" yields "1.5" and leaves "tap Red Box".
    rest = Trim(rest);
    const size_t end = rest.find_first_of(kWhitespace);
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

// A finite, non-negative number of seconds written in full.
std::optional<double> ParseSeconds(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so `ptr != end` is what rejects
    // "1.5s". It also accepts "inf" and "nan", hence the isfinite test. An empty word fails
    // through `ec`.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}

std::optional<ScriptActionKind> FindActionKind(std::string_view word) {
    constexpr ScriptActionKind kinds[] = {ScriptActionKind::Click, ScriptActionKind::Down,   ScriptActionKind::Up,
                                          ScriptActionKind::Key,   ScriptActionKind::Hold,   ScriptActionKind::Tap,
                                          ScriptActionKind::Select, ScriptActionKind::Slide};
    for (ScriptActionKind kind : kinds)
        if (word == ScriptActionName(kind)) return kind;
    return std::nullopt;
}

// Parses one line without its comment; an empty `error` means success.
ScriptAction ParseLine(std::string_view rest, std::string& error) {
    ScriptAction action;
    const std::string_view timeWord = NextWord(rest);
    const std::optional<double> time = ParseSeconds(timeWord);
    if (!time) {
        error = "bad time '" + std::string(timeWord) + "' (seconds, 0 or more)";
        return action;
    }
    action.time = *time;

    const std::string_view actionWord = NextWord(rest);
    if (actionWord.empty()) {
        error = "missing action after the time";
        return action;
    }
    const std::optional<ScriptActionKind> kind = FindActionKind(actionWord);
    if (!kind) {
        error = "unknown action '" + std::string(actionWord) + "' (click, down, up, key, hold, tap, select or slide)";
        return action;
    }
    action.kind = *kind;
    const std::string what = ScriptActionName(action.kind);

    if (action.kind == ScriptActionKind::Select || action.kind == ScriptActionKind::Slide) {
        // NAME VALUE: the last word is the value, all before it the name.
        const size_t split = rest.find_last_of(kWhitespace);
        if (split == std::string_view::npos) {
            error = what + " needs an object name and " +
                    (action.kind == ScriptActionKind::Select ? "a row index" : "a value");
            return action;
        }
        action.name = std::string(Trim(rest.substr(0, split)));
        const std::string_view valueWord = rest.substr(split + 1);
        const char* end = valueWord.data() + valueWord.size();
        if (action.kind == ScriptActionKind::Select) {
            const auto [ptr, ec] = std::from_chars(valueWord.data(), end, action.index);
            if (ec != std::errc() || ptr != end || action.index < 0)
                error = "bad row index '" + std::string(valueWord) + "' (an integer, 0 or more)";
        } else {
            const auto [ptr, ec] = std::from_chars(valueWord.data(), end, action.value);
            if (ec != std::errc() || ptr != end || !std::isfinite(action.value))
                error = "bad slider value '" + std::string(valueWord) + "' (a number)";
        }
        return action;
    }

    if (action.kind != ScriptActionKind::Key && action.kind != ScriptActionKind::Hold) {
        // The rest of the line is the object's name, spaces and all.
        if (rest.empty()) error = what + " needs an object name";
        action.name = std::string(rest);
        return action;
    }

    const std::string_view keyWord = NextWord(rest);
    if (keyWord.empty()) {
        error = what + " needs a key name";
        return action;
    }
    if (const std::optional<Action> named = FindAction(keyWord)) {
        action.action = named;
    } else if (const std::optional<Key> key = FindKey(keyWord)) {
        action.key = *key;
    } else {
        error = "unknown key '" + std::string(keyWord) + "' (" + KnownKeyNames() +
                "; or an action: WalkLeft, WalkRight, Jump, Use, Pause, Swing)";
        return action;
    }

    if (action.kind == ScriptActionKind::Hold) {
        const std::string_view secondsWord = NextWord(rest);
        if (secondsWord.empty()) {
            error = "hold needs the seconds to hold the key";
            return action;
        }
        const std::optional<double> seconds = ParseSeconds(secondsWord);
        if (!seconds) {
            error = "bad duration '" + std::string(secondsWord) + "' (seconds, 0 or more)";
            return action;
        }
        action.seconds = *seconds;
    }
    if (!rest.empty()) error = "unexpected '" + std::string(rest) + "' after the " + what + " action";
    return action;
}

}  // namespace

const char* ScriptActionName(ScriptActionKind kind) {
    switch (kind) {
    case ScriptActionKind::Click: return "click";
    case ScriptActionKind::Down: return "down";
    case ScriptActionKind::Up: return "up";
    case ScriptActionKind::Key: return "key";
    case ScriptActionKind::Hold: return "hold";
    case ScriptActionKind::Tap: return "tap";
    case ScriptActionKind::Select: return "select";
    case ScriptActionKind::Slide: return "slide";
    }
    // Reached only by a value outside the enum. With no default case, compilers that check enum
    // switches can point out an action without a name.
    return "?";
}

bool ParseInputScript(std::string_view text, const std::string& file, InputScript& out,
                      std::vector<std::string>& errors) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor

    InputScript script;
    script.file = file;
    bool ok = true;
    int lineNumber = 0;
    // A newline at the very end leaves `text` empty and ends the loop, so it adds no extra line.
    // Empty text gets one pass, which finds a blank line, and parses to a script without actions.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

        // The comment is cut before anything else is parsed, so an object name containing '#'
        // cannot be written in a script.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::string error;
        ScriptAction action = ParseLine(line, error);
        if (!error.empty()) {
            // Parsing goes on after a fault so that one run reports every bad line.
            errors.push_back(file + ":" + std::to_string(lineNumber) + ": " + error);
            ok = false;
            continue;
        }
        action.line = lineNumber;
        script.actions.push_back(std::move(action));
    }
    if (!ok) return false;

    // The sort must be stable to keep file order among equal times: lines at 2, 1 and 2 seconds
    // become the second, first and third. ParseSeconds lets no NaN through, which would break the
    // ordering `<` has to give.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    out = std::move(script);
    return true;
}

// The path doubles as the file name in messages and in the script. A failed read adds the reader's
// own message and leaves `out` alone.
bool LoadInputScript(const std::string& path, InputScript& out, std::vector<std::string>& errors) {
    std::string text;
    std::string error;
    if (!ReadFile(path, text, error)) {
        errors.push_back(error);
        return false;
    }
    return ParseInputScript(text, path, out, errors);
}

}  // namespace lumivar
