#pragma once

#include "platform/core/game.h"

namespace lumivar {

// The scene reloaders: each loads the active scene again by its build index
// for the buttons and animation events of the scenes (the pause panel's
// restart, the death transition). They touch neither the save keys nor the
// checkpoint state, so a reloaded Level 2 or 3 starts from its level key
// and a reloaded scene 0 from the checkpoint state. A paused game resumes
// before the reload, so the new scene does not start frozen.

// Resumes every paused pause, then loads the active scene again at the end
// of the frame: what every reloader (and the menu's own restart) does.
void ReloadActiveScene(Game& game);

// Scene 0's and any scene's restart.
class RestartLevel : public Behaviour {
public:
    static void Describe(TypeInfo<RestartLevel>& t);
    void RestartScene();
};

// Level 2's.
class RestartLevel2 : public Behaviour {
public:
    static void Describe(TypeInfo<RestartLevel2>& t);
    void RestartLevel();
};

// Level 3's.
class UIManagerLevel3 : public Behaviour {
public:
    static void Describe(TypeInfo<UIManagerLevel3>& t);
    void RestartLevel();
};

}  // namespace lumivar
