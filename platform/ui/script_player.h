#pragma once

#include <array>
#include <functional>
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
// click, down and up act on the widget of the named object directly, as a
// person's finger would but without its position (so only on a widget that
// is interactable and on a canvas that is shown); an `up` on the widget of
// the last `down` is also its click, and that widget is released at once if
// it leaves the screen while held. tap goes to the tap handler.
// A name that finds no such object or widget writes a line to the debug log
// and the run goes on.
class ScriptPlayer : public EngineModule {
public:
    ScriptPlayer(InputScript script, InputSystem& input);

    // Set by the app: aims a tap at the collider of the object of that name.
    void SetTapHandler(std::function<void(std::string_view objectName)> handler) { tapHandler_ = std::move(handler); }

    void LatchInput(Game& game) override;

    // Every action applied and every held key let go.
    bool Finished() const { return next_ == script_.actions.size() && held_.empty(); }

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
    SceneObject* FindObject(Game& game, const ScriptAction& action);
    void Report(Game& game, const ScriptAction& action, std::string_view problem) const;

    InputScript script_;
    InputSystem& input_;
    size_t next_ = 0;  // the first action not yet applied
    std::vector<HeldKey> held_;
    std::array<bool, kKeyCount> pressedByScript_{};  // what the input system was last told
    Ref<Widget> pressed_;  // the widget of the last `down`: an `up` on it is also a click
    std::function<void(std::string_view)> tapHandler_;
};

}  // namespace lumivar
