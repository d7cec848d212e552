/*
 * Keeps a label in step with the stored interface language: it reads the preference, picks one of
 * nine strings and hands it to the label when the two differ. OnEnable and OnFrame share
 * ShowStoredLanguage, and OnEnable has to come first because it finds the label that method writes
 * to.
 */
#include "shell/translatable_text.h"

#include "platform/system/system_module.h"
#include "shell/interface_language.h"

namespace lumivar {

void TranslatableText::Describe(TypeInfo<TranslatableText>& t) {
    t.Field("english", &TranslatableText::english);
    t.Field("russian", &TranslatableText::russian);
    t.Field("portuguese", &TranslatableText::portuguese);
    t.Field("german", &TranslatableText::german);
    t.Field("italian", &TranslatableText::italian);
    t.Field("french", &TranslatableText::french);
    t.Field("spanish", &TranslatableText::spanish);
    t.Field("simplifiedChinese", &TranslatableText::simplifiedChinese);
    t.Field("traditionalChinese", &TranslatableText::traditionalChinese);
}

void TranslatableText::OnEnable() {
    if (!text)
        if (TextLabel* own = GetComponent<TextLabel>()) text = own->SelfRef<TextLabel>();
    ShowStoredLanguage();
}

void TranslatableText::OnFrame() { ShowStoredLanguage(); }

// Returns a reference to the member itself, so the check made every frame copies no string. Index
// 5 gives `french`, while 0, 9 and -1 all reach `default`.
const std::string& TranslatableText::TextFor(int languageIndex) const {
    switch (languageIndex) {
        case kRussian: return russian;
        case kPortuguese: return portuguese;
        case kGerman: return german;
        case kItalian: return italian;
        case kFrench: return french;
        case kSpanish: return spanish;
        case kSimplifiedChinese: return simplifiedChinese;
        case kTraditionalChinese: return traditionalChinese;
        default: return english;
    }
}

void TranslatableText::ShowStoredLanguage() {
    const std::string& wanted = TextFor(StoredInterfaceLanguage(System(GetGame()).Preferences()));
    // Only a change is copied: an unchanged label costs a compare a frame.
    if (text->Text() != wanted) text->SetText(wanted);
}

}  // namespace lumivar
