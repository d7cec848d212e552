#pragma once

#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "platform/input/key.h"
#include "platform/ui/screen_rect.h"

namespace lumivar {

class Dropdown;
class Game;
class InputSystem;
class UiSystem;
class Widget;

// Works the menus by keys: the keyboard's arrows, the gamepad's d-pad or its
// left stick move a focus from control to control in the layout's order (up
// and down, and left and right along a row, or to the nearest control of the
// next column that way where the row has none); Return, Space or the south
// button activate the focused control (click a button, flip a toggle, open a
// dropdown's list); Escape or the east button click the shown button marked
// `cancel`, the panel's way back, and do nothing where none is shown; left
// and right change a focused slider by a tenth of its range or a dropdown
// by one option, and while a dropdown's list is open up and down pick its
// rows, as the activation closes it again; back closes it on the row it was
// opened on.
//
// Navigable are the shown, interactable buttons, dropdowns, sliders and
// toggles of the live canvases, but for the on-screen controls of play
// (buttons that act on their press) and those marked not `navigable`: in
// play there is nothing to focus and the keys are the game's. When controls
// appear that were not there a frame before (a panel opened), the focus
// goes to the first of them, top left first, or, back from a page, to the
// control that had it as that page opened (Settings, back from the
// settings); when the focused one goes (hidden, locked) it moves to the
// first there is. A press of the mouse or
// a finger hides the focus; the next key of the focus shows it again where
// it was, and does nothing else.
//
// The keys act only on a control that was there in the frame before as
// well, one the player has seen: in the frame a panel opens, or a scene
// loads with its menu still up for that one frame before its set-up hides
// it, a key is the game's as it always was.
//
// Every press the focus uses is taken from the frame (InputSystem::
// ConsumeKeyDown), so a Return that clicked "Resume" is no press of "use"
// as play goes on, and the Escape that went back is no pause. A direction
// held repeats, first after 0.4 s of real time, then every 0.1 s.
//
// Add it after the UI system and before KeyControls; CreateGame does.
class FocusNavigator : public EngineModule {
public:
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.1;

    FocusNavigator(InputSystem& input, UiSystem& ui);

    void LatchInput(Game& game) override;
    void SceneUnloading(Game& game) override;

    // The focused control, or nullptr; drawn as a highlight while FocusShown.
    Widget* Focused() const;
    bool FocusShown() const { return shown_ && Focused() != nullptr; }
    // While suspended the focus stays where it is and reads no key (the
    // controls page waits for the key to bind).
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool Suspended() const { return suspended_; }

private:
    enum class Move { None, Up, Down, Left, Right };
    struct Entry {
        Ref<Widget> widget;
        ScreenRect rect;
    };

    void Collect(Game& game);
    void FollowTheLayout();
    void Remember(const Ref<Widget>& widget);
    // The focused control was there a frame ago too: the player has seen it.
    bool Settled() const;
    Move DirectionPressed(const Game& game);
    bool AnyDown(std::initializer_list<Key> keys) const;
    void Consume(std::initializer_list<Key> keys);
    void Step(Widget& focused, Move move);
    // The closest control in the direction of `move`, sideways distance
    // weighted. Left and right take, with `sameRow`, only those overlapping
    // it in height, else only those wholly past its side.
    const Entry* Nearest(const Entry& from, Move move, bool sameRow) const;
    void MoveFocus(Move move);
    // Up and down pick the open list's rows; `keep` closes it on the row
    // picked, `putBack` on the row it was opened on by the keys.
    void WorkOpenList(Move move, bool keep, bool putBack);
    void GoBack();
    const Entry* Find(const Widget& widget) const;

    InputSystem& input_;
    UiSystem& ui_;
    std::vector<Entry> entries_;   // navigable now, in layout order
    std::vector<Entry> previous_;  // as they were a frame ago
    Ref<Widget> focused_;
    static constexpr size_t kRemembered = 8;
    std::vector<Ref<Widget>> left_;  // controls the focus left as their panel closed, the latest last
    Ref<Dropdown> listOpened_;       // the list the keys opened, and its row then
    int listValueAtOpen_ = -1;
    bool shown_ = true;
    bool suspended_ = false;
    Move held_ = Move::None;    // the direction held, for its repeats
    double nextRepeat_ = 0.0;   // real time of its next repeat
};

}  // namespace lumivar
