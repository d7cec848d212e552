#pragma once

#include <string>
#include <vector>

#include "platform/core/json.h"

namespace lumivar {

// Clip and controller files: JSON, paths relative to the game's content root.
//
// A clip file holds one clip, or {"clips": [clip, ...]} with unique names:
//
//   {"clip": "Rise", "length": 2.0, "loop": false,
//    "events": [{"time": 0.5, "call": "PlayRisingSound"},
//               {"time": 2.0, "call": "SetOffset", "arg": 1.5}],
//    "curves": [{"path": "Body/Head", "property": "position.y", "keys": [[0, -1], [2, 0]]},
//               {"property": "SpriteRenderer.color.a", "keys": [[0, 0], [0.5, 1]]},
//               {"path": "Dust", "property": "active", "keys": [[0, false], [1.2, true]]}]}
//
// - "clip" (name, required), "length" (seconds, at least 0.001, required),
//   "loop" (default false).
// - Events: "time" in [0, length], "call" the operation, optional "arg": an
//   integral number is an int (it also reaches an operation taking a float),
//   any other number a float, a bool, a string, or a vector [x, y, z].
// - Curves: "path" from the animated object ("" or absent: the object
//   itself; "A/B" a descendant), "property" and "keys" [[time, value], ...]
//   with times in [0, length], never decreasing (an equal time makes a jump).
//   Properties: "position.x|y|z", "scale.x|y|z" (local), "rotation.x|y|z"
//   (local Euler degrees; z is the 2D turn), "active" (the object's own
//   flag), "Type.enabled" (a behaviour's flag), "Type.field" (a float or bool
//   field registered for a component type on that object) and
//   "Type.field.c" (channel r, g, b, a of a colour, x, y, z of a vector).
//   Values interpolate linearly; bools and flags step (the last key at or
//   before the time holds; values above 0.5 are true).
//
// A controller file:
//
//   {"controller": "Fox",
//    "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                   {"name": "Jump", "type": "trigger"},
//                   {"name": "ClimbWall", "type": "bool", "default": false}],
//    "clips": [clip, ...],
//    "states": [{"name": "Idle", "clip": "clips/fox.json#Idle"},
//               {"name": "Walk", "clip": "clips/fox.json#Walk", "speed": 1.2},
//               {"name": "Jump", "clip": "JumpInline"},
//               {"name": "Wait"}],
//    "default": "Idle",
//    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
//                    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.5}]},
//                    {"from": "any", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
//                    {"from": "Jump", "to": "Idle", "exitTime": 1.0}]}
//
// - Parameters: "type" trigger, bool or float; "default" for bools and floats.
// - "clips": clips written inside the controller file (optional).
// - States: "name" (unique, not "any"), "clip" (a clip file reference
//   "clips/x.json" for a file of one clip or "clips/x.json#Name", or the name
//   of a clip of the controller file's "clips"; absent: a state that only
//   waits), "speed" (>= 0, default 1). "default" names the starting state
//   (absent: the first).
// - Transitions are immediate (no blending). "from" a state or "any";
//   "conditions" all hold: {"parameter": trigger} (set), {"parameter": bool,
//   "is": true|false}, {"parameter": float, "greater": x} or "less" (strict).
//   "exitTime" (normalized: 1.0 is the end of the clip's first pass, 2.5 the
//   middle of the third): the transition may fire once the state has played
//   that far, then whenever its conditions hold; a transition without
//   conditions needs one. "any" transitions take no exit time and leave the
//   state they lead to alone unless "toSelf": true.
//   Order: "any" transitions, then the state's own, each in file order; the
//   first that may fire does, and consumes the triggers it tested.
//
// Unknown keys are faults, so a misspelt key never goes unnoticed.

enum class AnimationFileKind { None, Clip, Controller };

// Tells a parsed file's kind by its keys: "controller" makes a controller
// file; "clip" or "clips" a clip file.
AnimationFileKind DetectAnimationFile(const JsonValue& root);

// Checks a clip or controller file on its own (for `lumivar check`): its form,
// not whether a scene's objects fit it. Clip file references of a controller
// are checked for their form; with `contentRoot` they are read and checked
// too. Every fault is added as "file:line: what"; true when there is none.
bool CheckAnimationFile(const std::string& path, std::vector<std::string>& errors, const std::string& contentRoot = "");

}  // namespace lumivar
