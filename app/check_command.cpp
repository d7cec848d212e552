#include "app/check_command.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/content_checkers.h"
#include "app/game_setup.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/score.h"
#include "platform/audio/sound_recipe_file.h"
#include "platform/core/json.h"

namespace lumivar {

namespace {

// The checker for this file, or null with the fault in `errors`; `root` is the parsed file.
const ContentChecker* Classify(const std::vector<ContentChecker>& checkers, const std::string& path, JsonValue& root,
                               std::vector<std::string>& errors) {
    std::string text;
    std::string error;
    if (!ReadFile(path, text, error)) {
        errors.push_back(error);
        return nullptr;
    }
    JsonError parseError;
    if (!ParseJson(text, root, parseError)) {
        errors.push_back(FormatJsonError(path, parseError));
        return nullptr;
    }
    for (const ContentChecker& checker : checkers)
        if (checker.recognises(root)) return &checker;
    errors.push_back(path + ":" + std::to_string(root.line) +
                     ": not a content file this tool knows (a scene has a top-level \"objects\" key)");
    return nullptr;
}

std::unique_ptr<Game> CheckingGame(const std::string& contentRoot) {
    // The whole game, so components find the modules their checks use, but
    // with preferences in memory: checking touches no file but its own.
    GameSetup setup;
    setup.contentRoot = contentRoot;
    setup.preferencePath.clear();
    return CreateGame(setup);
}

// A whole content folder: every file by its kind, then what only the whole
// shows: every clip a file names has a recipe in sounds/, and every recipe's
// score and recording is there.
bool CheckFolder(const std::string& folder, std::vector<std::string>& errors, int& files) {
    const std::unique_ptr<Game> game = CheckingGame(folder);
    const std::vector<ContentChecker> checkers = ContentCheckers();
    std::vector<std::string> paths;
    std::error_code code;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());

    bool good = true;
    std::vector<std::pair<std::string, ClipMention>> mentions;
    for (const std::string& path : paths) {
        JsonValue root;
        const ContentChecker* checker = Classify(checkers, path, root, errors);
        // Recipe files are read together below, which also finds a name written in two of them.
        const bool recipes = checker != nullptr && root.Find("sounds") != nullptr;
        good = checker != nullptr && (recipes || checker->check(*game, path, errors)) && good;
        std::vector<ClipMention> found;
        FindClipMentions(root, found);
        for (ClipMention& mention : found) mentions.emplace_back(path, std::move(mention));
    }
    files = static_cast<int>(paths.size());

    SoundRecipes recipes;
    good = ReadSoundRecipes(folder, recipes, errors) && good;
    for (const auto& [path, mention] : mentions) {
        if (mention.hasFile || recipes.contains(mention.name)) continue;
        errors.push_back(path + ":" + std::to_string(mention.line) + ": clip '" + mention.name +
                         "': no recipe in sounds/; every clip the content names needs one");
        good = false;
    }
    for (const auto& [name, recipe] : recipes) {
        const std::string& relative = recipe.score.empty() ? recipe.file : recipe.score;
        if (relative.empty()) continue;
        const std::string where = (std::filesystem::path(folder) / relative).string();
        if (!std::filesystem::is_regular_file(where, code)) {
            errors.push_back(recipe.sourceFile + ":" + std::to_string(recipe.line) + ": sound '" + name + "': " +
                             (recipe.score.empty() ? "file" : "score") + " '" + relative + "' is not there");
            good = false;
        }
    }
    return good;
}

}  // namespace

int RunCheckCommand(const CheckCommand& command, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<Game> game = CheckingGame("");
    const std::vector<ContentChecker> checkers = ContentCheckers();

    bool allGood = true;
    for (const std::string& path : command.files) {
        std::vector<std::string> errors;
        std::error_code code;
        bool good = false;
        std::string kind;
        if (std::filesystem::is_directory(path, code)) {
            int files = 0;
            good = CheckFolder(path, errors, files);
            kind = "content folder, " + std::to_string(files) + " files";
        } else {
            JsonValue root;
            const ContentChecker* checker = Classify(checkers, path, root, errors);
            good = checker != nullptr && checker->check(*game, path, errors);
            if (checker != nullptr) kind = checker->kind;
        }
        for (const std::string& fault : errors) err << fault << '\n';
        if (good && errors.empty()) {
            out << path << ": ok (" << kind << ")\n";
            continue;
        }
        if (errors.empty()) err << path << ": the " << kind << " check failed without saying why\n";
        allGood = false;
    }
    return allGood ? 0 : 1;
}

}  // namespace lumivar
