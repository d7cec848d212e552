/*
 * Turns a locale name into one of the game's languages. The name is cut down to its language and
 * region parts, the language is lowercased and looked up in a fixed table, and Chinese goes to a
 * separate function because its script or region decides the result. Detection picks the first
 * environment variable that is set and passes its value through the same conversion.
 */
#include "platform/system/system_language.h"

#include <optional>
#include <string>

namespace lumivar {

namespace {

struct LanguageCode {
    std::string_view code;  // ISO 639-1, plus the old codes glibc still knows
    SystemLanguage language;
};

// Codes must be lowercase, as the lookup compares them exactly with a lowercased name. Several
// codes may lead to one language, such as `he` and `iw`. Chinese is left out because it is handled
// before the table is searched.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},       {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},    {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},       {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},     {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},       {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},       {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},      {"hu", SystemLanguage::Hungarian},    {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},   {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},       {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},       {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},      {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},         {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

// Changes ASCII letters only, so the result does not depend on the process's C locale, unlike
// std::tolower.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Chinese by script, or by the region when no script is given.
SystemLanguage ChineseVariant(std::string_view subtags) {
    // The first subtag that says something wins, and a script normally stands before the region:
    // `Hant_CN` is traditional by its script, and CN is never reached. Unknown subtags are passed
    // over.
    while (!subtags.empty()) {
        const size_t end = subtags.find_first_of("_-");
        const std::string tag = Lowercase(subtags.substr(0, end));
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return SystemLanguage::ChineseSimplified;
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
        if (end == std::string_view::npos) break;
        subtags.remove_prefix(end + 1);
    }
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // The codeset is already cut off, so `C.UTF-8` arrives here as `C`. The comparison is
    // case-sensitive, and a lowercase `c` goes on to the table and ends as Unknown.
    if (name.empty() || name == "C" || name == "POSIX") return SystemLanguage::English;

    // When there is no separator, split is npos and substr takes the whole name, so a plain `de`
    // works as well as `de_DE`.
    const size_t split = name.find_first_of("_-");
    const std::string language = Lowercase(name.substr(0, split));
    if (language == "zh")
        return ChineseVariant(split == std::string_view::npos ? std::string_view() : name.substr(split + 1));
    // The whole code has to match: `fil` finds nothing and gives Unknown, rather than Finnish
    // through its first two letters.
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.code == language) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage(const EnvironmentLookup& environment) {
    for (const std::string_view variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environment(variable);
        // The first variable with a value settles it, even when that gives Unknown or English:
        // with LC_ALL set to `C` and LANG to `de_DE.UTF-8`, the answer is English.
        if (value && !value->empty()) return SystemLanguageFromLocale(*value);
    }
    return SystemLanguage::English;
}

}  // namespace lumivar
