#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/icon.h"

namespace lumivar {

namespace {

constexpr const char* kUsage =
    "usage: lumivar [--headless] [--quiet] [--debug-draw] [--scene N] [--prefs FILE] [--seed N] [--fps N]\n"
    "               [--frame-jitter SEED]\n"
    "               [--script FILE] [--seconds T] [--trace FILE|-] [--screenshot FILE@T]\n"
    "               [--dump FILE@T]... [--content DIR] [--size WxH] [--record FILE] [--audio FILE.wav]\n"
    "       lumivar --replay FILE [--quiet] [--debug-draw] [--seconds T] [--trace FILE|-] [--screenshot FILE@T]\n"
    "               [--dump FILE@T]... [--content DIR] [--audio FILE.wav]\n"
    "       lumivar prefs list|get KEY|set KEY VALUE|reset [--prefs FILE]\n"
    "       lumivar check [--content DIR] FILE|DIR...\n"
    "       lumivar map FILE.png [--scene N | SCENE-FILE] [--script S --at T] [--width PX] [--explore DIR]\n"
    "       lumivar icon FILE.png [--size PX]\n"
    "       lumivar explore [--scene N] [--key K | --entry E] [--minutes M] [--seed S] [--seeds COUNT]\n"
    "               [--jobs J] [--out DIR] [--content DIR]\n"
    "       lumivar --version\n"
    "\n"
    "  --headless          run without a window, at a fixed frame rate\n"
    "  --quiet             headless: keep the debug log off standard error\n"
    "  --debug-draw        draw the debug overlay: triggers, lit zones, colliders (F3 in the window)\n"
    "  --scene N           start in scene N (build index, default 0)\n"
    "  --prefs FILE        the preference file (default $XDG_DATA_HOME/lumivar/prefs.json)\n"
    "  --seed N            seed of the random source (default 1)\n"
    "  --fps N             headless frames per second, 1 to 1000 (default 60)\n"
    "  --frame-jitter SEED headless: frames of 1/300 to 1/30 s drawn from SEED, now and then 0.1 s\n"
    "  --script FILE       play an input script; an action that finds no target exits 3\n"
    "  --seconds T         stop after T seconds of unscaled time (default: when the game quits)\n"
    "  --trace FILE|-      write the JSON Lines trace to FILE or standard output\n"
    "  --screenshot FILE@T write a PNG of the frame at T seconds\n"
    "  --dump FILE@T       write the scene tree as JSON at T seconds (may be repeated)\n"
    "  --content DIR       play the content in DIR instead of the installed one\n"
    "  --size WxH          the screen's size in pixels, the window's and the screenshots' (default 1280x720)\n"
    "  --record FILE       write the session (inputs and each frame's time) to FILE\n"
    "  --replay FILE       replay a recorded session headless; its store stays in memory\n"
    "  --audio FILE.wav    headless: write the run's sound, frame for frame, as a WAV\n"
    "  prefs set KEY VALUE an integer sets an int; a number with '.' or an exponent a float\n"
    "  check FILE|DIR...   validate content files, or a whole content folder (every file, and a\n"
    "                      recipe in its sounds/ for every clip), and report every fault; a file's\n"
    "                      prefabs are found in its content folder (the nearest with scenes/), or --content DIR\n"
    "  map FILE.png        draw the whole scene from the front as a PNG (default 4000 px wide);\n"
    "                      with --script and --at, as it stands T seconds into that run\n"
    "  icon FILE.png       draw the game's icon as a PNG, 16 to 1024 px a side (default 256)\n"
    "  explore             play a level headless as a curious player would and report what breaks\n";

// Succeeds only when the number fills the whole text: "12" passes, while "12x", "+12", " 12" and a
// value too large for T fail. For an unsigned T, as with --seed, "-1" fails too. A failed call may
// still have written `out` ("12x" leaves 12), so callers must drop the result.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// from_chars reads "inf" and "nan" as numbers, so both are turned away here along with negative
// times; 0 passes.
bool ParseSeconds(std::string_view text, double& out) {
    return ParseWhole(text, out) && std::isfinite(out) && out >= 0.0;
}

bool ParseTimedFile(std::string_view text, TimedFileOption& out) {
    const size_t at = text.rfind('@');  // the last '@': a file name may hold one
    if (at == std::string_view::npos || at == 0) return false;
    double time = 0.0;
    if (!ParseSeconds(text.substr(at + 1), time)) return false;
    out.file = std::string(text.substr(0, at));
    out.time = time;
    return true;
}

// Walks the arguments; options that take a value get the next one.
class ArgumentCursor {
public:
    explicit ArgumentCursor(const std::vector<std::string>& args, size_t start = 0) : args_(args), next_(start) {}
    bool Done() const { return next_ >= args_.size(); }
    // Moves on with no bounds check, so Done must be false first.
    const std::string& Take() { return args_[next_++]; }
    // The value after an option, or nullptr when there is none.
    const std::string* Value() { return Done() ? nullptr : &args_[next_++]; }

private:
    // A reference, not a copy: the argument list must outlive the cursor, and the strings handed
    // out are the list's own.
    const std::vector<std::string>& args_;
    size_t next_;
};

UsageError MissingValue(const std::string& option) { return {option + " needs a value"}; }

// `wanted` completes the sentence: --fps with 0 gives "--fps: '0' is not a frame rate (an integer
// from 1 to 1000)".
UsageError BadValue(const std::string& option, const std::string& value, const char* wanted) {
    return {option + ": '" + value + "' is not " + wanted};
}

// A number that reads as one but lies outside `wanted` (a negative seed,
// 1e400 seconds) is called out of range, not "not a number".
UsageError NumberFault(const std::string& option, const std::string& value, const char* wanted) {
    double number = 0.0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    const bool isNumber = !value.empty() && stop == end &&
                          (error == std::errc::result_out_of_range || (error == std::errc() && std::isfinite(number)));
    if (isNumber) return {option + ": " + value + " is out of range: wanted " + wanted};
    return BadValue(option, value, wanted);
}

// What a run's option with a value does with it: nullopt when taken, else
// what is wrong. One entry per option, in the usage's order.
using ValueHandler = std::optional<UsageError> (*)(const std::string& option, const std::string& value,
                                                   RunOptions& options);

std::optional<UsageError> FileName(const std::string& option, const std::string& value,
                                   std::optional<std::string>& out) {
    if (value.empty()) return BadValue(option, value, "a file name");
    out = value;
    return std::nullopt;
}

struct ValueOption {
    const char* name;
    ValueHandler take;
};

constexpr ValueOption kRunValueOptions[] = {
    {"--scene",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         if (!ParseWhole(v, r.scene) || r.scene < 0) return BadValue(o, v, "a build index (an integer >= 0)");
         return std::nullopt;
     }},
    {"--prefs", [](const std::string& o, const std::string& v, RunOptions& r) { return FileName(o, v, r.prefsPath); }},
    {"--seed",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         if (!ParseWhole(v, r.seed)) return NumberFault(o, v, "a seed (an integer from 0 to 18446744073709551615)");
         return std::nullopt;
     }},
    {"--fps",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         if (!ParseWhole(v, r.fps) || r.fps < 1 || r.fps > kMaxFps)
             return NumberFault(o, v, "a frame rate (an integer from 1 to 1000)");
         return std::nullopt;
     }},
    {"--frame-jitter",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         uint64_t seed = 0;
         if (!ParseWhole(v, seed)) return NumberFault(o, v, "a seed (an integer from 0 to 18446744073709551615)");
         r.frameJitter = seed;
         return std::nullopt;
     }},
    {"--script", [](const std::string& o, const std::string& v, RunOptions& r) { return FileName(o, v, r.scriptPath); }},
    {"--seconds",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         double seconds = 0.0;
         if (!ParseSeconds(v, seconds)) return NumberFault(o, v, "a time in seconds (a number >= 0)");
         r.seconds = seconds;
         return std::nullopt;
     }},
    {"--trace",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         if (v.empty()) return BadValue(o, v, "a file name or '-'");
         r.tracePath = v;
         return std::nullopt;
     }},
    {"--screenshot",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         // One picture a run: a second one would silently replace the first.
         if (r.screenshot) return UsageError{"--screenshot is given once a run; take each picture in a run of its own"};
         ScreenshotOption screenshot;
         if (!ParseTimedFile(v, screenshot)) return BadValue(o, v, "FILE@T (a PNG file and a time in seconds >= 0)");
         r.screenshot = screenshot;
         return std::nullopt;
     }},
    {"--dump",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         TimedFileOption dump;
         if (!ParseTimedFile(v, dump)) return BadValue(o, v, "FILE@T (a JSON file and a time in seconds >= 0)");
         r.dumps.push_back(dump);
         return std::nullopt;
     }},
    {"--content",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         if (v.empty()) return BadValue(o, v, "a folder name");
         r.contentDir = v;
         return std::nullopt;
     }},
    {"--size",
     [](const std::string& o, const std::string& v, RunOptions& r) -> std::optional<UsageError> {
         const size_t cross = v.find('x');
         int width = 0, height = 0;
         if (cross == std::string::npos || !ParseWhole(v.substr(0, cross), width) ||
             !ParseWhole(v.substr(cross + 1), height) || width < 16 || height < 16 || width > 8192 || height > 8192)
             return BadValue(o, v, "WxH (each from 16 to 8192 pixels)");
         r.size = std::make_pair(width, height);
         return std::nullopt;
     }},
    {"--record", [](const std::string& o, const std::string& v, RunOptions& r) { return FileName(o, v, r.recordPath); }},
    {"--replay", [](const std::string& o, const std::string& v, RunOptions& r) { return FileName(o, v, r.replayPath); }},
    {"--audio", [](const std::string& o, const std::string& v, RunOptions& r) { return FileName(o, v, r.audioPath); }},
};

const ValueOption* FindValueOption(const std::string& name) {
    for (const ValueOption& option : kRunValueOptions)
        if (name == option.name) return &option;
    return nullptr;
}

bool WasGiven(const std::vector<std::string>& given, const char* option) {
    return std::find(given.begin(), given.end(), option) != given.end();
}

Command ParseRun(const std::vector<std::string>& args) {
    RunOptions options;
    std::vector<std::string> given;  // the options with a value, as given
    ArgumentCursor cursor(args);
    while (!cursor.Done()) {
        const std::string& option = cursor.Take();
        if (option == "--headless" || option == "--quiet") {
            (option == "--headless" ? options.headless : options.quiet) = true;
            continue;
        }
        if (option == "--debug-draw") {
            options.debugDraw = true;
            continue;
        }
        const ValueOption* known = FindValueOption(option);
        if (known == nullptr) return UsageError{"unknown option '" + option + "'"};
        const std::string* value = cursor.Value();
        if (value == nullptr) return MissingValue(option);
        given.push_back(option);
        if (std::optional<UsageError> fault = known->take(option, *value, options)) return *fault;
    }
    if (options.replayPath) {
        // The recording fixes what the session was made of; another value would only diverge.
        constexpr std::pair<const char*, const char*> kFixed[] = {
            {"--scene", "start scene"}, {"--prefs", "store"},  {"--seed", "seed"},       {"--fps", "frame times"},
            {"--frame-jitter", "frame times"}, {"--script", "input"}, {"--record", "session"}};
        for (const auto& [fixed, what] : kFixed)
            if (WasGiven(given, fixed))
                return UsageError{std::string("--replay takes its ") + what + " from the recording; drop " + fixed};
        options.headless = true;
    }
    if (options.frameJitter) {
        // A window's frames take the time the machine gives them.
        if (!options.headless) return UsageError{"--frame-jitter varies headless frames; add --headless"};
        if (WasGiven(given, "--fps")) return UsageError{"--frame-jitter sets each frame's length; drop --fps"};
    }
    // A window plays its sound on the device; the file is the headless run's ear.
    if (options.audioPath && !options.headless) return UsageError{"--audio writes a headless run's sound; add --headless"};
    return options;
}

// The words after a command (args[0]) and the one option with a value it
// takes, anywhere among them.
std::optional<UsageError> TakeWords(const std::vector<std::string>& args, const std::string& option,
                                    const char* wanted, std::optional<std::string>& value,
                                    std::vector<std::string>& words) {
    ArgumentCursor cursor(args, 1);
    while (!cursor.Done()) {
        const std::string& word = cursor.Take();
        if (word == option) {
            const std::string* given = cursor.Value();
            if (given == nullptr) return MissingValue(word);
            if (given->empty()) return BadValue(word, *given, wanted);
            value = *given;
        } else if (word.starts_with("--")) {
            return UsageError{"unknown " + args[0] + " option '" + word + "'"};
        } else {
            words.push_back(word);
        }
    }
    return std::nullopt;
}

Command ParsePrefs(const std::vector<std::string>& args) {
    PrefsCommand command;
    std::vector<std::string> words;
    if (std::optional<UsageError> fault = TakeWords(args, "--prefs", "a file name", command.prefsPath, words)) return *fault;
    if (words.empty()) return UsageError{"prefs needs list, get KEY, set KEY VALUE or reset"};
    const std::string& action = words[0];
    const size_t operands = words.size() - 1;
    if (action == "list" && operands == 0) {
        command.action = PrefsCommand::Action::List;
    } else if (action == "reset" && operands == 0) {
        command.action = PrefsCommand::Action::Reset;
    } else if (action == "get" && operands == 1) {
        command.action = PrefsCommand::Action::Get;
        command.key = words[1];
    } else if (action == "set" && operands == 2) {
        command.action = PrefsCommand::Action::Set;
        command.key = words[1];
        command.value = words[2];
    } else if (action == "list" || action == "reset" || action == "get" || action == "set") {
        return UsageError{"wrong number of words for 'prefs " + action + "'"};
    } else {
        return UsageError{"unknown prefs action '" + action + "'"};
    }
    return command;
}

Command ParseMap(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[1].starts_with("--")) return UsageError{"map needs the PNG file to write"};
    MapCommand command;
    command.picture = args[1];
    bool sceneGiven = false;
    ArgumentCursor cursor(args, 2);
    while (!cursor.Done()) {
        const std::string& arg = cursor.Take();
        if (!arg.starts_with("--")) {
            if (sceneGiven || command.sceneFile) return UsageError{"map draws one scene: --scene N or one scene file"};
            command.sceneFile = arg;
            continue;
        }
        if (cursor.Done()) return UsageError{arg + " needs a value"};
        const std::string& value = cursor.Take();
        if (arg == "--scene") {
            if (command.sceneFile || !ParseWhole(value, command.scene) || command.scene < 0)
                return UsageError{"map draws one scene: --scene N (a build index) or one scene file"};
            sceneGiven = true;
        } else if (arg == "--script") {
            command.scriptPath = value;
        } else if (arg == "--at") {
            double at = 0.0;
            if (!ParseSeconds(value, at)) return UsageError{"--at needs seconds, got '" + value + "'"};
            command.at = at;
        } else if (arg == "--explore") {
            command.exploreDir = value;
        } else if (arg == "--width") {
            if (!ParseWhole(value, command.width) || command.width < kMapMinWidth || command.width > kMapMaxWidth)
                return UsageError{"--width needs pixels from " + std::to_string(kMapMinWidth) + " to " +
                                  std::to_string(kMapMaxWidth) + ", got '" + value + "'"};
        } else {
            return UsageError{"unknown map option '" + arg + "'"};
        }
    }
    if (command.scriptPath && !command.at) return UsageError{"--script needs --at T: the moment to draw"};
    return command;
}

Command ParseCheck(const std::vector<std::string>& args) {
    CheckCommand command;
    if (std::optional<UsageError> fault = TakeWords(args, "--content", "a folder name", command.contentDir, command.files))
        return *fault;
    if (command.files.empty()) return UsageError{"check needs at least one file"};
    return command;
}

static_assert(kIconMinSize == 16 && kIconMaxSize == 1024, "the usage text and ParseIcon's message name this range");

// Wants the file name first, as ParseMap does. --size is the one option, so anything else, a
// second file name included, is refused.
Command ParseIcon(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[1].starts_with("--")) return UsageError{"icon needs the PNG file to write"};
    IconCommand command;
    command.picture = args[1];
    ArgumentCursor cursor(args, 2);
    while (!cursor.Done()) {
        const std::string& arg = cursor.Take();
        if (arg != "--size") return UsageError{"unknown icon option '" + arg + "'"};
        if (cursor.Done()) return UsageError{arg + " needs a value"};
        const std::string& value = cursor.Take();
        if (!ParseWhole(value, command.size) || command.size < kIconMinSize || command.size > kIconMaxSize)
            return UsageError{"--size needs pixels from 16 to 1024, got '" + value + "'"};
    }
    return command;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    if (!args.empty()) {
        if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return HelpCommand{};
        if (args[0] == "--version") {
            if (args.size() > 1) return UsageError{"--version takes nothing else"};
            return VersionCommand{};
        }
        if (args[0] == "prefs") return ParsePrefs(args);
        if (args[0] == "check") return ParseCheck(args);
        if (args[0] == "map") return ParseMap(args);
        if (args[0] == "icon") return ParseIcon(args);
        if (args[0] == "explore") return ParseExplore(args);
    }
    return ParseRun(args);
}

// The string lives as long as the program, so callers must not free it.
const char* UsageText() { return kUsage; }

}  // namespace lumivar
