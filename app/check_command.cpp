#include "app/check_command.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/content_checkers.h"
#include "app/game_setup.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe_file.h"
#include "platform/core/json.h"

namespace lumivar {

namespace {

// The checker for this file, or null with the fault in `errors`; `root` is the parsed file.
const ContentChecker* Classify(const std::vector<ContentChecker>& checkers, const std::string& path, JsonValue& root,
                               std::vector<std::string>& errors) {
    std::string error;
    if (!ReadJsonFile(path, root, error)) {
        errors.push_back(error);
        return nullptr;
    }
    for (const ContentChecker& checker : checkers)
        if (checker.recognises(root)) return &checker;
    errors.push_back(path + ":" + std::to_string(root.line) +
                     ": not a content file this tool knows (a scene has a top-level \"objects\" key)");
    return nullptr;
}

// The content folder a file belongs to: the nearest folder above it with a
// scenes/ folder, as the shipped content and a test's have; else its own.
std::string ContentFolderOf(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path absolute = fs::absolute(file, ignored);
    for (fs::path at = absolute.parent_path(); !at.empty(); at = at.parent_path()) {
        if (fs::is_directory(at / "scenes", ignored)) return at.string();
        if (at == at.root_path()) break;
    }
    return absolute.parent_path().string();
}

// "file:line: ..." faults in the order their files first appear, by line
// within each, each once: a prefab instanced twice says its fault once, at
// its first instance.
void SortAndMerge(std::vector<std::string>& faults) {
    struct Place {
        size_t fileOrder;
        long line;
    };
    std::vector<std::string> files;
    const auto placeOf = [&](const std::string& fault) {
        const size_t colon = fault.find(':');
        const std::string file = fault.substr(0, colon);
        size_t order = std::find(files.begin(), files.end(), file) - files.begin();
        if (order == files.size()) files.push_back(file);
        long line = 0;
        if (colon != std::string::npos) line = std::strtol(fault.c_str() + colon + 1, nullptr, 10);
        return Place{order, line};
    };
    std::vector<std::pair<Place, std::string>> placed;
    for (std::string& fault : faults) placed.emplace_back(placeOf(fault), std::move(fault));
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first.fileOrder != b.first.fileOrder ? a.first.fileOrder < b.first.fileOrder
                                                      : a.first.line < b.first.line;
    });
    // A prefab's fault is the same whichever instance met it: named at the first.
    const auto withoutInstance = [](const std::string& fault) { return fault.substr(0, fault.rfind(" (instanced at ")); };
    std::vector<std::string> said;
    faults.clear();
    for (auto& [place, fault] : placed) {
        const std::string key = withoutInstance(fault);
        if (std::find(said.begin(), said.end(), key) != said.end()) continue;
        said.push_back(key);
        faults.push_back(std::move(fault));
    }
}

// A whole content folder: every file by its kind, then what only the whole
// shows: every clip a file names has a recipe in sounds/, and every recipe's
// score and recording is there.
bool CheckFolder(Game& game, const std::string& folder, std::vector<std::string>& errors, int& files) {
    game.SetContentRoot(folder);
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
        good = checker != nullptr && (recipes || checker->check(game, path, errors)) && good;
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
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / relative, code)) {
            errors.push_back(recipe.sourceFile + ":" + std::to_string(recipe.line) + ": sound '" + name + "': " +
                             (recipe.score.empty() ? "file" : "score") + " '" + relative + "' is not there");
            good = false;
        }
    }
    return good;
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
        std::error_code code;
        bool good = false;
        std::string kind;
        if (std::filesystem::is_directory(path, code)) {
            int files = 0;
            good = CheckFolder(*game, path, errors, files);
            kind = "content folder, " + std::to_string(files) + " files";
        } else {
            // Prefabs resolve as a run of that content would resolve them.
            game->SetContentRoot(command.contentDir ? *command.contentDir : ContentFolderOf(path));
            JsonValue root;
            const ContentChecker* checker = Classify(checkers, path, root, errors);
            good = checker != nullptr && checker->check(*game, path, errors);
            if (checker != nullptr) kind = checker->kind;
        }
        SortAndMerge(errors);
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
