#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/text.h"
#include "app/game_setup.h"
#include "platform/content/scene_loader.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_label.h"
#include "shell/graphics_dropdown.h"
#include "shell/interface_language.h"
#include "shell/translatable_text.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;

// The position in this list is the language number passed to TextFor, with English at 0. The order
// has to follow those numbers, or failures would name the wrong language.
constexpr const char* kLanguageNames[kInterfaceLanguageCount] = {
    "english", "russian", "portuguese", "german", "italian", "french", "spanish", "simplifiedChinese",
    "traditionalChinese"};

// Words that are the same in English and in that language: the only
// translations allowed to equal the English text.
const std::set<std::pair<std::string, int>> kSameWord = {
    {"Volume", kPortuguese},
    {"Volume", kItalian},
    {"Volume", kFrench},
    // The game's name, written in Latin letters wherever they are read.
    {"Lumivar", kPortuguese},
    {"Lumivar", kGerman},
    {"Lumivar", kItalian},
    {"Lumivar", kFrench},
    {"Lumivar", kSpanish},
};

// A text of the shipped content and where it was found.
struct ContentText {
    std::string where;  // "scenes/0.json: Settings/Label: german"
    std::string text;
};

// Every text the shipped content shows: the nine strings of each
// TranslatableText, every dropdown option and the quality step names; and
// the worded labels that carry no translation at all.
struct ShippedTexts {
    std::vector<ContentText> shown;
    std::vector<const TranslatableText*> translations;
    std::vector<std::string> untranslated;
};

// Walks up the parents and puts each name in front, so the outermost object comes first, as in
// "Settings/Label".
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Object().Name() + "/" + path;
    return path;
}

// Every byte from 0x80 up counts as a letter, so words in Cyrillic or Chinese are found, while a
// text such as "100%" has none. The bytes are read as unsigned because a plain char may be
// negative there and fail the comparison.
bool HasLetters(const std::string& text) {
    for (const unsigned char c : text)
        if (c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// The content files that hold objects: every scene and every prefab.
std::vector<std::string> ContentFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "prefabs"}) {
        const fs::path root = fs::path(DefaultContentRoot()) / folder;
        // The directory iterator throws on a folder that does not exist, so an absent one is
        // passed over.
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().extension() == ".json")
                files.push_back(fs::relative(entry.path(), DefaultContentRoot()).string());
    }
    return files;
}

// Builds each content file alone in a game of the shipped types and reads
// its texts; the games are kept, since the texts point into them.
class ShippedContent {
public:
    // Reads all the files before any test looks at the result. A file that does not load becomes
    // an entry in `faults` and the rest are still read.
    ShippedContent() {
        for (const std::string& file : ContentFiles()) {
            GameSetup setup;
            setup.environment = [](std::string_view) { return std::nullopt; };
            // Kept even if the load below fails. The games must not be destroyed after Read, since
            // `texts.translations` points at their components.
            games_.push_back(CreateGame(setup));
            Game& game = *games_.back();
            std::vector<std::string> errors;
            if (!LoadSceneFile(game, DefaultContentRoot() + "/" + file, errors)) {
                faults.push_back(file + ": " + (errors.empty() ? "does not load" : errors.front()));
                continue;
            }
            Read(game, file);
        }
        // The quality step names come from code and not from a content file, so they are added
        // once, for each language, after all the files.
        for (int language = 0; language < kInterfaceLanguageCount; ++language)
            for (const std::string_view name : GraphicsDropdown::StepNamesFor(language))
                texts.shown.push_back({"the quality steps", std::string(name)});
    }

    ShippedTexts texts;
    std::vector<std::string> faults;

private:
    // Goes over the objects twice. The labels that dropdowns write to must all be known before any
    // label is judged, because a label can come before its dropdown in the list.
    void Read(Game& game, const std::string& file) {
        std::set<const TextLabel*> drivenByCode;  // dropdown captions show option texts
        for (const auto& object : game.Objects()) {
            if (const Dropdown* dropdown = object->GetComponent<Dropdown>()) {
                drivenByCode.insert(dropdown->captionText.Get());
                for (const std::string& option : dropdown->Options())
                    texts.shown.push_back({file + ": " + PathOf(*object) + ": option", option});
            }
            if (const GraphicsDropdown* quality = object->GetComponent<GraphicsDropdown>())
                drivenByCode.insert(quality->labelText.Get());
        }
        for (const auto& object : game.Objects()) {
            const std::string where = file + ": " + PathOf(*object);
            if (const TranslatableText* translation = object->GetComponent<TranslatableText>()) {
                texts.translations.push_back(translation);
                for (int language = 0; language < kInterfaceLanguageCount; ++language)
                    texts.shown.push_back({where + ": " + kLanguageNames[language], translation->TextFor(language)});
                // A TranslatableText on the same object accounts for the label there, so only
                // objects without one go on to the check below.
                continue;
            }
            const TextLabel* label = object->GetComponent<TextLabel>();
            // What is left is a label that no dropdown fills and no translation covers. It is
            // reported only if it has words, so numbers and signs may stand alone.
            if (label != nullptr && drivenByCode.count(label) == 0 && HasLetters(label->Text()))
                texts.untranslated.push_back(where + ": \"" + label->Text() + "\"");
        }
    }

    std::vector<std::unique_ptr<Game>> games_;
};

// The code points of UTF-8 text; false for bytes that are not UTF-8.
bool DecodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    // When the function returns false, `out` holds just the code points read before the bad byte.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xxxxxxx is one byte, 110xxxxx two,
        // 1110xxxx three and 11110xxx four. Anything else, such as a continuation byte out of
        // place, gives 0 and is refused.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The second condition catches a character cut off by the end of the text, so the loop
        // below never reads past it.
        if (length == 0 || i + length > text.size()) return false;
        // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
        // the bytes C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9, the letter é.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(code);
        i += length;
    }
    return true;
}

TEST(Translations, TheWindowsFontDrawsEveryCharacterOfEveryShippedText) {
    const ShippedContent content;
    ASSERT_TRUE(content.faults.empty()) << content.faults.front();
    // With no translations found, the loops would have little or nothing to check and the test
    // could pass without proving anything.
    ASSERT_FALSE(content.texts.translations.empty()) << "no translatable text found in the content";

    // The result depends on the font, so a machine where another one is found first fails here
    // instead of reporting that font's gaps.
    const std::string fontPath = FindFontFile(DefaultFontCandidates());
    ASSERT_NE(fontPath.find("wqy-microhei"), std::string::npos)
        << "the window draws with WenQuanYi Micro Hei (fonts-wqy-microhei), found: \"" << fontPath << "\"";
    ASSERT_EQ(TTF_Init(), 0);
    // Which characters a font has does not depend on its size, so 16 serves for all texts.
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 16);
    ASSERT_NE(font, nullptr);

    std::vector<uint32_t> codes;
    for (const ContentText& text : content.texts.shown) {
        // Text that cannot be decoded ends the test, while a missing glyph only adds a failure, so
        // one run lists every character the font lacks.
        ASSERT_TRUE(DecodeUtf8(text.text, codes)) << text.where << ": not UTF-8";
        for (const uint32_t code : codes)
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, code))
                << text.where << ": \"" << text.text << "\" has U+" << std::hex << code << ", which the font lacks";
    }
    // The font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(Translations, EveryShippedTextIsTranslatedAndNoTranslationCopiesTheEnglish) {
    const ShippedContent content;
    ASSERT_TRUE(content.faults.empty()) << content.faults.front();
    for (const std::string& label : content.texts.untranslated)
        ADD_FAILURE() << label << " has words but no TranslatableText beside it (see shell/translatable_text.h)";

    for (const TranslatableText* translation : content.texts.translations) {
        const std::string where = PathOf(translation->Object()) + " (\"" + translation->english + "\")";
        // With no English text there is nothing to translate, so the other languages may be empty
        // too.
        if (translation->english.empty()) continue;
        // Starts at 1 because 0 is English, which would always equal itself.
        for (int language = 1; language < kInterfaceLanguageCount; ++language) {
            const std::string& text = translation->TextFor(language);
            EXPECT_FALSE(text.empty()) << where << ": no " << kLanguageNames[language] << " text";
            if (text == translation->english) {
                // A copy passes only if the word and the language are listed together: "Volume" is
                // allowed in French, but the same text in German fails.
                EXPECT_EQ(kSameWord.count({translation->english, language}), 1u)
                    << where << ": the " << kLanguageNames[language] << " text is a copy of the English";
            }
        }
    }
}

}  // namespace
}  // namespace lumivar
