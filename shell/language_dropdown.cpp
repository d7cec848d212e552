/*
 * Copies the stored language index into the dropdown on the same object once, at the first frame,
 * and then refreshes what it shows.
 */
#include "shell/language_dropdown.h"

#include "platform/system/system_module.h"
#include "shell/interface_language.h"

namespace lumivar {

void LanguageDropdown::Describe(TypeInfo<LanguageDropdown>&) {}

void LanguageDropdown::OnFirstFrame() {
    if (Dropdown* own = GetComponent<Dropdown>()) dropdown = own->SelfRef<Dropdown>();
    dropdown->SetValueWithoutNotify(StoredInterfaceLanguage(System(GetGame()).Preferences()));
    dropdown->RefreshShownValue();
}

}  // namespace lumivar
