/*
 * Shared ground for the animation tests: a game that runs the animation phase, a component that
 * notes what clips do to it, and helpers that turn JSON text into clips and controllers. A test
 * builds its clips from JSON, puts them on a player or controller in an AnimationGame and runs
 * frames. Events and curves then reach an EventRecorder by the names it registers, and the test
 * reads its fields and its list of calls.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/clip_format.h"
#include "platform/animation/controller_definition.h"
#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar::testing {

// Notes every operation a clip calls on it, with the game time of the call.
class EventRecorder : public Behaviour {
public:
    // Clips find fields and operations by these strings, as in "EventRecorder.tint.a" or "call":
    // "Mark", so renaming one here breaks the JSON in the tests.
    static void Describe(TypeInfo<EventRecorder>& t) {
        t.Field("intensity", &EventRecorder::intensity);
        t.Field("visible", &EventRecorder::visible);
        t.Field("tint", &EventRecorder::tint);
        t.Field("label", &EventRecorder::label);
        t.Operation("Step", &EventRecorder::Step);
        t.Operation("Mark", &EventRecorder::Mark);
        t.Operation("SetOffset", &EventRecorder::SetOffset);
        t.Operation("Place", &EventRecorder::Place);
        t.Operation("Freeze", &EventRecorder::Freeze);
        t.Operation("PlayOther", &EventRecorder::PlayOther);
        t.Operation("DisableAnimation", &EventRecorder::DisableAnimation);
    }

    // Counts notifications, not frames: three curves on three fields raise it by 3 in one frame.
    void OnFieldsWritten() override { ++fieldWrites; }
    void Step() { calls.push_back("Step"); }
    // Notes the argument alone, which lets a test tell several Mark events apart and check their
    // order.
    void Mark(const std::string& name) { calls.push_back(name); }
    // std::to_string prints six decimals, so 2 is noted as "SetOffset 2.000000".
    void SetOffset(float value) { calls.push_back("SetOffset " + std::to_string(value)); }
    void Place(float x, float y, float z) {
        char text[64];
        std::snprintf(text, sizeof text, "Place %.1f %.1f %.1f", x, y, z);
        calls.push_back(text);
    }
    // As the character's PauseAnimation does: its own controller's speed to 0.
    void Freeze() {
        calls.push_back("Freeze");
        // Needs a controller on the same object, as DisableAnimation does.
        GetComponent<AnimationController>()->speed = 0.0f;
    }
    void PlayOther(const std::string& state) {
        calls.push_back("PlayOther " + state);
        // Serves both kinds of animation: whichever of the two components is present gets the
        // name.
        if (auto* controller = GetComponent<AnimationController>()) controller->Play(state);
        if (auto* player = GetComponent<AnimationPlayer>()) player->Play(state);
    }
    void DisableAnimation() {
        calls.push_back("DisableAnimation");
        GetComponent<AnimationController>()->SetEnabled(false);
    }

    float intensity = 1.0f;
    int fieldWrites = 0;  // OnFieldsWritten calls
    bool visible = true;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::string label;
    std::vector<std::string> calls;
};

// A game with the animation phase and the types a scene would have.
class AnimationGame : public TestGame {
public:
    AnimationGame() {
        RegisterAnimationTypes(Types());
        Types().Register<EventRecorder>("EventRecorder");
        // The game owns the module; the pointer kept here is for looking into it and is valid as
        // long as the game.
        animation = &AddModule(std::make_unique<AnimationSystem>());
    }
    AnimationSystem* animation;
};

inline JsonValue ParseOrFail(std::string_view text) {
    JsonValue root;
    JsonError error;
    // EXPECT and not ASSERT, since gtest's ASSERT macros cannot be used in a function that returns
    // a value. After a failure the test runs on with whatever was parsed.
    EXPECT_TRUE(ParseJson(text, root, error)) << error.line << ": " << error.message;
    return root;
}

inline ClipHandle ClipFromJson(std::string_view text) {
    auto clip = std::make_shared<AnimationClip>();
    std::vector<std::string> errors;
    // The failure message shows just the first error; Joined gives the whole list.
    EXPECT_TRUE(ParseClip(ParseOrFail(text), "test-clip.json", *clip, errors))
        << (errors.empty() ? "" : errors.front());
    return clip;
}

// A controller whose clips are all written inside it.
inline std::shared_ptr<const ControllerDefinition> ControllerFromJson(std::string_view text) {
    auto definition = std::make_shared<ControllerDefinition>();
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseController(ParseOrFail(text), "test-controller.json", *definition, errors))
        << (errors.empty() ? "" : errors.front());
    return definition;
}

// Every fault, one a line, for failure messages.
inline std::string Joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
}

// One of the faults contains `fragment`.
inline bool Has(const std::vector<std::string>& errors, std::string_view fragment) {
    for (const std::string& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace lumivar::testing
