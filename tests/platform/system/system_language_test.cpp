/*
 * Checks how a locale name becomes a SystemLanguage and which environment variable supplies that
 * name. The first test calls SystemLanguageFromLocale directly; the second goes through
 * DetectSystemLanguage with a made-up environment, so the machine's own settings play no part.
 */
#include "platform/system/system_language.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

// The returned function owns its map, so it stays valid after the argument is gone. An unset
// variable gives nullopt, while one set to nothing gives an empty string.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

TEST(SystemLanguageTest, LocaleNamesMapToTheirLanguage) {
    // Codeset and modifier, as in de_AT@euro, do not affect the result, letter case is ignored,
    // and - separates as well as _. The region matters only for Chinese: CN, SG and Hans give the
    // simplified form, TW, HK and Hant the traditional one, and a bare zh stays plain Chinese.
    // fil_PH guards against matching on two letters, since fi is Finnish.
    const std::pair<const char*, SystemLanguage> cases[] = {
        // the nine interface languages
        {"en_US.UTF-8", SystemLanguage::English},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt_PT", SystemLanguage::Portuguese},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"de_AT@euro", SystemLanguage::German},
        {"it_IT.UTF-8", SystemLanguage::Italian},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr_CA", SystemLanguage::French},
        {"es_ES.UTF-8", SystemLanguage::Spanish},
        {"es_MX", SystemLanguage::Spanish},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG.GBK", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        // others the system can report
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ko_KR.EUC-KR", SystemLanguage::Korean},
        {"pl_PL", SystemLanguage::Polish},
        {"tr_TR.UTF-8", SystemLanguage::Turkish},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"cs_CZ.UTF-8", SystemLanguage::Czech},
        {"nl_NL.UTF-8", SystemLanguage::Dutch},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"DE_de", SystemLanguage::German},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"xx_YY.UTF-8", SystemLanguage::Unknown},
        {"fil_PH", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. With fr_FR in LANG, de_DE in LC_MESSAGES and
// ru_RU in LC_ALL the answer is Russian.
TEST(SystemLanguageTest, TheMessagesLocaleFollowsThePosixOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        SystemLanguage expected;
    };
    // An empty LC_ALL counts as unset and the search goes on to LANG, but C is a real answer and
    // ends it with English. LC_CTYPE and LANGUAGE have no say.
    const Case cases[] = {
        {{}, SystemLanguage::English},
        {{{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, SystemLanguage::German},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ru_RU"}}, SystemLanguage::Russian},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, SystemLanguage::French},
        {{{"LANG", "fr_FR"}, {"LC_ALL", "C"}}, SystemLanguage::English},
        {{{"LANG", "fr_FR"}, {"LC_CTYPE", "de_DE"}, {"LANGUAGE", "ru"}}, SystemLanguage::French},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectSystemLanguage(FakeEnvironment(c.environment)), c.expected)
            << ::testing::PrintToString(c.environment);
}

}  // namespace
}  // namespace lumivar
