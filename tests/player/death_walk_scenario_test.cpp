/*
 * Plays an input script through a scene loaded from the fixture files and compares the resulting
 * trace with the expected story of one death and one reload. The trace is parsed line by line into
 * events, and the few kinds that matter are reduced to short strings, so a missing, repeated or
 * misplaced one fails the comparison. After the run the test looks at what must outlive the
 * reload, the managers and the saved values, and at what must be new, the character.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/core/json.h"
#include "shell/checkpoint_manager.h"
#include "shell/save_keys.h"
#include "tests/shell/game_rig.h"
#include "tests/shell/menu_rig.h"

namespace lumivar {
namespace {

using testing::FixtureRoot;
using testing::GameRig;
using testing::RunSeconds;

std::string ScenePath() { return FixtureRoot() + "/scenes/0.json"; }

InputScript WalkIntoDeath() {
    InputScript script;
    std::vector<std::string> errors;
    // A fatal assertion cannot be used in a function that returns a value, so on failure the
    // script is still returned and the walk goes on with whatever was loaded.
    const bool loaded = LoadInputScript(FixtureRoot() + "/scripts/walk_into_death.txt", script, errors);
    EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors[0]);
    return script;
}

// The trace's events in order, as parsed objects.
std::vector<JsonValue> TraceEvents(const std::string& text) {
    std::vector<JsonValue> events;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        JsonValue event;
        JsonError error;
        // A line that does not parse is dropped without a failure, so a damaged event shows up
        // only as a gap in the story.
        if (ParseJson(line, event, error)) events.push_back(std::move(event));
    }
    return events;
}

// Needs an "event" member in the parsed line, because the result of Find is used without a check.
std::string Kind(const JsonValue& event) { return event.Find("event")->string; }

TEST(DeathWalkScenario, TheFixtureSceneIsValid) {
    GameRig game;
    game.SetContentRoot(FixtureRoot());
    std::vector<std::string> errors;
    EXPECT_TRUE(CheckSceneFile(game, ScenePath(), errors)) << (errors.empty() ? "" : errors[0]);
}

TEST(DeathWalkScenario, WalkingIntoTheDeathZoneReloadsTheSceneAtTheRaisedCheckpoint) {
    GameRig game(WalkIntoDeath());
    game.SetContentRoot(FixtureRoot());
    game.RegisterScene(0, FileScene(ScenePath()));
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;
    // The pointer is kept to compare with the instance after the reload; equal pointers mean that
    // the same manager survived.
    MusicManager* music = MusicManager::musicManagerInstance(game).Get();
    ASSERT_NE(music, nullptr);
    // Read after the first load, so a start made by that load is already included and only a
    // restart would change it.
    const uint32_t backgroundStarts = music->Slot(kBackgroundLayerSlot)->StartCount();

    // Four seconds have to cover the walk, the death, the transition and the second load.
    RunSeconds(game, 4.0);

    // One death, its ragdoll and the transition, then the same scene again.
    const std::vector<JsonValue> events = TraceEvents(game.TraceText());
    std::vector<std::string> story;
    for (const JsonValue& event : events) {
        const std::string kind = Kind(event);
        if (kind == "scene_loaded") story.push_back("scene_loaded " + FormatJsonNumber(event.Find("scene")->number));
        if (kind == "death") story.push_back("death");
        // rfind from position 0 compared with 0 is a test for the prefix. The closing quote after
        // the name keeps 'PlayerRagdollWithArrow' from matching.
        if (kind == "log" && event.Find("message")->string.rfind("ragdoll 'PlayerRagdoll' spawned", 0) == 0)
            story.push_back("ragdoll");
        if (kind == "trigger" && event.Find("parameter")->string == "Transition")
            story.push_back("trigger " + event.Find("object")->string + " Transition");
        if (kind == "pref_write" && event.Find("key")->string == "Continue")
            story.push_back("Continue " + FormatJsonNumber(event.Find("value")->number));
    }
    // "Continue 4" stands once and before the death: the reload must not write it a second time.
    // It is one less than the checkpoint state of 5 checked below.
    const std::vector<std::string> expected = {
        "scene_loaded 0", "Continue 4", "death", "ragdoll", "trigger MenuCanvas Transition", "scene_loaded 0",
    };
    EXPECT_EQ(story, expected) << game.TraceText();

    // The surviving managers: the state raised before the death is still there.
    EXPECT_EQ(CheckpointManager::checkpointManagerInstance(game)->checkpointState, 5);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), 5);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 4);
    EXPECT_EQ(MusicManager::musicManagerInstance(game).Get(), music);
    // The identity check alone would miss a duplicate brought in by the reload, so the tagged
    // objects are counted as well.
    std::vector<SceneObject*> managers;
    game.FindAllWithTag("MusicManager", managers);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_TRUE(music->Slot(kBackgroundLayerSlot)->IsPlaying());
    EXPECT_EQ(music->Slot(kBackgroundLayerSlot)->StartCount(), backgroundStarts) << "played on without a break";

    // The reloaded scene has its character back where the file puts him.
    SceneObject* character = game.FindWithTag("Player");
    ASSERT_NE(character, nullptr);
    EXPECT_LT(character->GetTransform().Position().x, 5.0f);
    EXPECT_TRUE(game.Find("PlayerRagdoll") == nullptr) << "the ragdoll went with the old scene";
}

}  // namespace
}  // namespace lumivar
