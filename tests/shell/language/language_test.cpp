// Which language the editor starts in: --lang, else the locale, as desktop
// programs read it.
#include <gtest/gtest.h>

#include <optional>

#include "shell/language.h"

using namespace shell;

namespace {

// Stands for a start without --lang, which leaves the choice to the variables.
constexpr std::optional<Language> kNoOption;

// One call of starting_language and its answer. For the three variables nullptr means unset and ""
// means set but empty; the table expects both to be passed over.
struct Start {
    std::optional<Language> option;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
};

TEST(Language, OptionThenLcAllThenLcMessagesThenLang) {
    constexpr Language en = Language::english, zh = Language::chinese;
    // The first rows set LANG alone: en counts as English only when it is the whole value or is
    // followed by _ or @, so eng gives Chinese, as does a locale of another language. A variable
    // that is not empty decides even if it names neither language: LC_ALL=C gives Chinese although
    // LC_MESSAGES and LANG both say en_GB.
    const Start starts[] = {
        {kNoOption, nullptr, nullptr, "en_GB.UTF-8", en},
        {kNoOption, nullptr, nullptr, "en_US", en},
        {kNoOption, nullptr, nullptr, "en", en},
        {kNoOption, nullptr, nullptr, "en@quot", en},
        {kNoOption, nullptr, nullptr, "zh_CN.GB2312", zh},
        {kNoOption, nullptr, nullptr, "zh_TW.UTF-8", zh},
        {kNoOption, nullptr, nullptr, "C.UTF-8", zh},
        {kNoOption, nullptr, nullptr, "C", zh},
        {kNoOption, nullptr, nullptr, "POSIX", zh},
        {kNoOption, nullptr, nullptr, "de_DE.UTF-8", zh},
        {kNoOption, nullptr, nullptr, "eng", zh},  // no locale: not English
        {kNoOption, nullptr, nullptr, nullptr, zh},
        {kNoOption, "", "", "", zh},
        // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
        {kNoOption, "zh_CN.UTF-8", nullptr, "en_GB.UTF-8", zh},
        {kNoOption, "en_GB.UTF-8", nullptr, "zh_CN.GB2312", en},
        {kNoOption, nullptr, "en_GB.UTF-8", "zh_CN.GB2312", en},
        {kNoOption, "C", "en_GB.UTF-8", "en_GB.UTF-8", zh},
        {kNoOption, "", "en_GB.UTF-8", "zh_CN.GB2312", en},
        {kNoOption, "", "", "en_GB.UTF-8", en},
        // --lang over every variable.
        {en, "zh_CN.GB2312", "zh_CN.GB2312", "zh_CN.GB2312", en},
        {en, nullptr, nullptr, nullptr, en},
        {zh, "en_GB.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", zh},
    };
    for (const Start& s : starts) {
        // All rows share one expectation, so the trace tells which one failed; unset is spelled
        // out to tell it from an empty value.
        SCOPED_TRACE(testing::Message()
                     << "option " << (s.option ? (*s.option == en ? "en" : "zh") : "none")
                     << ", LC_ALL " << (s.lc_all ? s.lc_all : "unset") << ", LC_MESSAGES "
                     << (s.lc_messages ? s.lc_messages : "unset") << ", LANG "
                     << (s.lang ? s.lang : "unset"));
        EXPECT_EQ(starting_language(s.option, s.lc_all, s.lc_messages, s.lang), s.expected);
    }
}

TEST(Language, TheOptionNamesEnOrZh) {
    EXPECT_EQ(language_named("en"), Language::english);
    EXPECT_EQ(language_named("zh"), Language::chinese);
    // The match is exact and case-sensitive: en_GB is good as a locale but not as an option.
    for (const char* other : {"", "EN", "english", "fr", "en_GB", "zh_CN"})
        EXPECT_EQ(language_named(other), std::nullopt) << other;
}

// The environment form reads the same variables.
TEST(Language, TheEnvironmentIsRead) {
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    // LC_ALL outranks the other two, so whatever LC_MESSAGES and LANG hold on the machine running
    // the test cannot change the result.
    EXPECT_EQ(starting_language(kNoOption), Language::english);
    EXPECT_EQ(starting_language(Language::chinese), Language::chinese);
    ::setenv("LC_ALL", "zh_CN.GB2312", 1);
    // The second value must show at once, so the environment has to be read on each call, not
    // remembered from the first.
    EXPECT_EQ(starting_language(kNoOption), Language::chinese);
    ::unsetenv("LC_ALL");
}

}  // namespace
