#include "app/lumivar_main.h"

#include <variant>

#include "app/check_command.h"
#include "app/command_line.h"
#include "app/desktop/window.h"
#include "app/explore/explore_command.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/icon_command.h"
#include "app/map_command.h"
#include "app/prefs_command.h"
#include "app/stop_signal.h"
#include "app/version.h"
#include "platform/system/preference_path.h"

namespace lumivar {

namespace {

// How long the demo runs when the window cannot be had and no --seconds is given.
constexpr double kDemoSeconds = 10.0;

// A variable set to an empty string counts as missing, and either of the two is enough.
bool HasDisplay(const EnvironmentLookup& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const std::optional<std::string> value = environment(name);
        if (value && !value->empty()) return true;
    }
    return false;
}

// Falls back to the headless demo on the same game, which has its scene loaded.
int RunDemoInstead(Game& game, RunOptions options, const std::string& why, std::ostream& err) {
    // The options come by value, so this default stays out of the caller's copy; a given --seconds
    // wins over it.
    if (!options.seconds) options.seconds = kDemoSeconds;
    err << "lumivar: " << why << "; running the headless demo for " << *options.seconds << " s instead\n";
    return RunHeadlessFrames(game, options, err);
}

int RunGame(const RunOptions& options, const EnvironmentLookup& environment, std::ostream& err) {
    InstallStopSignals();
    GameSetup setup;
    setup.seed = options.seed;
    setup.environment = environment;
    setup.preferencePath =
        options.prefsPath ? std::filesystem::path(*options.prefsPath) : DefaultPreferencePath(environment);
    int status = 0;
    std::unique_ptr<Game> game = PrepareRun(options, setup, err, status);
    if (game == nullptr) return status;
    if (options.headless) return RunHeadlessFrames(*game, options, err);
    if (!HasDisplay(environment)) return RunDemoInstead(*game, options, "no display (DISPLAY and WAYLAND_DISPLAY are unset)", err);

    DesktopOptions desktop;
    desktop.screenshot = options.screenshot;
    desktop.debugDraw = options.debugDraw;
    desktop.dumps = options.dumps;
    desktop.seconds = options.seconds;
    const DesktopRun run = RunDesktop(*game, desktop);
    switch (run.outcome) {
        case DesktopRun::Outcome::NoDisplay: return RunDemoInstead(*game, options, run.message, err);
        case DesktopRun::Outcome::Failed:
            err << "lumivar: " << run.message << '\n';
            FinishRun(*game, static_cast<long long>(game->GetTime().FrameCount()), err);
            return 1;
        case DesktopRun::Outcome::Finished: break;
    }
    // The window's quit code is the application's, which FinishRun returns too.
    return FinishRun(*game, static_cast<long long>(game->GetTime().FrameCount()), err);
}

}  // namespace

int LumivarMain(const std::vector<std::string>& args, const EnvironmentLookup& environment, std::ostream& out,
                std::ostream& err) {
    const Command command = ParseCommandLine(args);
    if (const auto* usage = std::get_if<UsageError>(&command)) {
        err << "lumivar: " << usage->message << "\nsee lumivar --help\n";
        return 2;
    }
    if (std::holds_alternative<HelpCommand>(command)) {
        out << UsageText();
        return 0;
    }
    if (std::holds_alternative<VersionCommand>(command)) {
        out << "lumivar " << LumivarVersion() << '\n';
        return 0;
    }
    if (const auto* prefs = std::get_if<PrefsCommand>(&command)) return RunPrefsCommand(*prefs, environment, out, err);
    if (const auto* check = std::get_if<CheckCommand>(&command)) return RunCheckCommand(*check, out, err);
    if (const auto* map = std::get_if<MapCommand>(&command)) return RunMapCommand(*map, out, err);
    if (const auto* icon = std::get_if<IconCommand>(&command)) return RunIconCommand(*icon, out, err);
    if (const auto* explore = std::get_if<ExploreCommand>(&command)) return RunExploreCommand(*explore, out, err);
    return RunGame(std::get<RunOptions>(command), environment, err);
}

}  // namespace lumivar
