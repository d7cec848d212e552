#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Keeps the interface language, the save key "Language Choice". On the very
// first start (no key yet) it takes the system's language; afterwards only
// the settings' language dropdown changes it. It sits on an object of the
// menu that is active when scene 0 starts, so a first start has its language
// before any label is drawn.
class LanguageManager : public Behaviour {
public:
    static void Describe(TypeInfo<LanguageManager>& t);

    // Writes the system language's index when the key is absent.
    void OnCreate() override;

    // Writes "Language Choice" = languageIndex for 1 to 8, else 0 (English).
    // Called by the language dropdown, whose options are in index order.
    void ChangeLanguage(int languageIndex);
};

}  // namespace lumivar
