/*
 * Writes the language choice at creation, when none is stored yet, and again on each pick; both
 * paths store only indices from 0 to 8.
 */
#include "shell/language_manager.h"

#include "platform/system/system_module.h"
#include "shell/interface_language.h"
#include "shell/save_keys.h"

namespace lumivar {

void LanguageManager::Describe(TypeInfo<LanguageManager>& t) {
    t.Operation("ChangeLanguage", &LanguageManager::ChangeLanguage);
}

void LanguageManager::OnCreate() {
    SystemModule& system = System(GetGame());
    // An existing key wins even when its value is out of range; StoredInterfaceLanguage reads such
    // a value as English.
    if (system.Preferences().HasKey(save_keys::kLanguageChoice)) return;
    system.Preferences().SetInt(save_keys::kLanguageChoice,
                                InterfaceLanguageFor(system.GetDisplay().SystemLanguage()));
}

void LanguageManager::ChangeLanguage(int languageIndex) {
    const bool translated = languageIndex >= 1 && languageIndex < kInterfaceLanguageCount;
    System(GetGame()).Preferences().SetInt(save_keys::kLanguageChoice, translated ? languageIndex : kEnglish);
}

}  // namespace lumivar
