#pragma once

#include <string>

namespace lumivar {

class Game;

// The scene tree as one JSON document, for tests and bug reports
// (`lumivar --dump FILE@T`):
//
//   {"t": 2, "frame": 120, "scene": 0, "objects": [
//     {"path": "Player", "tag": "Player", "active": true, "activeInHierarchy": true,
//      "position": [4.5, 1, 0], "scale": [1, 1, 1],
//      "components": [
//        {"type": "PlayerController", "enabled": true,
//         "fields": {"movingRight": false, "canJump": true, ...}},
//        {"type": "RigidBody", "fields": {...}}]},
//     {"path": "Player/Body", ...}]}
//
// Every object that is not destroyed, inactive ones too, roots in creation
// order and each followed by its children. "position" is the world position,
// "scale" the world (lossy) scale. "enabled" appears on behaviours, which
// have the flag. Fields are the reflected ones, by the names the scene files
// use: numbers, bools, strings, [x, y(, z)] vectors, [r, g, b, a] colours,
// enum names, references as the target's path ("Path" or "Path:Type", null
// when empty or gone), lists of those, and bindings as
// {"target", "call", "arg"}. Fields with a JSON shape of their own (clips,
// option lists) are left out.
std::string DumpSceneTree(Game& game);

}  // namespace lumivar
