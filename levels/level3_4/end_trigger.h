#pragma once

#include "creatures/girl_controller.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "shell/checkpoint_manager.h"
#include "shell/music_manager.h"

namespace lumivar {

// The end of Level 4 and of the game. The Level 4 melody fades in from the
// start of the scene; when the girl reaches the trigger she crouches and
// stops, the camera moves in, the final melody takes over, 5 s later the
// Lumivar Light is shown, 5 s on the screen fades, and 5 s after that the
// game is put back as the menu expects it (time scale 1, checkpoint state 0,
// the cursor shown) and scene 0, the main menu, loads. The save keys stay as
// the girl's start recorded them.
class EndTrigger : public Behaviour {
public:
    static constexpr float kStepSeconds = 5.0f;  // between the light, the fade and the menu
    static constexpr float kMusicFadeSeconds = 3.0f;

    Ref<AnimationController> girlAnimator;        // scene-set; the girl's, "Crouch"
    Ref<AnimationController> UIAnimator;          // scene-set; the overlay's, "Fade In"
    Ref<GirlController> girlController;           // scene-set; off at the end
    Ref<AnimationPlayer> cameraAnimation;         // scene-set; the main camera's, "Level 4 Move In"
    Ref<SceneObject> lumivarLight;                // scene-set; inactive until the end
    Ref<SceneObject> playerCanvas;                // scene-set, may be empty; the girl's on-screen controls, hidden at the end
    Ref<CheckpointManager> checkpointManager;     // found before the first frame by the tag "CheckpointManager"
    Ref<MusicManager> musicManager;               // found before the first frame by the tag "MusicManager"
    Ref<AudioSource> lvl4melody;                  // music slot 13 (Level 4 melody)
    Ref<AudioSource> finalMelody;                 // music slot 14 (final melody)

    static void Describe(TypeInfo<EndTrigger>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence EnableLight();
};

}  // namespace lumivar
