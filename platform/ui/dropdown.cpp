/*
 * Keeps a list of option texts and one selected index, and mirrors the selected text into an
 * optional caption label. Both setters go through Select, which clamps and stores the index,
 * refreshes the caption and then notifies if asked to. Whether the list is open is not stored
 * here: showing, hiding and asking all go to the game's UiSystem, and without that module they do
 * nothing or answer false.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/game.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

void Dropdown::Describe(TypeInfo<Dropdown>& t) {
    DescribeWidget(t);
    t.Field("options", &Dropdown::options_);
    t.Field("value", &Dropdown::value_);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Operation("SetValue", &Dropdown::SetValue);
    t.Operation("RefreshShownValue", &Dropdown::RefreshShownValue);
    t.Operation("Show", &Dropdown::Show);
    t.Operation("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int index) { Select(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Select(index, false); }

void Dropdown::Select(int index, bool notify) {
    // With no options the upper bound below would be -1, under the lower bound, which std::clamp
    // does not allow. With three options, index 7 selects 2.
    if (options_.empty()) return;
    const int clamped = std::clamp(index, 0, OptionCount() - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (!notify) return;
    // Bindings run before listeners, and both run after the new index is stored, so a callback
    // that reads Value() sees it.
    InvokeBindings(onValueChanged, OperationArg{value_});
    valueListeners_.Invoke(GetGame().Log(), value_);
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
    options_.push_back(std::move(option));
    RefreshShownValue();
}

bool Dropdown::SetOptionText(int index, std::string text) {
    if (index < 0 || index >= OptionCount()) return false;
    options_[index] = std::move(text);
    return true;
}

void Dropdown::RefreshShownValue() {
    TextLabel* caption = captionText.Get();
    if (caption == nullptr) return;
    // An index outside the list, such as 0 when the list is empty, blanks the caption.
    caption->SetText(value_ >= 0 && value_ < OptionCount() ? options_[value_] : std::string());
}

void Dropdown::Show() {
    if (UiSystem* ui = GetGame().FindModule<UiSystem>(); ui != nullptr && IsInteractable()) ui->OpenDropdown(*this);
}

void Dropdown::Hide() {
    // Unlike Show, this does not ask for IsInteractable, so a list can still be closed after its
    // dropdown is locked.
    if (UiSystem* ui = GetGame().FindModule<UiSystem>()) ui->CloseDropdown(*this);
}

bool Dropdown::IsExpanded() const {
    const UiSystem* ui = GetGame().FindModule<UiSystem>();
    return ui != nullptr && ui->OpenDropdownIs(*this);
}

void Dropdown::AddValueChangedListener(const Component& owner, std::function<void(int)> call) {
    valueListeners_.Add(owner, std::move(call));
}

void Dropdown::OnCreate() { RefreshShownValue(); }

void Dropdown::OnLiveChanged(bool live) {
    // A dropdown that stops being live must not leave its list open.
    if (!live) Hide();
}

void Dropdown::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    if (!options_.empty() && (value_ < 0 || value_ >= OptionCount()))
        errors.push_back(file + ": object '" + Object().Path() + "': field 'value': " + std::to_string(value_) +
                         " is not the index of one of the " + std::to_string(OptionCount()) + " options");
}

void Dropdown::HandleClick() {
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace lumivar
