/*
 * Covers the path of the language setting from the system locale or the dropdown, through the
 * stored index, to the text on a label. LanguageManager writes the index, while TranslatableText
 * and LanguageDropdown read it and must not write it back. Indices 0 to 8 name the nine languages,
 * and readers treat anything else as English. The stored key is the state they all share, so most
 * tests set it before creating the component that reads it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/dropdown.h"
#include "platform/ui/text_label.h"
#include "shell/language_dropdown.h"
#include "shell/language_manager.h"
#include "shell/save_keys.h"
#include "shell/translatable_text.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

// A label that says "Back" in all nine languages.
TranslatableText& AddBackLabel(Game& game, const std::string& name) {
    // The texts have to be filled in before the batch finishes, since the label shows its
    // translation from the moment it is enabled.
    game.BeginBatch();
    SceneObject& object = game.CreateObject(name);
    // A text that matches none of the translations, so a label nobody updated cannot pass for a
    // translated one.
    object.AddComponent<TextLabel>().SetText("as authored");
    TranslatableText& text = object.AddComponent<TranslatableText>();
    text.english = "Back";
    text.russian = "Назад";
    text.portuguese = "Voltar";
    text.german = "Zurück";
    text.italian = "Indietro";
    text.french = "Retour";
    text.spanish = "Atrás";
    text.simplifiedChinese = "返回";
    text.traditionalChinese = "返回";
    game.FinishBatch();
    return text;
}

// Reads what the label displays, not the translation fields, so the checks see the result of the
// component's work.
const std::string& Shown(const TranslatableText& text) { return text.GetComponent<TextLabel>()->Text(); }

// Keeps an absent key apart from a stored 0, which would both read as English otherwise.
std::optional<int> StoredChoice(GameRig& game) {
    if (!game.Prefs().HasKey(save_keys::kLanguageChoice)) return std::nullopt;
    return game.Prefs().GetInt(save_keys::kLanguageChoice);
}

TEST(LanguageManager, AFirstStartTakesTheSystemLanguage) {
    struct Case {
        const char* locale;
        int language;
    };
    // Languages outside the nine fall back to 0, and so does a bare "zh", because without a region
    // it selects neither of the two Chinese variants.
    const Case cases[] = {
        {"en_GB.UTF-8", 0}, {"ru_RU.UTF-8", 1}, {"pt_BR.UTF-8", 2}, {"de_DE.UTF-8", 3},
        {"it_IT.UTF-8", 4}, {"fr_FR.UTF-8", 5}, {"es_ES.UTF-8", 6}, {"zh_CN.UTF-8", 7},
        {"zh_TW.UTF-8", 8}, {"zh", 0},          {"ja_JP.UTF-8", 0}, {"C", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        GameRig game;
        // Must come before the manager is created: the manager makes its first choice on creation,
        // and the check follows without a frame in between.
        game.System().GetDisplay().SetSystemLanguage(SystemLanguageFromLocale(c.locale));
        game.CreateObject("Languages").AddComponent<LanguageManager>();
        EXPECT_EQ(StoredChoice(game), c.language);
    }
}

TEST(LanguageManager, AStoredChoiceOutlivesAnotherSystemLanguage) {
    // Even 9 and -1, which name no language, stay as stored. Starting up only fills in a missing
    // key; it does not repair an existing one.
    for (const int stored : {3, 0, 9, -1}) {
        SCOPED_TRACE(stored);
        GameRig game;
        game.Prefs().SetInt(save_keys::kLanguageChoice, stored);
        game.System().GetDisplay().SetSystemLanguage(SystemLanguage::French);
        game.CreateObject("Languages").AddComponent<LanguageManager>();
        EXPECT_EQ(StoredChoice(game), stored);
    }
}

TEST(LanguageManager, ChangeLanguageWritesTheIndexOrEnglish) {
    struct Case {
        int picked;
        int written;
    };
    // 8 is the last valid index, so 9, 12 and -1 are all written as 0. Here, unlike at start-up,
    // an unknown index is replaced in the store.
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {8, 8}, {9, 0}, {12, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        GameRig game;
        LanguageManager& manager = game.CreateObject("Languages").AddComponent<LanguageManager>();
        manager.ChangeLanguage(c.picked);
        EXPECT_EQ(StoredChoice(game), c.written);
    }
}

TEST(TranslatableText, ShowsTheStoredLanguageAndEnglishForAnUnknownIndex) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    // Indices 9 and -1 show English on screen, yet the stored number stays as it is, so the
    // fallback happens only while reading.
    const Case cases[] = {{std::nullopt, "Back"}, {0, "Back"},   {1, "Назад"},     {2, "Voltar"},
                          {3, "Zurück"},          {4, "Indietro"}, {5, "Retour"},  {6, "Atrás"},
                          {7, "返回"},            {8, "返回"},      {9, "Back"},    {-1, "Back"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GameRig game;
        if (c.stored) game.Prefs().SetInt(save_keys::kLanguageChoice, *c.stored);
        TranslatableText& text = AddBackLabel(game, "Back");
        EXPECT_EQ(Shown(text), c.shown) << "from the moment it is enabled";
        // Later frames must neither change the text nor touch the key, so both are checked again
        // after two of them.
        RunFrames(game, 2);
        EXPECT_EQ(Shown(text), c.shown);
        EXPECT_EQ(StoredChoice(game), c.stored) << "reading never rewrites the key";
    }
}

TEST(TranslatableText, AChangeOfLanguageShowsOnEveryLabelInTheNextFrame) {
    GameRig game;
    // With a choice already stored, the manager keeps English and the system language plays no
    // part in this test.
    game.Prefs().SetInt(save_keys::kLanguageChoice, 0);
    LanguageManager& manager = game.CreateObject("Languages").AddComponent<LanguageManager>();
    TranslatableText& first = AddBackLabel(game, "First");
    TranslatableText& second = AddBackLabel(game, "Second");
    TranslatableText& hidden = AddBackLabel(game, "Hidden");
    hidden.Object().SetActive(false);
    // Only the German text is emptied, so this label still works in English and must turn blank,
    // not fall back, after the change to 3.
    second.german.clear();  // an empty text shows an empty label
    RunFrames(game, 1);

    manager.ChangeLanguage(3);
    // Active labels pick up the new index during this frame; the hidden one does not, and keeps
    // its old text.
    RunFrames(game, 1);
    EXPECT_EQ(Shown(first), "Zurück");
    EXPECT_EQ(Shown(second), "");
    EXPECT_EQ(Shown(hidden), "Back") << "a hidden label waits";
    hidden.Object().SetActive(true);
    // No frame runs between activation and this check, so the label has to refresh itself when it
    // is enabled, or the old language would flash up.
    EXPECT_EQ(Shown(hidden), "Zurück") << "and is right the moment it shows";
}

TEST(LanguageDropdown, SelectsTheStoredLanguageWithoutRewritingIt) {
    struct Case {
        std::optional<int> stored;
        int selected;
    };
    const Case cases[] = {{std::nullopt, 0}, {5, 5}, {8, 8}, {9, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        GameRig game;
        if (c.stored) game.Prefs().SetInt(save_keys::kLanguageChoice, *c.stored);
        game.BeginBatch();
        SceneObject& object = game.CreateObject("Language");
        Dropdown& dropdown = object.AddComponent<Dropdown>();
        dropdown.AddOptions({"English", "Русский", "Português", "Deutsch", "Italiano", "Français", "Español",
                             "简体中文", "繁體中文"});
        // Starts on 3, which no case expects, so the test can pass only if LanguageDropdown itself
        // sets the selection.
        dropdown.SetValueWithoutNotify(3);
        LanguageManager& manager = object.AddComponent<LanguageManager>();
        // Wired as in real use, so a selection that notified would reach ChangeLanguage. A stored
        // 9 selects 0, and a notification would then overwrite the 9 with 0.
        dropdown.AddValueChangedListener(manager, [&manager](int index) { manager.ChangeLanguage(index); });
        object.AddComponent<LanguageDropdown>();
        game.FinishBatch();
        // Taken after the batch on purpose: with no stored key the manager has just written its
        // first choice, and only changes made after that should count against the dropdown.
        const std::optional<int> written = StoredChoice(game);  // the manager's first start, if any
        RunFrames(game, 1);

        EXPECT_EQ(dropdown.Value(), c.selected);
        EXPECT_EQ(StoredChoice(game), written) << "selected without notifying";
    }
}

}  // namespace
}  // namespace lumivar
