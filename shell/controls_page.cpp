#include "shell/controls_page.h"

#include "platform/input/input_system.h"
#include "platform/system/system_module.h"
#include "platform/ui/focus_navigator.h"
#include "shell/control_bindings_store.h"
#include "shell/key_names.h"

namespace lumivar {
namespace {

constexpr const char* kWaitingMark = "...";

std::optional<Action> ActionAt(int index) {
    if (index < 0 || index >= static_cast<int>(kActionCount)) return std::nullopt;
    return static_cast<Action>(index);
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) object->SetActive(active);
}

}  // namespace

void ControlsPage::Describe(TypeInfo<ControlsPage>& t) {
    t.Field("page", &ControlsPage::page);
    t.Field("hiddenWhileOpen", &ControlsPage::hiddenWhileOpen);
    t.Field("keyLabels", &ControlsPage::keyLabels);
    t.Field("buttonLabels", &ControlsPage::buttonLabels);
    t.Field("keyPrompt", &ControlsPage::keyPrompt);
    t.Field("buttonPrompt", &ControlsPage::buttonPrompt);
    t.Operation("OpenControlsPage", &ControlsPage::OpenControlsPage);
    t.Operation("CloseControlsPage", &ControlsPage::CloseControlsPage);
    t.Operation("ChooseKey", &ControlsPage::ChooseKey);
    t.Operation("ChooseButton", &ControlsPage::ChooseButton);
    t.Operation("ResetControls", &ControlsPage::ResetControls);
}

void ControlsPage::OpenControlsPage() {
    SetAllActive(hiddenWhileOpen, false);
    page->SetActive(true);
    shownLanguage_.reset();  // the labels are written afresh
}

void ControlsPage::CloseControlsPage() {
    StopWaiting();
    page->SetActive(false);
    SetAllActive(hiddenWhileOpen, true);
}

void ControlsPage::ChooseKey(int index) { Wait(index, Device::Keyboard); }

void ControlsPage::ChooseButton(int index) { Wait(index, Device::Gamepad); }

void ControlsPage::Wait(int index, Device device) {
    const std::optional<Action> action = ActionAt(index);
    if (!action) {
        GetGame().Log().Write("controls page: no action " + std::to_string(index));
        return;
    }
    waiting_ = Waiting{*action, device, GetGame().GetTime().FrameCount()};
    if (FocusNavigator* focus = GetGame().FindModule<FocusNavigator>()) focus->SetSuspended(true);
    keyPrompt->SetActive(device == Device::Keyboard);
    buttonPrompt->SetActive(device == Device::Gamepad);
}

void ControlsPage::StopWaiting() {
    if (!waiting_) return;
    waiting_.reset();
    if (FocusNavigator* focus = GetGame().FindModule<FocusNavigator>()) focus->SetSuspended(false);
    keyPrompt->SetActive(false);
    buttonPrompt->SetActive(false);
}

void ControlsPage::ResetControls() {
    StopWaiting();
    if (InputSystem* input = GetGame().FindModule<InputSystem>()) input->SetBindings(ActionBindings::Defaults());
    ForgetControlBindings(System(GetGame()).Preferences());
}

void ControlsPage::TakeKey() {
    InputSystem* input = GetGame().FindModule<InputSystem>();
    if (input == nullptr || GetGame().GetTime().FrameCount() <= waiting_->sinceFrame) return;
    for (const PointerState& pointer : input->Pointers()) {
        if (pointer.down) {  // the mouse or a finger: keep the binding as it was
            StopWaiting();
            return;
        }
    }
    const std::optional<Key> key = input->FirstKeyDown();
    if (!key) return;
    if (DeviceOf(*key) != waiting_->device) {  // the other device, as a click: a player with that one alone gets out
        input->ConsumeKeyDown(*key);
        StopWaiting();
        return;
    }

    ActionBindings bindings = input->Bindings();
    const std::vector<Action> changed = bindings.Bind(waiting_->action, *key);
    input->SetBindings(bindings);
    PreferenceStore& store = System(GetGame()).Preferences();
    for (const Action action : changed) StoreControlBinding(store, bindings, action, waiting_->device);
    input->ConsumeKeyDown(*key);  // the key bound is no press of anything else
    StopWaiting();
}

void ControlsPage::OnFrame() {
    if (waiting_) TakeKey();
    if (page->ActiveSelf()) ShowBindings();
}

void ControlsPage::OnDisable() { StopWaiting(); }

void ControlsPage::ShowBindings() {
    const InputSystem* input = GetGame().FindModule<InputSystem>();
    if (input == nullptr) return;
    const InterfaceLanguage language = StoredInterfaceLanguage(System(GetGame()).Preferences());
    const bool sameWait = shownWaiting_.has_value() == waiting_.has_value() &&
                          (!waiting_ || (shownWaiting_->action == waiting_->action &&
                                         shownWaiting_->device == waiting_->device));
    if (shownLanguage_ == language && shownBindings_ == input->Bindings() && sameWait) return;
    shownLanguage_ = language;
    shownBindings_ = input->Bindings();
    shownWaiting_ = waiting_;

    for (size_t i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        for (const Device device : {Device::Keyboard, Device::Gamepad}) {
            const std::vector<Ref<TextLabel>>& labels = device == Device::Keyboard ? keyLabels : buttonLabels;
            if (i >= labels.size()) continue;
            const bool waited = waiting_ && waiting_->action == action && waiting_->device == device;
            labels[i]->SetText(waited ? kWaitingMark : BoundKeysText(shownBindings_, action, device, language));
        }
    }
}

}  // namespace lumivar
