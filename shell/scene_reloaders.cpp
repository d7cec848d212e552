/*
 * Puts several reloader behaviours, each with its own registered operation name, over one shared
 * function, so whichever is called ends in the same reload.
 */
#include "shell/scene_reloaders.h"

#include "shell/pause_manager.h"

namespace lumivar {

void ReloadActiveScene(Game& game) {
    // Must precede the load, because the pauses are found among the current scene's objects.
    ResumeEveryPause(game);
    game.LoadScene(game.ActiveSceneIndex());
}

void RestartLevel::Describe(TypeInfo<RestartLevel>& t) { t.Operation("RestartScene", &RestartLevel::RestartScene); }
void RestartLevel::RestartScene() { ReloadActiveScene(GetGame()); }

void RestartLevel2::Describe(TypeInfo<RestartLevel2>& t) { t.Operation("RestartLevel", &RestartLevel2::RestartLevel); }
void RestartLevel2::RestartLevel() { ReloadActiveScene(GetGame()); }

void UIManagerLevel3::Describe(TypeInfo<UIManagerLevel3>& t) {
    t.Operation("RestartLevel", &UIManagerLevel3::RestartLevel);
}
void UIManagerLevel3::RestartLevel() { ReloadActiveScene(GetGame()); }

}  // namespace lumivar
