#pragma once

#include <string>

#include "camera_light/camera_follow.h"
#include "platform/animation/animation_player.h"
#include "tests/shell/game_rig.h"
#include "tests/support/collisions.h"
#include "tests/support/trace_counts.h"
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

}  // namespace lumivar::testing
