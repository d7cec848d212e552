#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game.h"
#include "platform/core/json.h"

namespace lumivar {

// One kind of content file that `lumivar check` validates: how to tell it
// from its parsed JSON, and the full check (every fault, one a line,
// "file:line: ..."), run against a game that knows every type.
struct ContentChecker {
    std::string kind;  // "scene", for the ok line
    std::function<bool(const JsonValue& root)> recognises;
    std::function<bool(Game& game, const std::string& path, std::vector<std::string>& errors)> check;
};

// Every kind the game has, in the order they are tried: a scene has a
// top-level "objects" key, sound recipes "sounds", a score "tracks".
std::vector<ContentChecker> ContentCheckers();

}  // namespace lumivar
