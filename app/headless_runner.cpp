#include "app/headless_runner.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/audio_file.h"
#include "app/desktop/taps.h"
#include "app/frame_jitter.h"
#include "app/stop_signal.h"
#include "app/recording.h"
#include "app/scene_dumps.h"
#include "app/session_recorder.h"
#include "app/session_replay.h"
#include "app/screenshot.h"
#include "platform/input/input_script.h"
#include "platform/system/system_module.h"
#include "platform/ui/script_player.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

namespace {

// Splits at each newline and ends every piece with one, so "a\nb" prints two lines and an empty
// text prints one blank line. For the last piece `end` is npos, and substr cuts the huge count
// down to what is left.
void PrintLines(std::ostream& err, const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        err << text.substr(start, end - start) << '\n';
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Debug-log lines to `err` as they are written, unless the run is quiet.
void SpeakUp(Game& game, const RunOptions& options, std::ostream& err) {
    if (options.quiet) return;
    // The listener keeps a reference to `err`, so the stream must outlive the game's logging.
    game.Log().AddListener([&err](std::string_view line) { err << "log: " << line << '\n'; });
}

// When a run with a script and no --seconds ends: a while after its last action.
double ScriptEndSeconds(const InputScript& script) {
    double end = 0.0;
    for (const ScriptAction& action : script.actions)
        end = std::max(end, action.time + (action.kind == ScriptActionKind::Hold ? action.seconds : 0.0));
    return end + kScriptTailSeconds;
}

}  // namespace

long long FramesFor(double seconds, int fps) {
    // Part of a frame counts as a whole one: 0.51 s at 60 fps is 30.6, so 31 frames. The small
    // subtraction keeps a product that rounding pushed just above 30 from becoming 31.
    const double frames = std::ceil(seconds * fps - 1e-6);
    return frames < 1e18 ? static_cast<long long>(frames) : -1;
}

std::unique_ptr<Game> PrepareRun(const RunOptions& options, const GameSetup& baseSetup, std::ostream& err,
                                 int& status) {
    status = 1;
    GameSetup setup = baseSetup;
    int scene = options.scene;
    std::shared_ptr<const Recording> replay;
    if (options.replayPath) {
        auto recording = std::make_shared<Recording>();
        std::string error;
        if (!LoadRecording(*options.replayPath, *recording, error)) {
            err << "lumivar: --replay: " << error << '\n';
            return nullptr;
        }
        replay = std::move(recording);
        // A replay never touches the player's store: it starts from the
        // recorded one and keeps its writes in memory.
        setup.seed = replay->seed;
        setup.preferencePath.clear();
        setup.environment = RecordedEnvironment(replay);
        setup.inputScript = replay->script;
        setup.beforeLatch = [replay](InputSystem& input) { return std::make_unique<ReplayFeeder>(replay, input); };
        scene = replay->scene;
    }
    if (options.contentDir) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(*options.contentDir, ignored)) {
            err << "lumivar: --content " << *options.contentDir << ": not a folder\n";
            return nullptr;
        }
        setup.contentRoot = *options.contentDir;
    }
    if (options.scriptPath) {
        InputScript script;
        std::vector<std::string> faults;
        if (!LoadInputScript(*options.scriptPath, script, faults)) {
            err << "lumivar: the input script does not load:\n";
            for (const std::string& fault : faults) err << fault << '\n';
            return nullptr;
        }
        setup.inputScript = std::move(script);
    }
    std::shared_ptr<SessionRecorder> recorder;
    if (options.recordPath) {
        recorder = std::make_shared<SessionRecorder>();
        std::string error;
        if (!recorder->Open(*options.recordPath, error)) {
            err << "lumivar: " << error << '\n';
            return nullptr;
        }
        setup.environment = recorder->Watch(setup.environment);
        setup.beforeLatch = [recorder](InputSystem& input) { return std::make_unique<RecordingTap>(recorder, input); };
    }
    std::unique_ptr<Game> game = CreateGame(setup);
    if (options.size) System(*game).GetDisplay().SetResolution(options.size->first, options.size->second, false);
    // What the game said while it was built (a damaged store moved aside)
    // came before anyone listened: it is said again once the trace is open.
    const std::vector<std::string> earlyLines = game->Log().Lines();
    if (options.headless) SpeakUp(*game, options, err);
    if (replay) {
        RestoreRecordedStore(*game, *replay);
        // Presses that reach no widget tap the world, as in the window.
        if (UiSystem* ui = game->FindModule<UiSystem>())
            ui->SetTapHandler([game = game.get()](Vec2 screen) { TapWorldAt(*game, screen); });
    }
    if (recorder) recorder->WriteStart(*game, setup.seed, scene, setup.inputScript);
    if (options.audioPath) {
        std::string error;
        if (!AudioFile::Attach(*game, *options.audioPath, err, error)) {
            err << "lumivar: --audio: " << error << '\n';
            return nullptr;
        }
    }

    if (options.tracePath) {
        std::string error;
        if (!game->GetTrace().Open(*options.tracePath, error)) {
            err << "lumivar: " << error << '\n';
            return nullptr;
        }
    }
    for (const std::string& line : earlyLines) {
        err << (options.quiet ? "lumivar: " : "log: ") << line << '\n';
        game->GetTrace().Event("log", {{"message", std::string_view(line)}});
    }
    if (!game->HasScene(scene)) {
        err << "lumivar: scene " << scene << " has no file (" << SceneFilePath(game->ContentRoot(), scene) << ")\n";
        return nullptr;
    }
    std::string error;
    if (!game->LoadSceneNow(scene, error)) {
        err << "lumivar: scene " << scene << " does not load:\n";
        PrintLines(err, error);
        return nullptr;
    }
    status = 0;
    return game;
}

int RunHeadlessFrames(Game& game, const RunOptions& options, std::ostream& err) {
    if (!options.headless) SpeakUp(game, options, err);
    const Application& application = System(game).GetApplication();
    const ReplayFeeder* replay = game.FindModule<ReplayFeeder>();
    std::optional<FrameJitter> jitter;
    if (options.frameJitter) jitter.emplace(*options.frameJitter);

    // Fixed frames stop on a count (summed frame times round); jittered ones
    // on the clock. A script without --seconds stops a little after its end.
    std::optional<double> stopAt = options.seconds;
    if (!stopAt && replay == nullptr) {
        if (const ScriptPlayer* script = game.FindModule<ScriptPlayer>()) stopAt = ScriptEndSeconds(script->Script());
    }
    const double frameTime = 1.0 / options.fps;
    const long long frameLimit = stopAt && !jitter ? FramesFor(*stopAt, options.fps) : -1;
    long long frames = 0;
    bool screenshotDue = options.screenshot.has_value();
    DumpSchedule dumps(options.dumps);
    std::string dumpError;
    while (!application.QuitRequested() && frames != frameLimit && !StopRequested()) {
        if (jitter && stopAt && game.GetTime().RealTime() + 1e-9 >= *stopAt) break;
        if (replay != nullptr && !replay->UpcomingSeconds()) break;  // every recorded frame ran
        game.RunFrame(replay != nullptr ? *replay->UpcomingSeconds() : jitter ? jitter->Next() : frameTime);
        ++frames;
        if (!game.GetTrace().Failure().empty()) break;  // FinishRun names it
        if (!dumps.WriteDue(game, dumpError)) {
            err << "lumivar: " << dumpError << '\n';
            FinishRun(game, frames, err);
            return 1;
        }
        if (screenshotDue && game.GetTime().RealTime() + 1e-9 >= options.screenshot->time) {
            screenshotDue = false;
            const Resolution size = System(game).GetDisplay().CurrentResolution();
            std::string shotError;
            if (!RenderOffscreen(game, size.width, size.height, options.screenshot->file, shotError, options.debugDraw)) {
                err << "lumivar: no screenshot: " << shotError << '\n';
                FinishRun(game, frames, err);
                return 1;
            }
        }
    }
    if (!dumps.AllWritten(game, dumpError)) {
        err << "lumivar: " << dumpError << '\n';
        FinishRun(game, frames, err);
        return 1;
    }
    if (screenshotDue) {
        err << "lumivar: the run ended at " << game.GetTime().RealTime() << " s, before the screenshot at "
            << options.screenshot->time << " s\n";
        FinishRun(game, frames, err);
        return 1;
    }
    return FinishRun(game, frames, err);
}

int FinishRun(Game& game, long long frames, std::ostream& err) {
    SystemModule& system = System(game);
    system.Preferences().Flush();  // frames flush their own writes; this is for a run of none
    Trace& trace = game.GetTrace();
    trace.Event("end", {{"frames", frames}, {"game_time", std::round(game.GetTime().GameTime() * 1e6) / 1e6}});
    trace.Close();
    bool written = trace.Failure().empty();
    if (!written) err << "lumivar: " << trace.Failure() << '\n';
    if (AudioFile* audio = game.FindModule<AudioFile>()) {
        std::string error;
        if (!audio->Close(error)) {
            err << "lumivar: --audio: " << error << '\n';
            written = false;
        }
    }
    if (RecordingTap* recording = game.FindModule<RecordingTap>()) {
        std::string error;
        if (!recording->Close(error)) {
            err << "lumivar: " << error << '\n';
            written = false;
        }
    }
    if (StopRequested()) return StopStatus();
    if (const ScriptPlayer* script = game.FindModule<ScriptPlayer>(); script != nullptr && !script->Misses().empty()) {
        err << "lumivar: the input script missed " << script->Misses().size() << " action"
            << (script->Misses().size() == 1 ? "" : "s") << ":\n";
        for (const std::string& miss : script->Misses()) err << miss << '\n';
        return kScriptMissedStatus;
    }
    if (!written) return 1;
    const Application& application = system.GetApplication();
    return application.QuitRequested() ? application.ExitCode() : 0;
}

int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err) {
    int status = 0;
    std::unique_ptr<Game> game = PrepareRun(options, setup, err, status);
    if (game == nullptr) return status;
    return RunHeadlessFrames(*game, options, err);
}

}  // namespace lumivar
