#pragma once

#include <string>
#include <vector>

#include "platform/core/game.h"

namespace lumivar {

// Scene files: JSON, one object with the single key "objects".
//
//   {"objects": [
//     {"id": 1, "name": "Player", "tag": "Player", "active": true, "parent": 2,
//      "position": [0, 1.5, 0], "rotation": 90, "scale": [1, 1, 1],
//      "components": [
//        {"type": "PlayerController", "enabled": true, "speed": 4.5,
//         "camera": "@7:Camera", "waypoints": ["@3", "@4"]}]}]}
//
// Objects: "id" (required, a positive integer unique in the file), "name"
// (default "Object"), "tag" (default "Untagged"), "active" (default true),
// "template" (true: the object is kept inactive, to be copied by Spawn; it is
// an ordinary inactive object otherwise), "parent" (the id of another object
// of the file; 0 or absent: a root), and the local transform: "position"
// [x, y] or [x, y, z], "rotation" as z degrees or [x, y, z] Euler degrees,
// "scale" [x, y] or [x, y, z] (z = 1). Children follow their parents in the
// file's order.
//
// Components: "type" (a registered type name), "enabled" (behaviours only),
// and scene-set fields by name with a value of the field's kind: numbers,
// bools, strings, [x, y(, z)] vectors, [r, g, b(, a)] colours, enum names (or
// their index), lists, and references: "@id" for an object, "@id:Type" for a
// component of that type or a subtype on it ("@id:Transform" is the object),
// "@id" in a component field for the first component of the field's type,
// null for none. Bindings: [{"target": "@id", "call": "Op", "arg": 3}]; a
// vector argument is written [x, y, z] ("arg": [40, 8, 0]).
// Custom fields read their own JSON.
//
// Loading never half-builds: every fault of the file is reported, formatted
// "file:line: object 'path': field 'x': what is wrong", and nothing of a file
// with a fault stays in the game. Objects are built in a batch, fields are
// set, every component's AfterLoad runs, and only then does the batch finish
// and the hooks run.

// Builds the scene in `path` into `game`. False with every fault in `errors`;
// then nothing of the file is left (when called inside an enclosing batch, as
// scene sources are, the enclosing batch must be abandoned: LoadSceneNow does).
bool LoadSceneFile(Game& game, const std::string& path, std::vector<std::string>& errors);

// The same from text already read; `file` names it in messages.
bool LoadSceneText(Game& game, const std::string& file, std::string_view text, std::vector<std::string>& errors);

// A scene source for Game::RegisterScene: loads `path` when the scene is
// loaded; the error text holds every fault, one a line.
SceneSource FileScene(std::string path);

// Validates the scene file against the game's types: builds it in a batch
// that is always abandoned, so no hook runs and nothing stays. `game` must not
// be inside a batch. True when the file has no fault.
bool CheckSceneFile(Game& game, const std::string& path, std::vector<std::string>& errors);

}  // namespace lumivar
