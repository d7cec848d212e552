#pragma once

#include <string>

#include "camera_light/camera_follow.h"
#include "platform/animation/animation_player.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"

namespace lumivar::testing {

// The main camera: tagged "MainCamera", with a follow (no target: it stays
// put) and a legacy player holding the forest's camera clips.
inline AnimationPlayer& AddMainCamera(Game& game) {
    SceneObject& camera = game.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    game.BeginBatch();
    camera.AddComponent<CameraFollow>().SetEnabled(false);
    AnimationPlayer& clips = camera.AddComponent<AnimationPlayer>();
    for (const char* clip : {"Puzzle1IncreaseFOV", "Puzzle2IncreaseFOV", "Puzzle2DecreaseFOV", "Puzzle3IncreaseFOV",
                             "Puzzle3DecreaseFOV"})
        clips.AddClip(MakeClip(clip, 1.0f));
    game.FinishBatch();
    return clips;
}

// How often `needle` occurs in `text`.
inline int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

// Trace lines of a camera clip starting.
inline int CameraClipStarts(TestGame& game, const std::string& clip) {
    return Count(game.TraceText(), "\"clip\":\"" + clip + "\"");
}

inline int TriggersFired(TestGame& game, const std::string& parameter) {
    return Count(game.TraceText(), "\"parameter\":\"" + parameter + "\"");
}

inline Collision EnteringTag(const char* tag) {
    Collision c;
    c.tag = tag;
    return c;
}

}  // namespace lumivar::testing
