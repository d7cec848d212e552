#pragma once

#include "platform/system/system_language.h"

namespace lumivar {

class PreferenceStore;

// The nine interface languages by the index the save key "Language Choice"
// holds.
enum InterfaceLanguage : int {
    kEnglish = 0,
    kRussian = 1,
    kPortuguese = 2,
    kGerman = 3,
    kItalian = 4,
    kFrench = 5,
    kSpanish = 6,
    kSimplifiedChinese = 7,
    kTraditionalChinese = 8,
    kInterfaceLanguageCount = 9,
};

// The interface language a first start takes from the system's: English
// for every language without a translation, and for Chinese that does not
// say simplified or traditional.
InterfaceLanguage InterfaceLanguageFor(SystemLanguage system);

// The index as the labels read it: 1 to 8 as stored, anything else (absent,
// out of range) English. Reads the store once, without allocating.
InterfaceLanguage StoredInterfaceLanguage(const PreferenceStore& preferences);

}  // namespace lumivar
