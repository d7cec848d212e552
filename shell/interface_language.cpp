/*
 * Maps the system's language to an interface language and reads the stored choice back as one;
 * neither function returns an index outside 0 to 8.
 */
#include "shell/interface_language.h"

#include "platform/system/preference_store.h"
#include "shell/save_keys.h"

namespace lumivar {

InterfaceLanguage InterfaceLanguageFor(SystemLanguage system) {
    switch (system) {
        case SystemLanguage::Russian: return kRussian;
        case SystemLanguage::Portuguese: return kPortuguese;
        case SystemLanguage::German: return kGerman;
        case SystemLanguage::Italian: return kItalian;
        case SystemLanguage::French: return kFrench;
        case SystemLanguage::Spanish: return kSpanish;
        case SystemLanguage::ChineseSimplified: return kSimplifiedChinese;
        case SystemLanguage::ChineseTraditional: return kTraditionalChinese;
        default: return kEnglish;
    }
}

InterfaceLanguage StoredInterfaceLanguage(const PreferenceStore& preferences) {
    const int stored = preferences.GetInt(save_keys::kLanguageChoice);
    // The count is 9, so a stored 8 passes and 9 falls back; a stored 0 also leaves here, with the
    // same English result.
    if (stored < 1 || stored >= kInterfaceLanguageCount) return kEnglish;
    return static_cast<InterfaceLanguage>(stored);
}

}  // namespace lumivar
