#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace lumivar {

class CheckpointManager;
class LumivarLightFollowPlayer;
class MusicManager;
class StartSequence;

// The main menu of scene 0: new game, continue, the level selection (one
// entry per checkpoint number), credits, settings, quitting, and the loads
// of Levels 2 to 4 at the end of the menu's animations. Its animation
// controller also carries the death transition ("Transition").
class MenuManager : public Behaviour {
public:
    static constexpr int kCheckpointEntries = 24;  // entry i is checkpoint number i - 1
    static constexpr float kOpeningHeightAboveCharacter = 58.8f;
    static constexpr float kCameraHeightAboveCharacter = 62.8f;

    Ref<SceneObject> Player;               // scene-set; the character (tag "Player")
    Ref<SceneObject> startSequenceObject;  // scene-set as "StartSequence"; the opening, moved above a Level 1 checkpoint
    Ref<lumivar::StartSequence> startSequence;  // scene-set; the opening's behaviour (qualified: inside a behaviour the bare name is Behaviour::StartSequence)
    Ref<LumivarLightFollowPlayer> lumivarLightScript;  // scene-set; the light's follower
    Ref<SceneObject> levelSelectionUI;     // scene-set; the level selection, hidden by the set-up
    Ref<SceneObject> menuButton;           // scene-set; opens the level selection
    Ref<SceneObject> exitMenuButton;       // scene-set; closes it
    Ref<SceneObject> settingsMenu;         // scene-set; the settings panel, shown by its animation
    Ref<SceneObject> creditsMenu;          // scene-set; the credits panel
    Ref<SceneObject> backButton;           // scene-set; closes whichever panel is open
    Ref<SceneObject> pauseMenu;            // scene-set; the pause button and panel, shown once play starts
    Ref<SceneObject> desktopUI;            // scene-set; the desktop layout, hidden by the set-up
    Ref<SceneObject> mobileLogo;           // scene-set; the phone layout's logo and buttons, shown by the set-up
    Ref<SceneObject> startGameMobileButton;
    Ref<SceneObject> startGameMobileText;
    Ref<SceneObject> levelSelectionMobileButton;
    std::vector<Ref<SceneObject>> mainDesktopButtons;  // scene-set; hidden while credits or settings are open
    Ref<CanvasGroup> desktopButtonsCanvasGroup;        // scene-set; the main buttons' group
    Ref<Button> continueButton;                        // scene-set
    std::vector<Ref<Button>> checkpointButtons =
        std::vector<Ref<Button>>(kCheckpointEntries);  // scene-set; the level selection's entries
    int levelToLoad = 0;                               // the build index LoadNextLevel loads

    static void Describe(TypeInfo<MenuManager>& t);

    // The set-up: level selection hidden, managers and slots found, entries
    // unlocked by progress, continue only with a saved "Continue", phone layout.
    void OnFirstFrame() override;

    void ActivateCompletedCheckpoints();
    void ShowLevelSelectionUI();
    void HideLevelSelectionUI();
    void ShowCreditsMenu();
    void HideCreditsMenu();
    void OpenSettingsMenu();
    void GoBackToMenu();
    void StartGameDesktop();
    void ContinueGame();
    // Starts play at a checkpoint number, -1 (new game) to 22; other numbers
    // only run the common ending and write nothing.
    void LoadCheckpoint(int checkpoint);
    void ExitGame();
    void RestartLevel();
    void ReloadScene();
    void LoadNextLevel();
    void LoadThirdLevel();
    void LoadFourthLevel();

private:
    void PlaceAtLevel1Checkpoint(int checkpoint);
    void PrepareLevelLoad(int checkpoint);
    // Starts a slot and fades it in while the title theme and the background layer fade out.
    void StartLevelMusic(const Ref<AudioSource>& slot, float volume);
    void HideCursor();

    Ref<AnimationController> menuAnimator;    // the own controller
    Ref<CheckpointManager> checkpointManager;  // found by the tag "CheckpointManager"
    Ref<MusicManager> musicManager;            // found by the tag "MusicManager"
    Ref<AudioSource> lvl2loop;                 // music slot 5
    Ref<AudioSource> lvl3melody;               // music slot 6
    Ref<AudioSource> sequence1;                // music slot 7
};

}  // namespace lumivar
