/*
 * Keeps one language choice for the whole program and works out the one to start with. An explicit
 * option wins over the environment. starting_language only returns its answer; it takes effect
 * once passed to set_language.
 */
#include "shell/language.h"

#include <cstdlib>

namespace shell {

namespace {

Language chosen = Language::chinese;

bool names_english(std::string_view locale) {
    // "en", "en_GB" and "en.UTF-8" match, "eng" does not. The size test comes first so that
    // locale[2] exists.
    return locale.starts_with("en") &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

}  // namespace

Language language() {
    return chosen;
}

void set_language(Language language) {
    chosen = language;
}

Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang) {
    // The first variable that is set and not empty decides alone: "C" before "en_US" gives
    // Chinese.
    for (const char* locale : {lc_all, lc_messages, lang})
        if (locale != nullptr && *locale != '\0')
            return names_english(locale) ? Language::english : Language::chinese;
    return Language::chinese;
}

Language starting_language(std::optional<Language> option, const char* lc_all,
                           const char* lc_messages, const char* lang) {
    return option ? *option : language_of_locale(lc_all, lc_messages, lang);
}

Language starting_language(std::optional<Language> option) {
    return starting_language(option, std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                             std::getenv("LANG"));
}

std::optional<Language> language_named(std::string_view name) {
    if (name == "en") return Language::english;
    if (name == "zh") return Language::chinese;
    return std::nullopt;
}

}  // namespace shell
