#pragma once

#include <string>

#include "platform/core/game.h"
#include "platform/ui/text_label.h"

namespace lumivar {

// A text the player reads, in the nine interface languages. Put it beside
// the TextLabel that shows it and write the nine strings in the content; the
// label then shows the one of the language in "Language Choice" (1 to 8 as
// stored, anything else English), checked every frame, so a change of
// language shows on every label in the next frame:
//
//   {"id": 12, "name": "Label", "parent": 11, "components": [
//     {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
//     {"type": "TextLabel", "text": "Resume", "fontSize": 28},
//     {"type": "TranslatableText", "english": "Resume", "russian": "Продолжить",
//      "portuguese": "Continuar", "german": "Weiter", "italian": "Riprendi",
//      "french": "Reprendre", "spanish": "Reanudar", "simplifiedChinese": "继续",
//      "traditionalChinese": "繼續"}]}
//
// Every string is UTF-8 and must be real text of that language: the content
// test checks that the window's font draws every character of all nine and
// that none is a copy of the English unless the word is the same there. An
// empty string shows an empty label in that language.
class TranslatableText : public Behaviour {
public:
    std::string english;             // scene-set; index 0, and every unknown index
    std::string russian;             // scene-set; 1
    std::string portuguese;          // scene-set; 2
    std::string german;              // scene-set; 3
    std::string italian;             // scene-set; 4
    std::string french;              // scene-set; 5
    std::string spanish;             // scene-set; 6
    std::string simplifiedChinese;   // scene-set; 7
    std::string traditionalChinese;  // scene-set; 8

    static void Describe(TypeInfo<TranslatableText>& t);

    // The label shows the stored language's text. Also on enabling, so a
    // label shown mid-frame (a panel opened by an animation) is never drawn
    // in the language it had when it was hidden.
    void OnEnable() override;
    void OnFrame() override;

    // The text for a language index; English for any index not 1 to 8.
    const std::string& TextFor(int languageIndex) const;

private:
    void ShowStoredLanguage();

    Ref<TextLabel> text;  // the own text label, found when first enabled
};

}  // namespace lumivar
