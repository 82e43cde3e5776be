// The language every text of the editor is drawn in: one process-wide
// choice, Chinese (the design's screens) until something chooses English.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

enum class Language { chinese, english };

Language language();
void set_language(Language language);

// The locale rule of desktop programs: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty names the locale; English when that locale
// is English ("en", "en_GB.UTF-8", "en@quot"), Chinese for anything else
// ("zh_CN.GB2312", "C", "POSIX", none at all).
Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang);

// The language a program starts in: the one its --lang option named, else
// the locale's; the second form reads the locale from the environment.
Language starting_language(std::optional<Language> option, const char* lc_all,
                           const char* lc_messages, const char* lang);
Language starting_language(std::optional<Language> option);

// The value of a --lang option: "en" or "zh"; nothing for any other.
std::optional<Language> language_named(std::string_view name);

}  // namespace shell
