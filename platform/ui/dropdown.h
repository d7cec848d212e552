#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_listeners.h"
#include "platform/ui/widget.h"

namespace lumivar {

// A pick-one list. Clicking it opens the list of options below it (the UI
// system routes the pointer to the rows); picking a row selects it.
class Dropdown : public Widget {
public:
    Ref<TextLabel> captionText;                    // shows the selected option; may be left empty
    std::vector<OperationBinding> onValueChanged;  // called with the new index whenever it changes

    static void Describe(TypeInfo<Dropdown>& t);

    int Value() const { return value_; }
    // Selects `index` (clamped to the options) and, if that changed the
    // selection, tells the bindings and listeners. Without options, nothing.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    const std::vector<std::string>& Options() const { return options_; }
    int OptionCount() const { return static_cast<int>(options_.size()); }
    // Empties the list and selects 0 (without notifying).
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    void AddOption(std::string option);
    // Renames an existing option; false (and no change) for an index not in the list.
    bool SetOptionText(int index, std::string text);
    // Shows the selected option's text in `captionText`.
    void RefreshShownValue();

    // The open list, kept by the UI system; one dropdown is open at a time.
    void Show();
    void Hide();
    bool IsExpanded() const;

    void AddValueChangedListener(const Component& owner, std::function<void(int)> call);
    void RemoveValueChangedListeners(const Component& owner) { valueListeners_.RemoveAll(owner); }

    void OnCreate() override;
    void OnLiveChanged(bool live) override;
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;

protected:
    void HandleClick() override;

private:
    void Select(int index, bool notify);

    std::vector<std::string> options_;  // the texts of the options, in index order
    int value_ = 0;                     // the selected index
    UiListeners<int> valueListeners_;
};

}  // namespace lumivar
