/*
 * Keeps a dropdown's option texts and its label in the stored interface language. OnFrame reads
 * the language preference anew each frame, so a change shows without any notification, and it
 * compares texts before writing them.
 */
#include "shell/graphics_dropdown.h"

#include <algorithm>
#include <string>

#include "platform/system/system_module.h"

namespace lumivar {

namespace {

// By language index; Simplified and Traditional Chinese share their characters.
constexpr GraphicsDropdown::StepNames kStepNames[kInterfaceLanguageCount] = {
    {"Low", "Medium", "High"},
    {"Низкое", "Среднее", "Высокое"},
    {"Baixa", "Média", "Alta"},
    {"Niedrig", "Mittel", "Hoch"},
    {"Bassa", "Media", "Alta"},
    {"Faible", "Moyenne", "Haute"},
    {"Baja", "Medio", "Alta"},
    {"低", "中", "高"},
    {"低", "中", "高"},
};

}  // namespace

// An index outside the table, such as -1, falls back to the English row, so a bad stored value
// cannot read past the array.
const GraphicsDropdown::StepNames& GraphicsDropdown::StepNamesFor(int languageIndex) {
    const bool known = languageIndex >= 0 && languageIndex < kInterfaceLanguageCount;
    return kStepNames[known ? languageIndex : kEnglish];
}

void GraphicsDropdown::Describe(TypeInfo<GraphicsDropdown>& t) { t.Field("labelText", &GraphicsDropdown::labelText); }

void GraphicsDropdown::OnFirstFrame() {
    if (Dropdown* own = GetComponent<Dropdown>()) dropdown = own->SelfRef<Dropdown>();
}

void GraphicsDropdown::OnFrame() {
    const StepNames& names = StepNamesFor(StoredInterfaceLanguage(System(GetGame()).Preferences()));
    Dropdown& own = *dropdown;
    // Takes the smaller count, so a dropdown with two options gets two names and options beyond
    // the known steps keep their text.
    const int steps = std::min(kSteps, own.OptionCount());
    // Only changes are written, so a steady dropdown allocates nothing.
    for (int i = 0; i < steps; ++i)
        if (own.Options()[i] != names[i]) own.SetOptionText(i, std::string(names[i]));
    // An empty dropdown has no selected entry to index, so the label keeps its last text.
    if (own.OptionCount() == 0) return;
    const std::string& selected = own.Options()[own.Value()];
    if (labelText->Text() != selected) labelText->SetText(selected);
}

}  // namespace lumivar
