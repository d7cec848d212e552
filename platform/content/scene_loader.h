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
// Prefabs: any content file of this format can be instanced by another as a
// subtree. An instance is one entry that names the file (relative to the
// content folder, Game::ContentRoot(); absolute paths, "..", and a file that
// includes itself, directly or through others, are faults) and writes only
// what differs:
//
//   {"objects": [
//     {"id": 10, "prefab": "prefabs/lantern.json", "name": "Lantern", "parent": 3,
//      "position": [2, 1.5], "active": true,
//      "overrides": {
//        "Hand/Torch": {"active": false, "position": [0.2, 0]},
//        "": {"components": [{"type": "LanternBehaviour", "speed": 0.3, "camera": "@7:Camera"}],
//             "addComponents": [{"type": "AudioSource"}]}}},
//     {"id": 11, "name": "Door", "parent": 10,
//      "components": [{"type": "DoorBehaviour", "light": "@10/Hand/Torch:PointLight2D"}]}]}
//
// Ids are local to each file. The instance's id stands for the prefab's
// root; "@10/Hand/Torch" reaches below it by names, into nested instances
// too. An object of the instancing file hangs below an object inside
// an instance with "parent": "@10/Hand" (a group's path begins with a root's
// name), which is how a level adds children to a shared prefab. The entry may set the root's "name", "tag", "active" and transform
// (each replaces the prefab's value), and "parent"; "overrides" is keyed by
// the path of an object inside the prefab ("" the root) as the prefab shows
// it (after its own overrides, before these), and may set its "name", "tag",
// "active", transform, fields of its "components" (the k-th entry of a type
// changes the k-th component of exactly that type) and "addComponents".
// References in an override resolve in the instancing file's ids: that is
// how a prefab reaches out, so a prefab checked alone never misses anything.
// The prefab's own fields are set first, then the overrides from the inside
// out, so the outermost file has the last word.
//
// A prefab with several roots (the two singletons, a menu's panels) is
// instanced as a group: its roots are placed side by side (under "parent",
// if given, and each "active" as the entry says), "@10" alone names nothing,
// paths begin with a root's name ("@10/MusicManager"), and name, tag and
// transform are changed per root in "overrides". A scene made of set pieces
// is a scene file that instances one file per set piece and wires them.
//
// Loading never half-builds: every fault of the file is reported, formatted
// "file:line: object 'path': field 'x': what is wrong", and nothing of a file
// with a fault stays in the game. A fault inside a prefab ends with the
// instance that built it, "(instanced at 0.json:12)"; a fault in an override
// is written at the override's line and ends with the object it changes,
// "(overriding prefabs/lantern.json:4)". Objects are built in a batch (the
// prefabs' too), fields are set, every component's AfterLoad runs, and only
// then does the batch finish and the hooks run. content/scenes/0.json is
// built this way from content/prefabs/ and content/levels/level1/.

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
