/*
 * Runs each named file through the one checker that recognises it and turns the outcome into
 * printed lines and an exit code. Classify parses the file only to pick the checker; the checker
 * then gets the path, not the parsed tree. One game and one checker list serve the whole run, and
 * a bad file does not stop the ones after it.
 */
#include "app/check_command.h"

#include <string>
#include <vector>

#include "app/content_checkers.h"
#include "app/game_setup.h"
#include "platform/core/json.h"

namespace lumivar {

namespace {

// The checker for this file, or null with the fault in `errors`.
const ContentChecker* Classify(const std::vector<ContentChecker>& checkers, const std::string& path,
                               std::vector<std::string>& errors) {
    std::string text;
    std::string error;
    if (!ReadFile(path, text, error)) {
        errors.push_back(error);
        return nullptr;
    }
    JsonValue root;
    JsonError parseError;
    if (!ParseJson(text, root, parseError)) {
        errors.push_back(FormatJsonError(path, parseError));
        return nullptr;
    }
    // The first match wins, so the order of the list decides. The pointer returned points into
    // `checkers`, which must outlive it.
    for (const ContentChecker& checker : checkers)
        if (checker.recognises(root)) return &checker;
    errors.push_back(path + ":" + std::to_string(root.line) +
                     ": not a content file this tool knows (a scene has a top-level \"objects\" key)");
    return nullptr;
}

}  // namespace

int RunCheckCommand(const CheckCommand& command, std::ostream& out, std::ostream& err) {
    // The whole game, so components find the modules their checks use, but
    // with preferences in memory: checking touches no file but its own.
    GameSetup setup;
    setup.preferencePath.clear();
    const std::unique_ptr<Game> game = CreateGame(setup);
    const std::vector<ContentChecker> checkers = ContentCheckers();

    bool allGood = true;
    for (const std::string& path : command.files) {
        std::vector<std::string> errors;
        const ContentChecker* checker = Classify(checkers, path, errors);
        const bool good = checker != nullptr && checker->check(*game, path, errors);
        for (const std::string& fault : errors) err << fault << '\n';
        // Both are asked: a check that returns true yet adds an error still counts as a failure.
        if (good && errors.empty()) {
            out << path << ": ok (" << checker->kind << ")\n";
            continue;
        }
        if (errors.empty()) err << path << ": the " << checker->kind << " check failed without saying why\n";
        allGood = false;
    }
    return allGood ? 0 : 1;
}

}  // namespace lumivar
