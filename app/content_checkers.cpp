#include "app/content_checkers.h"

#include "platform/content/scene_loader.h"

namespace lumivar {

std::vector<ContentChecker> ContentCheckers() {
    std::vector<ContentChecker> checkers;
    checkers.push_back({"scene",
                        [](const JsonValue& root) { return root.Find("objects") != nullptr; },
                        [](Game& game, const std::string& path, std::vector<std::string>& errors) {
                            return CheckSceneFile(game, path, errors);
                        }});
    return checkers;
}

}  // namespace lumivar
