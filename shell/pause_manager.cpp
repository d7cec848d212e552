#include "shell/pause_manager.h"

#include "platform/input/input_system.h"
#include "platform/system/system_module.h"
#include "player/player_manager.h"
#include "shell/checkpoint_manager.h"
#include "shell/music_manager.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void PauseManager::Describe(TypeInfo<PauseManager>& t) {
    t.Field("pausePanel", &PauseManager::pausePanel);
    t.Field("pauseButtons", &PauseManager::pauseButtons);
    t.Field("playerManager", &PauseManager::playerManager);
    t.Field("paused", &PauseManager::paused);
    t.Operation("TogglePauseMenu", &PauseManager::TogglePauseMenu);
    t.Operation("ResumeGame", &PauseManager::ResumeGame);
    t.Operation("RestartLevel", &PauseManager::RestartLevel);
    t.Operation("QuitGame", &PauseManager::QuitGame);
}

void PauseManager::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    checkpointManager = FindTagged<CheckpointManager>(GetGame(), "CheckpointManager");
}

void PauseManager::OnFrame() {
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    if (input == nullptr || !input->GetActionDown(Action::Pause)) return;
    if (changedFrame_ == GetGame().GetTime().FrameCount()) return;
    if (paused) Resume();
    else Pause();
}

void PauseManager::OnDisable() {
    // A running menu holds nothing, so there is nothing to release.
    if (!paused) return;
    paused = false;
    GetGame().ReleaseTimeScale();
}

void PauseManager::TogglePauseMenu() {
    changedFrame_ = GetGame().GetTime().FrameCount();
    if (paused) Resume();
    else Pause();
}

void PauseManager::ResumeGame() {
    changedFrame_ = GetGame().GetTime().FrameCount();
    Resume();
}

void PauseManager::Pause() {
    // Flag and hold come before the panel: if showing it throws, the next Escape still takes the
    // Resume branch.
    paused = true;
    GetGame().HoldTimeScale();
    ShowPanel(true);
}

void PauseManager::Resume() {
    paused = false;
    GetGame().ReleaseTimeScale();
    ShowPanel(false);
}

void PauseManager::ShowPanel(bool shown) {
    // The cursor first: a panel missing from the scene must not leave the
    // player without a pointer to find the buttons with.
    System(GetGame()).GetDisplay().SetCursorVisible(shown);
    pausePanel->SetActive(shown);
    pauseButtons->SetActive(shown);
}

void PauseManager::RestartLevel() {
    Game& game = GetGame();
    // Cleared by hand because Resume is not used here; OnDisable then finds nothing to release
    // when the scene goes.
    paused = false;
    game.SetTimeScale(1.0f);  // under the hold: what the release brings back
    game.ReleaseTimeScale();
    if (checkpointManager) checkpointManager->checkpointState = 0;
    if (musicManager) musicManager->SetUpMusicForMenu();
    if (playerManager) playerManager->StopAllSequences();
    System(game).GetDisplay().SetCursorVisible(true);
    game.LoadScene(0);
}

void PauseManager::QuitGame() { System(GetGame()).GetApplication().Quit(0); }

void ResumeEveryPause(Game& game) {
    for (const auto& object : game.Objects()) {
        // Inactive objects can be skipped, as OnDisable has already ended their pause.
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        PauseManager* pause = object->GetComponent<PauseManager>();
        // ResumeGame also stamps the frame, so Escape in this frame cannot pause again.
        if (pause != nullptr && pause->paused) pause->ResumeGame();
    }
}

}  // namespace lumivar
