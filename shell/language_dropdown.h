#pragma once

#include "platform/core/game.h"
#include "platform/ui/dropdown.h"

namespace lumivar {

// The settings' language dropdown: shows the stored language when the
// screen starts. Its options are the nine languages in index order; its
// value-changed binding calls LanguageManager.ChangeLanguage.
class LanguageDropdown : public Behaviour {
public:
    static void Describe(TypeInfo<LanguageDropdown>& t);

    // Finds the own dropdown and selects the stored index (1 to 8 as
    // stored, anything else as 0) without notifying, so an unknown stored
    // value is not rewritten until the player picks a language.
    void OnFirstFrame() override;

private:
    Ref<Dropdown> dropdown;  // the own dropdown
};

}  // namespace lumivar
