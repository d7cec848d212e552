#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"

namespace lumivar {

// A recorded session: what `--record FILE` writes and `--replay FILE` plays.
//
// JSON Lines, one record a line, in this order:
//
//   {"recording": 1, "seed": 7, "scene": 0}          the header, first (a seed above
//                                                    9223372036854775807 as a string of digits)
//   {"pref": "Continue", "int": 12}                  the store as the session found it
//   {"pref": "Volume", "float": 0.5}                 (the key bindings among them, so a
//                                                    replay plays with the session's)
//   {"script": "walk.txt"}                           the input script, if one played:
//   {"action": "click", "time": 0.5, "line": 3, "name": "StartButton"}
//                                                    its widget and tap lines ("index" for
//                                                    select, "value" for slide); its keys are
//                                                    recorded as input like any other
//   {"frame": 0.016666666666666666}                  a frame and its unscaled seconds
//   {"frame": 0.016666666666666666, "repeat": 600}   that many frames of those seconds in a
//                                                    row, fed nothing (no view or input follows)
//   {"view": [1280, 720]}                            the screen size changed before it
//   {"input": "key_down", "code": 4}                 what was fed before its latch, in order;
//                                                    a key's code is its number in Key (the
//                                                    gamepad's buttons among them), which only
//                                                    grows at its end, so older files replay
//   {"input": "pointer_down", "code": -1, "at": [640, 360], "aimed": true}
//   {"env": "LANG", "value": "de_DE.UTF-8"}          an environment variable the game read
//                                                    (null when unset), anywhere
//
// Numbers are written so that they read back as exactly the same value, so
// the replay steps the same frames with the same input and, the game being
// deterministic, writes the same trace. A file that breaks any rule is
// refused with "file:line: what" before anything runs.
struct Recording {
    struct Pref {
        std::string key;
        bool isInt = true;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    struct Env {
        std::string name;
        std::optional<std::string> value;
    };
    struct Frame {
        double seconds = 0.0;
        std::optional<Vec2> view;  // the screen size from this frame on
        size_t firstInput = 0;     // into `inputs`
        size_t inputCount = 0;
        long long repeat = 1;      // idle frames of these seconds in a row (then no view, no input)
    };

    uint64_t seed = 1;
    int scene = 0;
    std::vector<Pref> prefs;
    std::vector<Env> environment;
    std::optional<InputScript> script;  // its widget and tap actions only
    std::vector<InputSystem::Event> inputs;
    std::vector<Frame> frames;
};

// The format's version, in the header.
inline constexpr int kRecordingVersion = 1;
// A frame longer than this is not one the game makes (the window caps its own).
inline constexpr double kMaxRecordedFrameSeconds = 10.0;
// Anything larger is not a recording of ours; the recorder stops short of it.
inline constexpr size_t kMaxRecordingBytes = 512u * 1024u * 1024u;
// The most idle frames one line holds: a crash loses at most these, all of
// them fed nothing.
inline constexpr long long kMaxFrameRepeat = 3600;

// Parses a whole recording; on the first fault returns false with
// "file:line: what" in `error` and `out` untouched.
bool ParseRecording(std::string_view text, const std::string& file, Recording& out, std::string& error);
bool LoadRecording(const std::string& path, Recording& out, std::string& error);

// The lines, each with its newline, as the recorder writes them.
std::string RecordingHeaderLine(uint64_t seed, int scene);
std::string RecordingPrefLine(const Recording::Pref& pref);
std::string RecordingEnvLine(std::string_view name, const std::optional<std::string>& value);
std::string RecordingScriptLine(const std::string& file);
std::string RecordingActionLine(const ScriptAction& action);
std::string RecordingFrameLine(double seconds, long long repeat = 1);
std::string RecordingViewLine(Vec2 size);
std::string RecordingInputLine(const InputSystem::Event& event);

}  // namespace lumivar
