/*
 * Works out where the preference file belongs from environment variables, read through a lookup
 * the caller can supply, and tries the data folder before the home folder. It only builds the path
 * and creates no folder.
 */
#include "platform/system/preference_path.h"

#include <optional>
#include <string>

namespace lumivar {

namespace {

std::optional<std::filesystem::path> AbsoluteFolder(const EnvironmentLookup& environment, std::string_view name) {
    const std::optional<std::string> value = environment(name);
    // A relative value such as `data` counts as unset, so the next candidate gets its turn.
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    return std::filesystem::path(*value);
}

}  // namespace

std::filesystem::path DefaultPreferencePath(const EnvironmentLookup& environment) {
    if (const auto dataHome = AbsoluteFolder(environment, "XDG_DATA_HOME"))
        return *dataHome / "lumivar" / "prefs.json";
    if (const auto home = AbsoluteFolder(environment, "HOME"))
        return *home / ".local" / "share" / "lumivar" / "prefs.json";
    return {};
}

std::filesystem::path DefaultPreferencePath() { return DefaultPreferencePath(ProcessEnvironment()); }

}  // namespace lumivar
