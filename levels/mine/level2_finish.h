#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class MusicManager;

// The end of Level 2: the loop fades out, the Level 3 melody rises, the
// canvas shows the Level 3 title, and five seconds later the next scene
// loads from its beginning. No once-only flag: the scene is gone soon after.
class Level2Finish : public Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kMelodyVolume = 0.5f;
    static constexpr float kTitleSeconds = 5.0f;

    Ref<AnimationController> level2Canvas;  // scene-set, disabled until the end; "Level 3"
    Ref<MusicManager> musicManager;         // found by the tag "MusicManager" before the first frame
    Ref<AudioSource> lvl3melody;            // music slot 6, taken before the first frame

    static void Describe(TypeInfo<Level2Finish>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    // "LoadLevel3": 5 s, "Level 3 Checkpoint" 0, the next scene.
    Sequence LoadLevel3();
};

}  // namespace lumivar
