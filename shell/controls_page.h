#pragma once

#include <optional>
#include <vector>

#include "platform/core/game.h"
#include "platform/input/action_bindings.h"
#include "platform/ui/text_label.h"
#include "shell/interface_language.h"

namespace lumivar {

// The settings' page of controls: a row per action (walk left, walk right,
// jump, use, pause, the sword's swing, in that order) with its keyboard
// keys and its gamepad buttons, each a button. Choosing one waits for the
// next key (or, for the gamepad's column, the next button) and binds it to
// that action alone; an action that had it gets the chosen action's former
// key instead (ActionBindings::Bind). The binding applies at once and goes
// into the preference store. "Reset to defaults" takes the player's bindings
// out of the store. A press of the mouse or a finger while waiting leaves
// the binding as it was; any key, Escape and Return included, is a key to
// bind, so the keys' focus stands aside while the page waits.
//
// It sits on an object that stays active (the menu canvas's child that holds
// the page), so the settings' button and the page's own reach it.
class ControlsPage : public Behaviour {
public:
    Ref<SceneObject> page;                         // scene-set; the page, shown while open
    std::vector<Ref<SceneObject>> hiddenWhileOpen;  // scene-set; the settings' rows and their way back
    std::vector<Ref<TextLabel>> keyLabels;         // scene-set; per action, the keyboard column's text
    std::vector<Ref<TextLabel>> buttonLabels;      // scene-set; per action, the gamepad column's text
    Ref<SceneObject> keyPrompt;                    // scene-set; "press the new key", shown while waiting for one
    Ref<SceneObject> buttonPrompt;                 // scene-set; the same for a button

    static void Describe(TypeInfo<ControlsPage>& t);

    void OpenControlsPage();
    void CloseControlsPage();
    // Wait for the key (or button) for action `index` (the rows' order, 0 to 5).
    void ChooseKey(int index);
    void ChooseButton(int index);
    void ResetControls();

    void OnFrame() override;
    void OnDisable() override;

    // The action and device waited for, if any.
    struct Waiting {
        Action action;
        Device device;
        unsigned long long sinceFrame;  // the press that chose it is not the key
    };
    const std::optional<Waiting>& WaitingFor() const { return waiting_; }

private:
    void Wait(int index, Device device);
    void StopWaiting();
    void TakeKey();
    void ShowBindings();

    std::optional<Waiting> waiting_;
    // The texts shown were made from these.
    std::optional<InterfaceLanguage> shownLanguage_;
    ActionBindings shownBindings_;
    std::optional<Waiting> shownWaiting_;
};

}  // namespace lumivar
