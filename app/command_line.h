#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <variant>
#include <vector>

#include "app/explore/explore_options.h"

namespace lumivar {

// "FILE@T": a file to write and the unscaled time to write it at, for
// "--screenshot FILE@T" (a PNG) and "--dump FILE@T" (the scene tree as JSON).
struct TimedFileOption {
    std::string file;
    double time = 0.0;
};
using ScreenshotOption = TimedFileOption;

// lumivar [--headless] [--quiet] [--debug-draw] [--scene N] [--prefs FILE] [--seed N] [--fps N]
//         [--frame-jitter SEED] [--script FILE] [--seconds T] [--trace FILE|-] [--screenshot FILE@T]
//         [--dump FILE@T]... [--content DIR] [--record FILE] [--audio FILE.wav]
// lumivar --replay FILE [--quiet] [--debug-draw] [--seconds T] [--trace FILE|-] [--screenshot FILE@T]
//         [--dump FILE@T]... [--content DIR] [--audio FILE.wav]
struct RunOptions {
    bool headless = false;
    bool quiet = false;                     // headless: no debug-log lines on standard error
    bool debugDraw = false;                 // pictures show the debug overlay (triggers, lit zones, colliders)
    int scene = 0;                          // build index of the start scene
    std::optional<std::string> prefsPath;   // absent: the store's default place
    uint64_t seed = 1;                      // the game's random source
    int fps = 60;                           // headless frames per second of unscaled time
    std::optional<uint64_t> frameJitter;    // headless: vary each frame's length from this seed
    std::optional<std::string> scriptPath;  // input script to play
    std::optional<double> seconds;          // absent: until the game quits
    std::optional<std::string> tracePath;   // "-": standard output
    std::optional<ScreenshotOption> screenshot;
    std::vector<TimedFileOption> dumps;     // in the order given
    std::optional<std::string> contentDir;  // absent: the installed content
    std::optional<std::pair<int, int>> size;  // the screen's width and height; absent: the display's default
    std::optional<std::string> recordPath;  // write the session here (recording.h)
    std::optional<std::string> audioPath;   // headless: write the run's sound here (a WAV)
    std::optional<std::string> replayPath;  // replay this recording, headless: its seed, scene,
                                            // store and input stand in for the options'
};

// lumivar prefs list|get KEY|set KEY VALUE|reset [--prefs FILE]
struct PrefsCommand {
    enum class Action { List, Get, Set, Reset };
    Action action = Action::List;
    std::string key;
    std::string value;  // as typed; `set` decides int or float
    std::optional<std::string> prefsPath;
};

// lumivar check [--content DIR] FILE|DIR...
struct CheckCommand {
    std::vector<std::string> files;
    std::optional<std::string> contentDir;  // absent: each file's own content folder
};

// lumivar map FILE.png [--scene N | SCENE-FILE] [--script S --at T] [--width PX] [--explore DIR]
struct MapCommand {
    std::string picture;                    // the PNG to write
    int scene = 0;                          // build index, when no scene file is named
    std::optional<std::string> sceneFile;   // a scene file to draw instead
    std::optional<std::string> scriptPath;  // played headless up to `at` first
    std::optional<double> at;               // seconds of unscaled time to play before drawing
    int width = 4000;                       // pixels
    std::optional<std::string> exploreDir;  // an explorer's --out folder: its visits and violations drawn over
};

// lumivar icon FILE.png [--size PX]
struct IconCommand {
    std::string picture;  // the PNG to write
    int size = 256;       // pixels a side, kIconMinSize to kIconMaxSize (app/icon.h)
};

struct HelpCommand {};
struct VersionCommand {};

// A command line that cannot be run: say why in one line, point at --help, exit 2.
struct UsageError {
    std::string message;
};

using Command = std::variant<RunOptions, PrefsCommand, CheckCommand, MapCommand, IconCommand, ExploreCommand,
                             HelpCommand, VersionCommand, UsageError>;

// `args` without the program name.
Command ParseCommandLine(const std::vector<std::string>& args);
// `args` from the word "explore" on (app/explore/explore_command_line.cpp).
Command ParseExplore(const std::vector<std::string>& args);

// The usage text, several lines, ending in a newline.
const char* UsageText();

// The widths a level overview may have, in pixels.
inline constexpr int kMapMinWidth = 200;
inline constexpr int kMapMaxWidth = 16000;

// The highest frame rate the headless runner accepts.
inline constexpr int kMaxFps = 1000;

}  // namespace lumivar
