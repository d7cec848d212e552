#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class CheckpointManager;

// Every load of scene 0 passes through here. With no checkpoint reached it
// sets the opening up (the props in place, the camera zoomed in and not
// following, the light hidden, the menu shown) and waits for the menu's
// StartGameSequence, which runs the opening's animation: its events make the
// character fall, and his own clips' events then hand control over. After a
// death in Level 1, or when the scene says to skip the intro, it puts the
// character, camera and light in their playing state at the checkpoint at once.
class StartSequence : public Behaviour {
public:
    static constexpr float kOpeningFieldOfView = 30.0f;
    static constexpr float kPlayingFieldOfView = 35.0f;
    static constexpr float kCheckpointFallSmoothTime = 0.9f;
    static constexpr float kAmbienceVolume = 0.135f;
    static constexpr size_t kAmbienceCount = 2;

    bool skipIntro = false;                // scene-set; skip the opening once (cleared on this instance)
    Ref<SceneObject> branch1;              // scene-set; the branches the character falls through
    Ref<SceneObject> branch2;
    Ref<SceneObject> raven;                // scene-set; the opening's raven
    Ref<SceneObject> startCanvas;          // scene-set; the title canvas, whose sound plays when play starts
    Ref<SceneObject> startButton;          // scene-set; menu buttons hidden when play starts
    Ref<SceneObject> menuButton;
    Ref<SceneObject> player;               // scene-set; the character
    Ref<SceneObject> mainCamera;           // scene-set; Camera, CameraFollow and the clip "CameraDescend"
    Ref<SceneObject> lumivarLight;         // scene-set; the light, with an animation controller
    Ref<SceneObject> dustParticles;        // scene-set; the opening's dust
    Ref<SceneObject> controlsCanvas;       // scene-set; the on-screen controls, with an animation controller
    Ref<SceneObject> pauseMenu;            // scene-set; the pause button and panel
    Ref<AnimationController> playerAnimator;  // scene-set; the character's
    std::vector<Ref<AudioSource>> musicTextures =
        std::vector<Ref<AudioSource>>(kAmbienceCount);  // scene-set; scene 0's two ambience sources

    static void Describe(TypeInfo<StartSequence>& t);

    void OnCreate() override;

    void SetBeginningSequence();
    void SkipBeginningSequence();
    // Called by the menu for a new game and for a checkpoint load.
    void StartGameSequence();
    void DisableDustParticles();
    // The first fall at checkpoint state 0, the checkpoint fall above any other.
    void BeginPlayerDescend();

private:
    Ref<CheckpointManager> checkpointManager;  // found by the tag "CheckpointManager" on creation
};

}  // namespace lumivar
