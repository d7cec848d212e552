#pragma once

#include "platform/core/game.h"

namespace lumivar {

class CheckpointManager;
class MusicManager;
class PlayerManager;

// The pause menu of every level, on the pause menu's object, which the menu
// shows once play starts. Pausing holds the game's time scale at 0 (physics,
// fades, shakes, the darkness counter and scaled waits stand still), shows
// the panel, its buttons and the cursor; Escape toggles it as the pause
// button does. While paused the pause owns the time scale: whatever else
// writes it meanwhile only changes the scale that resuming brings back.
class PauseManager : public Behaviour {
public:
    Ref<SceneObject> pausePanel;       // scene-set; shown while paused
    Ref<SceneObject> pauseButtons;     // scene-set; resume, restart, menu, quit; shown while paused
    Ref<PlayerManager> playerManager;  // scene-set; the character's, whose sequences the return to the
                                       // menu stops; may be empty (Level 4 has only the girl)
    bool paused = false;               // false at the start

    static void Describe(TypeInfo<PauseManager>& t);

    // Finds the music and checkpoint managers by tag.
    void OnFirstFrame() override;
    // Escape going down this frame toggles, unless a pause button already
    // changed the state this frame (both meant the same).
    void OnFrame() override;
    // A pause that loses its object (a scene load, the menu hidden) lets the
    // time scale go, so nothing is left frozen without a panel.
    void OnDisable() override;

    void TogglePauseMenu();
    // Back to running; clears `paused` rather than flipping it, so it does
    // nothing more when already running.
    void ResumeGame();
    // Back to the menu: time scale 1, checkpoint state 0, the menu's music,
    // the character manager's sequences stopped, the cursor shown, scene 0.
    // What has no target is skipped; the menu always loads.
    void RestartLevel();
    void QuitGame();

private:
    void Pause();
    void Resume();
    void ShowPanel(bool shown);

    Ref<MusicManager> musicManager;            // found by the tag "MusicManager"
    Ref<CheckpointManager> checkpointManager;  // found by the tag "CheckpointManager"
    unsigned long long changedFrame_ = 0;      // the frame a button last changed the state
};

// A scene reload from the pause panel must not start the new scene frozen
// with the cursor shown: every paused pause of the scene resumes first.
void ResumeEveryPause(Game& game);

}  // namespace lumivar
