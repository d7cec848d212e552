#include "platform/content/scene_loader.h"

#include "platform/content/object_reader.h"
#include "platform/content/prefab_reader.h"
#include "platform/content/scene_build.h"
#include "platform/core/game.h"
#include "platform/core/json.h"

namespace lumivar {

namespace {

// Components check what only they understand (clip events naming
// operations, say) once the whole file is in place.
void RunAfterLoad(const std::vector<BuiltComponent>& built, std::vector<std::string>& faults) {
    for (const BuiltComponent& entry : built) {
        if (!entry.clean) continue;
        Component& component = *entry.component;
        try {
            component.AfterLoad(entry.file, faults);
        } catch (const MissingReference& e) {
            faults.push_back(entry.file + ": object '" + component.Object().Path() + "': " + component.Type().Name() +
                             ": its check after loading failed: " + e.what());
        }
    }
}

// Builds the file into a batch of its own; keeps it only if asked and clean.
bool BuildScene(Game& game, const std::string& file, std::string_view text, bool keep,
                std::vector<std::string>& errors) {
    JsonValue root;
    JsonError parseError;
    if (!ParseJson(text, root, parseError)) {
        errors.push_back(FormatJsonError(file, parseError));
        return false;
    }

    LoadContext context(game);
    SceneBuild& build = context.OpenFile(file, "");
    context.CountSceneFile(text.size());
    context.IncludeStack().push_back({context.IncludeKeyOf(file), file});
    std::vector<BuiltComponent> built;
    std::vector<std::string> faults;
    game.BeginBatch();
    try {
        ReadSceneObjects(build, root);
        ReadPendingFields(context, built);
        faults = context.SortedFaults();
        RunAfterLoad(built, faults);
    } catch (...) {
        game.AbandonBatch();  // never leave the game inside a half-built batch
        throw;
    }

    const bool ok = faults.empty();
    if (ok && keep) {
        game.FinishBatch();
    } else {
        game.AbandonBatch();
    }
    errors.insert(errors.end(), std::make_move_iterator(faults.begin()), std::make_move_iterator(faults.end()));
    return ok;
}

bool ReadSceneFile(const std::string& path, std::string& text, std::vector<std::string>& errors) {
    std::string error;
    if (ReadFile(path, text, error)) return true;
    errors.push_back(error);  // names the path
    return false;
}

}  // namespace

bool LoadSceneText(Game& game, const std::string& file, std::string_view text, std::vector<std::string>& errors) {
    return BuildScene(game, file, text, true, errors);
}

bool LoadSceneFile(Game& game, const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadSceneFile(path, text, errors)) return false;
    return BuildScene(game, path, text, true, errors);
}

// Does the full build, AfterLoad included, and then abandons the batch even when there is no
// fault.
bool CheckSceneFile(Game& game, const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadSceneFile(path, text, errors)) return false;
    return BuildScene(game, path, text, false, errors);
}

// The source owns its copy of the path and reads the file anew at each call. Several messages are
// joined by line breaks; on success `error` is not touched.
SceneSource FileScene(std::string path) {
    return [path = std::move(path)](Game& game, std::string& error) {
        std::vector<std::string> errors;
        if (LoadSceneFile(game, path, errors)) return true;
        error.clear();
        for (const std::string& line : errors) error += (error.empty() ? "" : "\n") + line;
        return false;
    };
}

}  // namespace lumivar
