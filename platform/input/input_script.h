#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "platform/input/action_bindings.h"
#include "platform/input/key.h"

namespace lumivar {

// One line of an input script: `TIME ACTION ARGS [# comment]`, TIME in
// seconds of unscaled time since the start.
enum class ScriptActionKind {
    Click,  // click NAME: the button on the object named NAME
    Down,   // down NAME: pointer down on that object's UI control
    Up,     // up NAME: pointer up on it
    Key,    // key KEYNAME: held for one frame (KEYNAME a key's or an action's name)
    Hold,   // hold KEYNAME SECONDS
    Tap,    // tap NAME: a tap on that object's collider
    Select, // select NAME INDEX: picks row INDEX (from 0) of that object's dropdown
    Slide,  // slide NAME VALUE: moves that object's slider to VALUE
};

struct ScriptAction {
    double time = 0.0;
    ScriptActionKind kind = ScriptActionKind::Click;
    std::string name;     // the object (click, down, up, tap, select, slide); may hold spaces
    Key key = Key::Return;  // key, hold
    std::optional<Action> action;  // key, hold of an action's name: its first key bound when the line plays
    double seconds = 0.0;   // hold
    int index = 0;          // select
    float value = 0.0f;     // slide
    int line = 0;           // in the file, for messages
};

struct InputScript {
    std::string file;                  // as given, for messages
    std::vector<ScriptAction> actions;  // by time; equal times keep the file's order
};

// Parses a whole script. Every faulty line adds "file:line: what" to
// `errors`; with any fault the result is false and `out` is left as it was.
bool ParseInputScript(std::string_view text, const std::string& file, InputScript& out,
                      std::vector<std::string>& errors);
// Reads and parses the file at `path`.
bool LoadInputScript(const std::string& path, InputScript& out, std::vector<std::string>& errors);

const char* ScriptActionName(ScriptActionKind kind);

}  // namespace lumivar
