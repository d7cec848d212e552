#include "shell/bound_key_text.h"

#include "platform/input/input_system.h"
#include "platform/system/system_module.h"
#include "shell/key_names.h"
#include "shell/translatable_text.h"

namespace lumivar {

void BoundKeyText::OnFirstFrame() {
    if (TextLabel* own = GetComponent<TextLabel>()) label = own->SelfRef<TextLabel>();
    if (TranslatableText* own = GetComponent<TranslatableText>()) {
        translations = own->SelfRef<TranslatableText>();
        own->SetEnabled(false);  // this writes the label now, from its strings
    } else if (label) {
        pattern_ = label->Text();
    }
}

void BoundKeyText::OnLateFrame() {
    const Game& game = GetGame();
    const InputSystem* input = game.FindModule<InputSystem>();
    if (input == nullptr) return;
    const InterfaceLanguage language = StoredInterfaceLanguage(System(GetGame()).Preferences());
    const Device device = input->LastDevice();
    if (shownLanguage_ == language && shownDevice_ == device && shownBindings_ == input->Bindings()) return;
    shownLanguage_ = language;
    shownDevice_ = device;
    shownBindings_ = input->Bindings();
    const std::string& pattern = translations ? translations->TextFor(language) : pattern_;
    label->SetText(Fill(pattern, shownBindings_, device, language));
}

std::string BoundKeyText::Fill(const std::string& pattern, const ActionBindings& bindings, Device device,
                               InterfaceLanguage language) {
    std::string out;
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at);
        const size_t close = open == std::string::npos ? std::string::npos : pattern.find('}', open);
        const std::optional<Action> action =
            close == std::string::npos ? std::nullopt : FindAction(std::string_view(pattern).substr(open + 1, close - open - 1));
        if (!action) {
            const size_t end = close == std::string::npos ? pattern.size() : close + 1;
            out.append(pattern, at, end - at);
            at = end;
            continue;
        }
        out.append(pattern, at, open - at);
        const ActionBindings::KeyList& keys = bindings.KeysOf(*action, device);
        out += keys.empty() ? "-" : KeyDisplayName(keys.front(), language);
        at = close + 1;
    }
    return out;
}

}  // namespace lumivar
