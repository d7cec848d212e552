#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "platform/input/input_script.h"
#include "platform/input/key.h"

namespace lumivar {

class InputSystem;
class SceneObject;
class Widget;

// Plays an input script into a headless run. At the start of each frame's
// phase 1 it applies every action whose time has come (time <= the frame's
// real time): keys go to the InputSystem, which must be added after this
// module so it latches them in the same frame (checked: std::logic_error);
// click, down, up, select and slide act on the widget of the named object
// directly, as a person's finger would but without its position (so only on
// a widget that is interactable and on a canvas that is shown); an `up` on
// the widget of the last `down` is also its click, and that widget is
// released at once if it leaves the screen while held. select picks a row
// of a dropdown as opening it and tapping the row would; slide moves a
// slider as a drag would. tap goes to the tap handler.
//
// An action that finds no target (no active object of that name, no control
// of its kind on it, no such row, nothing to tap) is a fault of the script:
// it writes a line to the debug log, the run goes on, and the line is kept
// in Misses() so the run can end saying so. A control that is there but
// locked or hidden is no miss: a person pressing it would see nothing happen
// either, and the log says so.
class ScriptPlayer : public EngineModule {
public:
    ScriptPlayer(InputScript script, InputSystem& input);

    // Set by the app: aims a tap at the collider of the object of that name
    // and returns what kept it from reaching one, or "" when it did.
    using TapHandler = std::function<std::string(std::string_view objectName)>;
    void SetTapHandler(TapHandler handler) { tapHandler_ = std::move(handler); }

    void LatchInput(Game& game) override;

    // Every action applied and every held key let go.
    const InputScript& Script() const { return script_; }
    bool Finished() const { return next_ == script_.actions.size() && held_.empty(); }
    // "file:line: action 'name': what" for every action that found no target, in order.
    const std::vector<std::string>& Misses() const { return misses_; }

private:
    // A key the script holds: `key` holds it for the one frame it was applied
    // in, `hold` until its time plus its seconds (and at least one frame).
    struct HeldKey {
        Key key;
        double releaseAt;
        unsigned long long pressedFrame;
    };

    void Apply(Game& game, const ScriptAction& action);
    void ApplyToWidget(Game& game, const ScriptAction& action);
    bool Workable(Game& game, const ScriptAction& action, const Widget& widget) const;
    SceneObject* FindObject(Game& game, const ScriptAction& action);
    // "file:line: action 'name': problem"
    std::string Line(const ScriptAction& action, std::string_view problem) const;
    void Report(Game& game, const ScriptAction& action, std::string_view problem) const;
    void Miss(Game& game, const ScriptAction& action, std::string_view problem);

    InputScript script_;
    InputSystem& input_;
    size_t next_ = 0;  // the first action not yet applied
    std::vector<HeldKey> held_;
    std::array<bool, kKeyCount> pressedByScript_{};  // what the input system was last told
    Ref<Widget> pressed_;  // the widget of the last `down`: an `up` on it is also a click
    TapHandler tapHandler_;
    std::vector<std::string> misses_;
};

}  // namespace lumivar
