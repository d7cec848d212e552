#pragma once

#include <optional>
#include <string>

#include "platform/core/game.h"
#include "platform/input/action_bindings.h"
#include "platform/ui/text_label.h"
#include "shell/interface_language.h"

namespace lumivar {

class TranslatableText;

// A key hint: a translated text whose placeholders name actions, shown with
// the key or button bound to each now, for the device the player used last
// (the keyboard until a gamepad is pressed). Put it beside the label's
// TranslatableText and write the placeholders into all nine strings:
//
//   {"type": "TranslatableText", "english": "Jump {Jump}   Use {Use}", "german": "Springen {Jump}   ..."},
//   {"type": "BoundKeyText"}
//
// "{Jump}" becomes "Space" (or "Leertaste", or "A" on a gamepad): the
// action's first key or button; an action with none shows "-". It takes
// the label over from the TranslatableText, reading its strings, and
// rewrites the label only when the language, the device or the bindings
// change.
class BoundKeyText : public Behaviour {
public:
    static void Describe(TypeInfo<BoundKeyText>&) {}

    void OnFirstFrame() override;
    void OnLateFrame() override;

    // `pattern` with each "{Action}" replaced by `bindings`' first key of it for `device`.
    static std::string Fill(const std::string& pattern, const ActionBindings& bindings, Device device,
                            InterfaceLanguage language);

private:
    Ref<TextLabel> label;                // the own label
    Ref<TranslatableText> translations;  // its nine patterns
    std::string pattern_;                // the label's own text, for a label without translations
    // What the label shows now was made from these.
    std::optional<InterfaceLanguage> shownLanguage_;
    Device shownDevice_ = Device::Keyboard;
    ActionBindings shownBindings_;
};

}  // namespace lumivar
