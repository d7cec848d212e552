/*
 * Tells clip files from controller files by their top-level keys, and checks one file from disk,
 * gathering its faults as text. The check reads, parses and detects the kind, then hands the root
 * to that kind's parser. Given a content root, it also loads a controller's clip references
 * through a temporary AnimationSystem, so faults in those files count against the controller.
 */
#include "platform/animation/animation_files.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_format.h"
#include "platform/animation/controller_definition.h"

namespace lumivar {

AnimationFileKind DetectAnimationFile(const JsonValue& root) {
    if (root.kind != JsonKind::Object) return AnimationFileKind::None;
    // Tested before the clip keys: a controller file may carry its own "clips" list and would
    // otherwise pass for a clip file.
    if (root.Find("controller") != nullptr) return AnimationFileKind::Controller;
    if (root.Find("clip") != nullptr || root.Find("clips") != nullptr) return AnimationFileKind::Clip;
    return AnimationFileKind::None;
}

bool CheckAnimationFile(const std::string& path, std::vector<std::string>& errors, const std::string& contentRoot) {
    // The list may already hold faults from earlier files, so success means it did not grow.
    const size_t before = errors.size();
    std::string text;
    std::string error;
    if (!ReadFile(path, text, error)) {
        errors.push_back(error);
        return false;
    }
    JsonValue root;
    JsonError jsonError;
    if (!ParseJson(text, root, jsonError)) {
        errors.push_back(FormatJsonError(path, jsonError));
        return false;
    }

    switch (DetectAnimationFile(root)) {
        case AnimationFileKind::None:
            errors.push_back(path + ":" + std::to_string(root.line) +
                             ": neither a clip file (\"clip\", \"clips\") nor a controller file (\"controller\")");
            return false;
        case AnimationFileKind::Clip: {
            ClipFile file;
            ParseClipFile(root, path, file, errors);
            break;
        }
        case AnimationFileKind::Controller: {
            ControllerDefinition definition;
            if (!ParseController(root, path, definition, errors) || contentRoot.empty()) break;
            // The referenced clip files, read the way a game reads them.
            AnimationSystem files;
            // A failed load does not end the loop, so later states are still checked.
            for (const ControllerState& state : definition.states) {
                if (state.clip || state.clipSource.empty()) continue;
                const std::string where = path + ":" + std::to_string(state.clipLine) + ": controller '" +
                                          definition.name + "': state '" + state.name + "'";
                files.LoadClip(contentRoot, state.clipSource, where, errors);
            }
            break;
        }
    }
    return errors.size() == before;
}

}  // namespace lumivar
