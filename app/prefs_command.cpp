#include "app/prefs_command.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/debug_log.h"
#include "platform/core/quoted.h"
#include "platform/system/preference_path.h"
#include "platform/system/preference_store.h"

namespace lumivar {

namespace {

// isInt tells which of the two numbers counts; the parser leaves the other at 0.
struct TypedValue {
    bool isInt = true;
    int intValue = 0;
    float floatValue = 0.0f;
};

// An integer literal is an int; a number with '.' or an exponent a float.
bool ParseTypedValue(std::string_view text, TypedValue& out, std::string& error) {
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);  // from_chars takes no '+'
    const bool looksFloat = digits.find_first_of(".eE") != std::string_view::npos;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!looksFloat) {
        long long value = 0;
        const auto [end, status] = std::from_chars(first, last, value);
        if (digits.empty() || (status != std::errc() && status != std::errc::result_out_of_range) || end != last) {
            error = Quoted(text) + " is neither an integer nor a number with '.' or an exponent";
            return false;
        }
        if (status == std::errc::result_out_of_range || value < INT_MIN || value > INT_MAX) {
            error = Quoted(text) + " is outside the range of an int";
            return false;
        }
        out = {true, static_cast<int>(value), 0.0f};
        return true;
    }
    double value = 0.0;
    const auto [end, status] = std::from_chars(first, last, value);
    // 1e400 is a number, only too large for a float to hold.
    const bool outOfRange = status == std::errc::result_out_of_range;
    if (digits.empty() || (status != std::errc() && !outOfRange) || end != last || (!outOfRange && !std::isfinite(value))) {
        error = Quoted(text) + " is not a number";
        return false;
    }
    if (outOfRange || std::fabs(value) > FLT_MAX) {
        error = Quoted(text) + " is outside the range of a float";
        return false;
    }
    out = {false, 0, static_cast<float>(value)};
    return true;
}

// A key's type: an int key reads the same whatever the default; a float
// key reads as the default through GetInt.
bool IsIntKey(const PreferenceStore& store, std::string_view key) {
    // A stored int 5 gives 5 both times; a float key gives 0 and then 1, so the comparison fails.
    return store.GetInt(key, 0) == store.GetInt(key, 1);
}

std::string FormatFloat(float value) {
    char buffer[32];
    const auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, status == std::errc() ? end : buffer);
    // to_chars gives the shortest text that reads back as the same float, so 3.0f arrives as "3"
    // and would be taken for an int without the suffix. "0.5" and "1e+20" already show their type.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string FormatValue(const PreferenceStore& store, std::string_view key) {
    return IsIntKey(store, key) ? std::to_string(store.GetInt(key)) : FormatFloat(store.GetFloat(key));
}

int Written(PreferenceStore& store, const std::filesystem::path& path, std::ostream& err) {
    if (store.Flush()) return 0;
    err << "lumivar: " << path.string() << " was not written\n";
    return 1;
}

}  // namespace

int RunPrefsCommand(const PrefsCommand& command, const EnvironmentLookup& environment, std::ostream& out,
                    std::ostream& err) {
    const std::filesystem::path path =
        command.prefsPath ? std::filesystem::path(*command.prefsPath) : DefaultPreferencePath(environment);
    if (path.empty()) {
        err << "lumivar: no place for preferences (neither XDG_DATA_HOME nor HOME is an absolute folder); "
               "give one with --prefs FILE\n";
        return 1;
    }

    TypedValue value;
    if (command.action == PrefsCommand::Action::Set) {
        std::string error;
        if (!ParseTypedValue(command.value, value, error)) {
            err << "lumivar: prefs set: " << error << '\n';
            return 2;
        }
    }

    DebugLog log;  // the store reports what went wrong here
    // Added before Load so that messages from loading reach err as well. The log is declared ahead
    // of the store and is therefore destroyed after it.
    log.AddListener([&err](std::string_view line) { err << "lumivar: " << line << '\n'; });
    PreferenceStore store(path, log);
    store.Load();

    switch (command.action) {
        case PrefsCommand::Action::List:
            for (const std::string& key : store.Keys()) out << key << " = " << FormatValue(store, key) << '\n';
            return 0;
        case PrefsCommand::Action::Get:
            if (!store.HasKey(command.key)) {
                err << "lumivar: no preference '" << command.key << "' in " << path.string() << '\n';
                return 1;
            }
            out << FormatValue(store, command.key) << '\n';
            return 0;
        case PrefsCommand::Action::Set: {
            const bool set = value.isInt ? store.SetInt(command.key, value.intValue)
                                         : store.SetFloat(command.key, value.floatValue);
            if (!set) return 1;  // the log said why
            return Written(store, path, err);
        }
        case PrefsCommand::Action::Reset:
            store.DeleteAll();
            return Written(store, path, err);
    }
    return 1;
}

}  // namespace lumivar
