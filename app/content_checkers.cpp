/*
 * Pairs a test on a file's parsed JSON with the full check for that kind of file, in a list whose
 * order matters to a caller that takes the first match.
 */
#include "app/content_checkers.h"

#include "platform/animation/animation_files.h"
#include "platform/content/scene_loader.h"

namespace lumivar {

std::vector<ContentChecker> ContentCheckers() {
    std::vector<ContentChecker> checkers;
    checkers.push_back({"scene",
                        [](const JsonValue& root) { return root.Find("objects") != nullptr; },
                        [](Game& game, const std::string& path, std::vector<std::string>& errors) {
                            return CheckSceneFile(game, path, errors);
                        }});
    // Stands after the scene entry, so a file with "objects" is checked as a scene even if it also
    // looks like an animation.
    checkers.push_back({"clip or controller",
                        [](const JsonValue& root) { return DetectAnimationFile(root) != AnimationFileKind::None; },
                        [](Game& game, const std::string& path, std::vector<std::string>& errors) {
                            return CheckAnimationFile(path, errors, game.ContentRoot());
                        }});
    return checkers;
}

}  // namespace lumivar
