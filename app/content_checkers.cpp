#include "app/content_checkers.h"

#include "platform/animation/animation_files.h"
#include "platform/audio/score.h"
#include "platform/audio/sound_recipe_file.h"
#include "platform/content/scene_loader.h"

namespace lumivar {

std::vector<ContentChecker> ContentCheckers() {
    std::vector<ContentChecker> checkers;
    checkers.push_back({"scene",
                        [](const JsonValue& root) { return root.Find("objects") != nullptr; },
                        [](Game& game, const std::string& path, std::vector<std::string>& errors) {
                            return CheckSceneFile(game, path, errors);
                        }});
    checkers.push_back({"clip or controller",
                        [](const JsonValue& root) { return DetectAnimationFile(root) != AnimationFileKind::None; },
                        [](Game& game, const std::string& path, std::vector<std::string>& errors) {
                            return CheckAnimationFile(path, errors, game.ContentRoot());
                        }});
    checkers.push_back({"sound recipes",
                        [](const JsonValue& root) { return root.Find("sounds") != nullptr; },
                        [](Game&, const std::string& path, std::vector<std::string>& errors) {
                            SoundRecipes recipes;
                            return ReadSoundRecipeFile(path, recipes, errors);
                        }});
    checkers.push_back({"score",
                        [](const JsonValue& root) { return root.Find("tracks") != nullptr; },
                        [](Game&, const std::string& path, std::vector<std::string>& errors) {
                            Score score;
                            return ReadScoreFile(path, score, errors);
                        }});
    return checkers;
}

}  // namespace lumivar
