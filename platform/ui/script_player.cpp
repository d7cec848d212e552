#include "platform/ui/script_player.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"

namespace lumivar {
namespace {

// Frame times are sums of frame deltas; a line's time should not miss its
// frame by a rounding error.
constexpr double kTimeTolerance = 1e-9;

// The key a key line presses: its own, or the first bound now to the action
// it names (the keyboard's before the gamepad's).
std::optional<Key> KeyOf(Game& game, const InputSystem& input, const ScriptAction& action) {
    if (!action.action) return action.key;
    for (const Device device : {Device::Keyboard, Device::Gamepad}) {
        const ActionBindings::KeyList& keys = input.Bindings().KeysOf(*action.action, device);
        if (!keys.empty()) return keys.front();
    }
    game.Log().Write("script line " + std::to_string(action.line) + ": " + std::string(ActionName(*action.action)) +
                     " has no key bound; nothing pressed");
    return std::nullopt;
}

}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script, InputSystem& input) : script_(std::move(script)), input_(input) {
    held_.reserve(8);
}

void ScriptPlayer::LatchInput(Game& game) {
    const unsigned long long frame = game.GetTime().FrameCount();
    if (input_.LatchedFrame() == frame)
        throw std::logic_error("ScriptPlayer ran after the InputSystem latched this frame: add the script player first");
    const double now = game.GetTime().RealTime() + kTimeTolerance;
    ReleaseIfLost(pressed_);

    // 1. Keys whose time is up; never in the frame they went down.
    std::erase_if(held_, [&](const HeldKey& h) { return h.pressedFrame < frame && now >= h.releaseAt; });

    // 2. The actions whose time has come, in the script's order.
    while (next_ < script_.actions.size() && script_.actions[next_].time <= now) {
        const ScriptAction& action = script_.actions[next_++];
        if (action.kind == ScriptActionKind::Key || action.kind == ScriptActionKind::Hold) {
            if (const std::optional<Key> key = KeyOf(game, input_, action)) held_.push_back({*key, action.time + action.seconds, frame});
        } else {
            Apply(game, action);
        }
    }

    // 3. Tell the input system what changed. Overlapping holds of one key
    // make one press that lasts until the last of them ends.
    std::array<bool, kKeyCount> heldNow{};
    for (const HeldKey& h : held_) heldNow[static_cast<size_t>(h.key)] = true;
    for (size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const bool held = heldNow[i];
        if (held == pressedByScript_[i]) continue;
        pressedByScript_[i] = held;
        if (held)
            input_.PressKey(key);
        else
            input_.ReleaseKey(key);
    }
}

void ScriptPlayer::Apply(Game& game, const ScriptAction& action) {
    if (action.kind != ScriptActionKind::Tap) {
        ApplyToWidget(game, action);
        return;
    }
    if (FindObject(game, action) == nullptr) return;
    if (!tapHandler_) {
        Miss(game, action, "taps are not wired in this run");
        return;
    }
    try {
        if (const std::string problem = tapHandler_(action.name); !problem.empty()) Miss(game, action, problem);
    } catch (const MissingReference& e) {
        Report(game, action, std::string("MissingReference: ") + e.what());
    }
}

// Whether a person could work the widget now; says why not in the log if not.
bool ScriptPlayer::Workable(Game& game, const ScriptAction& action, const Widget& widget) const {
    if (UnderHiddenCanvas(widget.Object())) {
        Report(game, action, "its canvas is hidden, the action does nothing");
        return false;
    }
    if (!widget.IsInteractable()) {
        Report(game, action, "not interactable, the action does nothing");
        return false;
    }
    return true;
}

void ScriptPlayer::ApplyToWidget(Game& game, const ScriptAction& action) {
    SceneObject* object = FindObject(game, action);
    if (object == nullptr) return;
    Widget* widget = object->GetComponent<Widget>();
    if (widget == nullptr) {
        Miss(game, action, "the object has no button or other UI control");
        return;
    }

    switch (action.kind) {
    case ScriptActionKind::Click:
        if (Workable(game, action, *widget)) widget->Click();
        break;
    case ScriptActionKind::Down:
        if (!Workable(game, action, *widget)) break;
        pressed_ = widget->SelfRef<Widget>();
        widget->PointerDown({});
        break;
    case ScriptActionKind::Up: {
        const Ref<Widget> released = widget->SelfRef<Widget>();
        const bool wasPressed = pressed_ == released;
        if (wasPressed) pressed_ = {};
        widget->PointerUp({});
        // Down and up on one control is also a click, as with a real finger.
        if (Widget* still = released.Get(); wasPressed && still != nullptr) still->Click();
        break;
    }
    case ScriptActionKind::Select: {
        Dropdown* dropdown = object->GetComponent<Dropdown>();
        if (dropdown == nullptr) {
            Miss(game, action, "the object has no dropdown");
        } else if (action.index >= dropdown->OptionCount()) {
            Miss(game, action, "no row " + std::to_string(action.index) + " (the dropdown has " +
                                   std::to_string(dropdown->OptionCount()) + ")");
        } else if (Workable(game, action, *dropdown)) {
            // Opening the list and picking the row, in one go.
            dropdown->Hide();
            dropdown->SetValue(action.index);
        }
        break;
    }
    case ScriptActionKind::Slide: {
        Slider* slider = object->GetComponent<Slider>();
        if (slider == nullptr)
            Miss(game, action, "the object has no slider");
        else if (Workable(game, action, *slider))
            slider->SetValue(action.value);  // beyond an end it stops there, as a drag would
        break;
    }
    case ScriptActionKind::Key:
    case ScriptActionKind::Hold:
    case ScriptActionKind::Tap:
        break;
    }
}

SceneObject* ScriptPlayer::FindObject(Game& game, const ScriptAction& action) {
    if (SceneObject* object = game.Find(action.name)) return object;
    Miss(game, action, game.FindIncludingInactive(action.name) != nullptr ? "the object is inactive"
                                                                          : "no object of that name");
    return nullptr;
}

std::string ScriptPlayer::Line(const ScriptAction& action, std::string_view problem) const {
    return script_.file + ":" + std::to_string(action.line) + ": " + ScriptActionName(action.kind) + " '" +
           action.name + "': " + std::string(problem);
}

void ScriptPlayer::Report(Game& game, const ScriptAction& action, std::string_view problem) const {
    game.Log().Write("input script " + Line(action, problem));
}

void ScriptPlayer::Miss(Game& game, const ScriptAction& action, std::string_view problem) {
    Report(game, action, problem);
    misses_.push_back(Line(action, problem));
}

}  // namespace lumivar
