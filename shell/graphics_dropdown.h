#pragma once

#include <array>
#include <string_view>

#include "platform/core/game.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_label.h"
#include "shell/interface_language.h"

namespace lumivar {

// The quality dropdown of the settings, shown in the interface language:
// every frame it names its options 0, 1 and 2 (low, medium, high) in the
// language of "Language Choice" and shows the selected one in its label.
class GraphicsDropdown : public Behaviour {
public:
    Ref<TextLabel> labelText;  // scene-set; shows the selected step

    static constexpr int kSteps = 3;
    using StepNames = std::array<std::string_view, kSteps>;
    // The three step names of a language index; English for any index not 1 to 8.
    static const StepNames& StepNamesFor(int languageIndex);

    static void Describe(TypeInfo<GraphicsDropdown>& t);

    void OnFirstFrame() override;
    // Options the dropdown lacks are skipped; a dropdown without options
    // leaves the label as it is.
    void OnFrame() override;

private:
    Ref<Dropdown> dropdown;  // the own dropdown, found before the first frame
};

}  // namespace lumivar
