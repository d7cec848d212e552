#pragma once

#include <string_view>

#include "platform/system/environment.h"

namespace lumivar {

// The language the player's system runs in. Chinese means the system named
// Chinese without saying simplified or traditional.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified,
    ChineseTraditional, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French,
    German, Greek, Hebrew, Hindi, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown,
};

// One POSIX locale name such as "de_DE.UTF-8", "zh_TW.Big5", "sr_RS@latin"
// (BCP 47 forms like "zh-Hant" work too). "C", "POSIX" and "" are English.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of messages by the POSIX order: LC_ALL, then LC_MESSAGES,
// then LANG, skipping unset and empty ones. English when none is set.
SystemLanguage DetectSystemLanguage(const EnvironmentLookup& environment);

}  // namespace lumivar
