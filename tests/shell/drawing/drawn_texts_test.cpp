// The rule the text walk judges every drawn string by: catalogue texts in
// the language in use, data by its narrow shapes, and nothing else.
#include "tests/support/drawn_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/texts.h"

namespace {

using console::TextFont;
using shell::Language;
namespace text = shell::text;

// Checks scenario::outside_catalogue, which takes a drawn string, its font and the language in
// use, and answers with an empty string when the text is allowed or with a reason when it is not.
// A hand-written table holds single strings, allowed and refused, for the Chinese, Latin and small
// fonts. A second test walks the catalogue's own lists, so an entry added there is checked without
// a new row here.
struct Case {
    const char* what;
    // Owned rather than pointed to, because the strerror row is joined from two pieces when the
    // table is built.
    std::string drawn;
    TextFont font;
    Language language;
    bool allowed;
};

// Several refused rows differ from an allowed one in a single respect, which shows what decides.
// The run mode status passes with PAUSE and fails with HALT, padded to the same length; ERROR NUM:
// 12 passes and ERROR NUM: x does not. A cut text is refused in the Latin font ("Save erro"), yet
// a checker refusal in the small font may stop mid-word at "(nei".
const Case kCases[] = {
    {"a catalogue text in Chinese", text::kSaveError.gb2312, TextFont::chinese, Language::chinese,
     true},
    {"a Chinese text of no entry", "\xB0\xEF\xCE\xD2", TextFont::chinese, Language::chinese, false},
    {"a Chinese text that is part of an entry", "\xB1\xA3\xB4\xE6\xB4\xED", TextFont::chinese,
     Language::chinese, false},
    {"a catalogue text's Chinese in English", text::kSaveError.gb2312, TextFont::chinese,
     Language::english, false},
    {"a catalogue text in English", text::kSaveError.english, TextFont::latin, Language::english,
     true},
    {"an English text of no entry", "Help me", TextFont::latin, Language::english, false},
    {"a catalogue text cut short", "Save erro", TextFont::latin, Language::english, false},
    {"English in Chinese", text::kSaveError.english, TextFont::latin, Language::chinese, false},
    {"the title", text::kTitle, TextFont::small, Language::chinese, true},
    {"a caption", "SAVE OK", TextFont::small, Language::english, true},
    {"a broken rule's number", "ERROR NUM: 12", TextFont::small, Language::chinese, true},
    {"a rule number that is not a number", "ERROR NUM: x", TextFont::small, Language::chinese,
     false},
    {"run mode's status", "PAUSE scan 14  t=140ms   F5 edit  F6 step  F7 run", TextFont::small,
     Language::english, true},
    {"run mode's status with a word of no entry",
     "HALT  scan 14  t=140ms   F5 edit  F6 step  F7 run", TextFont::small, Language::english,
     false},
    {"a refused run's reason", "row 3 col 9: coil on X", TextFont::small, Language::chinese, true},
    {"the about box's version", "ladder " LADDER_VERSION, TextFont::small, Language::chinese, true},
    {"an instruction line", "12  OUT T0 K3", TextFont::small, Language::chinese, true},
    {"a cell's operand", "X0", TextFont::small, Language::chinese, true},
    {"a cell's timer", "0.3s", TextFont::small, Language::english, true},
    {"a cell's counter", "1/2", TextFont::small, Language::english, true},
    {"a word longer than a cell holds", "ABCDEFGHIJ", TextFont::small, Language::chinese, false},
    {"a palette icon's piece", "\xB3", TextFont::small, Language::chinese, true},
    {"a typed character", "k", TextFont::small, Language::chinese, true},
    {"the system's reason", std::string(": ") + std::strerror(2), TextFont::small,
     Language::chinese, true},
    {"the file layer's reason", ": empty file", TextFont::small, Language::english, true},
    {"a reason from nowhere", ": the disk is tired", TextFont::small, Language::chinese, false},
    {"a checker refusal", "row 2 column 5: a parallel contact has a neighbour in its own row",
     TextFont::small, Language::chinese, true},
    {"a simulator refusal", "row 0 column 9: a coil cannot drive an input 'X1'", TextFont::small,
     Language::english, true},
    {"a refusal cut at the status bar's end",
     "row 11 column 2: a contact with an empty neighbour has no link above it (nei",
     TextFont::small, Language::chinese, true},
    {"a sentence behind a refusal's place", "row 2 column 5: the cell is unhappy", TextFont::small,
     Language::chinese, false},
    {"an English sentence", "press any key", TextFont::small, Language::english, false},
    {"Chinese bytes in the 8x8 font", text::kSave.gb2312, TextFont::small, Language::chinese,
     false},
};

TEST(DrawnTexts, EachStringIsJudgedByItsFontAndLanguage) {
    for (const Case& c : kCases) {
        const std::string why = scenario::outside_catalogue(c.drawn, c.font, c.language);
        // A row fails both when a good string is refused and when a bad one gets through; in the
        // second case the message ends after the colon, as there is no reason to print.
        EXPECT_EQ(why.empty(), c.allowed) << c.what << ": " << why;
    }
}

TEST(DrawnTexts, EveryCatalogueTextIsAllowedInItsOwnLanguageOnly) {
    for (const text::Text* t : text::kAll) {
        EXPECT_EQ(scenario::outside_catalogue(t->gb2312, TextFont::chinese, Language::chinese), "");
        EXPECT_EQ(scenario::outside_catalogue(t->english, TextFont::latin, Language::english), "");
        // Same string and font as the check before, with only the language changed; the opposite
        // mismatch, Chinese text in English, has a row in the table.
        EXPECT_NE(scenario::outside_catalogue(t->english, TextFont::latin, Language::chinese), "");
    }
    for (const char* t : text::kSmallAll) {
        // A percent sign marks a pattern that is not drawn as it stands; filled-in strings such as
        // ERROR NUM: 12 are tried in the table.
        if (std::strchr(t, '%') != nullptr) continue;
        EXPECT_EQ(scenario::outside_catalogue(t, TextFont::small, Language::english), "") << t;
    }
}

}  // namespace
