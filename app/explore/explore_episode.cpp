#include "app/explore/explore_episode.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/desktop/taps.h"
#include "app/explore/curious_player.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/session_recorder.h"
#include "camera_light/lumivar_light_manager.h"
#include "platform/core/json.h"
#include "platform/physics/collider.h"
#include "platform/system/system_module.h"
#include "platform/ui/script_player.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

namespace {

constexpr int kFps = 60;
constexpr double kSettleSeconds = 2.5;  // the start's own clicks play first
constexpr int kAllUnlocked = 24;        // "UnlockedCheckpoints" with every entry open

// What the trace and the log said during a frame, handled after it.
struct FrameEvents {
    int deaths = 0;
    std::vector<int> scenesLoaded;
    std::vector<std::pair<std::string, int>> prefWrites;  // int keys only: the save keys
    std::vector<std::string> logLines;

    void Clear() {
        deaths = 0;
        scenesLoaded.clear();
        prefWrites.clear();
        logLines.clear();
    }
};

InputScript StartClicks(const ExploreStart& start) {
    InputScript script;
    script.file = "explorer start";
    auto click = [&script](double time, std::string name) {
        ScriptAction action;
        action.time = time;
        action.kind = ScriptActionKind::Click;
        action.name = std::move(name);
        action.line = static_cast<int>(script.actions.size()) + 1;
        script.actions.push_back(std::move(action));
    };
    if (start.entry) {
        click(0.5, "MenuButton");
        click(1.5, "Entry " + std::to_string(*start.entry));
    } else if (start.scene == 0) {
        click(0.5, "StartButton");
    }
    return script;
}

bool IsOwnPart(const SceneObject& object, const SceneObject* body) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (body != nullptr && &t->Object() == body) return true;
    return false;
}

// What killed him, as a designer would name it: the dark, a fall out of the
// level, or the hazard he was touching (a trap, a creature, a death zone).
// Whether the Lumivar Light's darkness counter runs (it stops in the frame it kills).
bool DarknessCounting(const Game& game) {
    const LumivarLightManager* light = game.FindComponentOfType<LumivarLightManager>();
    return light != nullptr && (light->startDeathTrigger || light->startDeathSequence);
}

std::string DeathCause(Game& game, const ControlledView& last, bool darkness, const SceneObject* body,
                       const LevelFacts& facts) {
    if (darkness) return "darkness";
    if (facts.world.valid && last.hasBody && !facts.world.Contains(last.position)) return "out of the world";
    std::vector<Collider*> colliders;
    std::vector<std::vector<Vec2>> outlines;
    const WorldBox near = last.box.Grown(0.5f);
    std::string best;
    int bestRank = 0;
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy() || IsOwnPart(*object, body)) continue;
        const std::string& tag = object->Tag();
        if (tag == "Ground" || tag == "Wall" || tag == "Light" || tag == "LightButterfly" || tag == "Ragdoll") continue;
        colliders.clear();
        object->GetComponents(colliders);
        for (const Collider* collider : colliders) {
            if (!collider->IsLive() || !ColliderBox(*collider, outlines).Overlaps(near)) continue;
            const RigidBody* attached = collider->AttachedBody();
            const int rank = tag == "Death" || tag == "Lava" ? 3 : (attached != nullptr && !attached->IsDynamic()) ||
                                                                        collider->IsTrigger()
                                                                    ? 2
                                                                    : 1;
            if (rank > bestRank) {
                bestRank = rank;
                best = object->Name();
            }
        }
    }
    return best.empty() ? "unknown" : best;
}

// The recording up to `lastFrame` frames: the header, the store and every
// frame line (with what was fed before it) up to that count. A line of
// repeated frames that reaches past the cut keeps only the frames before it.
std::string CutRecording(const std::string& text, long long lastFrame) {
    constexpr std::string_view kFrame = "{\"frame\": ";
    constexpr std::string_view kRepeat = ", \"repeat\": ";
    long long frames = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line = std::string_view(text).substr(at, next - at);
        if (line.starts_with(kFrame)) {
            const size_t repeat = line.find(kRepeat);
            const long long count = repeat == std::string_view::npos ? 1 : std::atoll(line.data() + repeat + kRepeat.size());
            if (frames + count > lastFrame) {
                const long long kept = lastFrame - frames;
                std::string cut = text.substr(0, at);
                if (kept > 0) {
                    cut += std::string(line.substr(0, repeat));
                    cut += kept > 1 ? std::string(kRepeat) + std::to_string(kept) + "}\n" : std::string("}\n");
                }
                return cut;
            }
            frames += count;
        }
        at = next;
    }
    return text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int SceneOfEntry(int entry) { return entry <= 10 ? 0 : entry <= 16 ? 1 : entry <= 22 ? 2 : 3; }

ExploreSummary RunExploreEpisode(const ExploreStart& start, uint64_t seed, double seconds,
                                 const std::optional<std::string>& recording, int firstViolation) {
    ExploreSummary summary;
    summary.episodes = 1;
    FrameEvents events;  // outlives the game, whose last hooks may still log

    GameSetup setup;
    setup.contentRoot = start.contentRoot;
    setup.preferencePath.clear();
    setup.seed = seed;
    // No locale from the machine: the same seed plays the same game anywhere.
    setup.environment = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    InputScript clicks = StartClicks(start);
    if (!clicks.actions.empty()) setup.inputScript = std::move(clicks);
    std::shared_ptr<SessionRecorder> recorder;
    if (recording) {
        recorder = std::make_shared<SessionRecorder>();
        std::string error;
        if (!recorder->Open(*recording, error)) {
            std::fprintf(stderr, "lumivar explore: %s\n", error.c_str());
            recorder.reset();
        } else {
            setup.environment = recorder->Watch(setup.environment);
            setup.beforeLatch = [recorder](InputSystem& input) { return std::make_unique<RecordingTap>(recorder, input); };
        }
    }
    std::unique_ptr<Game> game = CreateGame(setup);
    PreferenceStore& store = System(*game).Preferences();
    if (start.entry) store.SetInt("UnlockedCheckpoints", kAllUnlocked);
    if (start.key) store.SetInt(start.scene == 1 ? "Level 2 Checkpoint" : "Level 3 Checkpoint", *start.key);
    // Presses that reach no widget tap the world, as in the window.
    if (UiSystem* ui = game->FindModule<UiSystem>())
        ui->SetTapHandler([g = game.get()](Vec2 screen) { TapWorldAt(*g, screen); });
    if (recorder) recorder->WriteStart(*game, seed, start.scene, setup.inputScript);

    game->GetTrace().SetObserver([&events](std::string_view kind, std::initializer_list<Trace::Field> fields) {
        if (kind == "death") {
            ++events.deaths;
        } else if (kind == "scene_loaded") {
            for (const Trace::Field& field : fields)
                if (const int* scene = std::get_if<int>(&field.second)) events.scenesLoaded.push_back(*scene);
        } else if (kind == "pref_write") {
            std::string key;
            std::optional<int> value;
            for (const Trace::Field& field : fields) {
                if (const auto* text = std::get_if<std::string_view>(&field.second)) key = std::string(*text);
                if (const int* number = std::get_if<int>(&field.second)) value = *number;
            }
            if (value) events.prefWrites.emplace_back(std::move(key), *value);
        }
    });
    game->Log().AddListener([&events](std::string_view line) { events.logLines.emplace_back(line); });

    ExploreRules rules;
    rules.StartingUnlocked(store.GetInt("UnlockedCheckpoints"));
    std::string error;
    FrameFacts facts;
    if (!game->HasScene(start.scene) || !game->LoadSceneNow(start.scene, error)) {
        rules.LogLine("scene " + std::to_string(start.scene) + " does not load: " + error, facts);
        summary.violations.push_back({rules.Violations().back(), seed});
        return summary;
    }

    const int levelScene = start.entry ? SceneOfEntry(*start.entry) : start.scene;
    int best[3] = {store.GetInt("Continue"), store.GetInt("Level 2 Checkpoint"), store.GetInt("Level 3 Checkpoint")};
    bool levelReached = false;
    bool finished = false;
    ControlledBodyWatch watch;
    CuriousPlayer player(seed * 0x9E3779B97F4A7C15ull + 1);
    Random schedule(seed + 7);
    InputSystem& input = *game->FindModule<InputSystem>();
    double nextHeading = schedule.Range(20.0f, 80.0f);
    bool wasHeading = false;
    bool nonFiniteReported = false;
    const long long frames = FramesFor(seconds, kFps);
    ControlledView view = watch.Observe(*game);

    for (long long frame = 1; frame <= frames; ++frame) {
        const double time = static_cast<double>(frame - 1) / kFps;
        if (levelReached && time >= kSettleSeconds) {
            HeadingGoal goal;
            goal.heading = rules.HeadingOn();
            if (goal.heading)
                if (const RequiredTrigger* next = rules.NextRequired(*game, view)) {
                    std::vector<Collider*> colliders;
                    std::vector<std::vector<Vec2>> outlines;
                    WorldBox box;
                    if (SceneObject* object = next->object.Get()) {
                        object->GetComponents(colliders);
                        for (const Collider* collider : colliders) box.Take(ColliderBox(*collider, outlines));
                    }
                    if (box.valid) goal.target = box;
                }
            player.Act(*game, input, view, goal, time);
        }
        const ControlledView last = view;
        const bool darkness = DarknessCounting(*game);
        game->RunFrame(1.0 / kFps);

        view = watch.Observe(*game);
        facts.time = static_cast<double>(frame) / kFps;
        facts.gameTime = game->GetTime().GameTime();
        facts.frame = frame;
        facts.controlled = view;
        facts.paused = game->TimeScaleHeld();
        facts.walkingLeftSince = player.WalkingLeftSince();
        facts.walkingRightSince = player.WalkingRightSince();

        for (int i = 0; i < events.deaths; ++i) {
            ++summary.deaths[DeathCause(*game, last, darkness, watch.BodyObject(), rules.Facts())];
            rules.Death(facts.time);
        }
        for (const auto& [key, value] : events.prefWrites) {
            rules.PrefWritten(key, value, facts.time, facts);
            const int slot = key == "Continue" ? 0 : key == "Level 2 Checkpoint" ? 1 : key == "Level 3 Checkpoint" ? 2 : -1;
            if (slot >= 0 && value > best[slot]) {
                best[slot] = value;
                rules.Progress();
            }
        }
        for (const std::string& line : events.logLines) rules.LogLine(line, facts);
        const std::vector<int> loads = std::move(events.scenesLoaded);
        events.Clear();
        for (const int scene : loads) {
            if (levelReached && scene != levelScene) finished = true;
            if (scene == levelScene) levelReached = true;
            watch.SceneLoaded();
            player.SceneLoaded();
            view = watch.Observe(*game);
            facts.controlled = view;
            rules.SceneLoaded(ReadLevelFacts(*game), facts.time);
        }
        if (finished) {
            rules.Progress();
            ++summary.levelsFinished;
            summary.exploredSeconds = facts.time;
            break;
        }
        summary.exploredSeconds = facts.time;
        if (!levelReached) continue;

        rules.Frame(*game, facts);
        if (!nonFiniteReported && frame % 30 == 0) {
            const std::string broken = FirstNonFiniteBody(*game);
            if (!broken.empty()) {
                nonFiniteReported = true;
                rules.LogLine("the position of '" + broken + "' is not a number", facts);
            }
        }
        if (view.hasBody && view.finite) summary.visited.insert(CellAt(levelScene, view.position));
        if (rules.HeadingOn()) {
            wasHeading = true;
        } else if (wasHeading) {
            wasHeading = false;
            nextHeading = facts.time + schedule.Range(20.0f, 80.0f);
        } else if (facts.time >= nextHeading && view.controlsShown) {
            rules.StartHeadingOn(facts);
        }
        if (System(*game).GetApplication().QuitRequested()) break;
    }

    if (const ScriptPlayer* script = game->FindModule<ScriptPlayer>())
        for (const std::string& miss : script->Misses()) rules.LogLine("the start's click missed: " + miss, facts);
    for (const std::string& name : rules.Entered()) ++summary.entered[name];

    std::string text;
    if (recorder) {
        if (RecordingTap* tap = game->FindModule<RecordingTap>()) tap->Close(error);
        game.reset();
        if (!ReadFile(*recording, text, error)) text.clear();
        std::error_code ignored;
        std::filesystem::remove(*recording, ignored);
    }
    int number = firstViolation;
    for (const Violation& violation : rules.Violations()) {
        ReportedViolation reported{violation, seed};
        if (!text.empty()) {
            const std::filesystem::path folder = std::filesystem::path(*recording).parent_path();
            const std::string name = "violation-" + std::to_string(seed) + "-" + std::to_string(number) + ".rec";
            if (WriteText(folder / name, CutRecording(text, violation.frame + kRecordAfterViolation)))
                reported.violation.record = name;
        }
        ++number;
        summary.violations.push_back(std::move(reported));
    }
    return summary;
}

}  // namespace lumivar
