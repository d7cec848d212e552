#include <charconv>
#include <cmath>
#include <string_view>

#include "app/command_line.h"

namespace lumivar {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Command ParseExplore(const std::vector<std::string>& args) {
    ExploreCommand command;
    bool sceneGiven = false;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return UsageError{option + " needs a value"};
        const std::string& value = args[i + 1];
        int number = 0;
        if (option == "--scene") {
            if (!ParseNumber(value, command.scene) || command.scene < 0)
                return UsageError{"--scene: '" + value + "' is not a build index (an integer >= 0)"};
            sceneGiven = true;
        } else if (option == "--key") {
            if (!ParseNumber(value, number) || number < 0 || number > kMaxLevelKey)
                return UsageError{"--key: '" + value + "' is not a level key (0 to 5)"};
            command.key = number;
        } else if (option == "--entry") {
            if (!ParseNumber(value, number) || number < 0 || number > kMaxLevelEntry)
                return UsageError{"--entry: '" + value + "' is not a level-selection entry (0 to 23)"};
            command.entry = number;
        } else if (option == "--minutes") {
            if (!ParseNumber(value, command.minutes) || !std::isfinite(command.minutes) || command.minutes <= 0.0)
                return UsageError{"--minutes: '" + value + "' is not a time in minutes (a number above 0)"};
        } else if (option == "--seed") {
            if (!ParseNumber(value, command.seed)) return UsageError{"--seed: '" + value + "' is not a seed (an integer >= 0)"};
        } else if (option == "--seeds") {
            if (!ParseNumber(value, command.seeds) || command.seeds < 1 || command.seeds > 1000)
                return UsageError{"--seeds: '" + value + "' is not a count of seeds (1 to 1000)"};
        } else if (option == "--jobs") {
            if (!ParseNumber(value, command.jobs) || command.jobs < 1 || command.jobs > 256)
                return UsageError{"--jobs: '" + value + "' is not a count of processes (1 to 256)"};
        } else if (option == "--out" || option == "--content") {
            if (value.empty()) return UsageError{option + " needs a folder name"};
            (option == "--out" ? command.outDir : command.contentDir) = value;
        } else {
            return UsageError{"unknown explore option '" + option + "'"};
        }
    }
    if (command.key && command.entry) return UsageError{"explore starts at --key K or at --entry E, not both"};
    if (command.entry && sceneGiven) return UsageError{"--entry starts from scene 0's menu; drop --scene"};
    if (command.key && command.scene != 1 && command.scene != 2)
        return UsageError{"--key: only scenes 1 and 2 have level keys (scene 0 starts at --entry E)"};
    return command;
}

}  // namespace lumivar
