// The one escaping rule for texts shown on a terminal or in the text form.
#include "model/text_escape.h"

#include <gtest/gtest.h>

#include <string>

using namespace model;

namespace {

struct Case {
    std::string in, out;
};

// Bytes from space to ~ stay, except the backslash, which is doubled so that it cannot be taken
// for the start of an escape. Other bytes become \x and two upper-case hex digits.
TEST(EscapeText, PrintableAsciiStaysEveryOtherByteIsHex) {
    const Case cases[] = {
        {"X0", "X0"},
        {"A B:C", "A B:C"},  // no separators asked for
        {"\\", "\\\\"},
        {"\x1B]0;t\x07", "\\x1B]0;t\\x07"},  // retitling the terminal
        {"\x1B[6n", "\\x1B[6n"},             // asking it to type a reply
        {"\r\n\t", "\\x0D\\x0A\\x09"},
        {"\x7F\x80\x9B\xFF", "\\x7F\\x80\\x9B\\xFF"},
        {"~ !", "~ !"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escape_text(c.in), c.out) << c.out;
}

// The second argument lists further bytes to escape. In \x3AC the escape ends after two digits, so
// the C is the letter from the input.
TEST(EscapeText, SeparatorsAreEscapedWhenAskedFor) {
    EXPECT_EQ(escape_text("A B:C\\", " :"), "A\\x20B\\x3AC\\\\");
}

TEST(UnescapeText, GivesBackEveryByteOfEveryEscapedText) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    // The second text looks like an escape itself and has to come back as written, not as the
    // letter A.
    for (const std::string& text : {all, std::string("\\x41\\\\x"), std::string("a b")}) {
        std::string back, why;
        // unescape_text is not told which separators were escaped; the \x form is enough to
        // restore them.
        ASSERT_TRUE(unescape_text(escape_text(text, " :"), &back, &why)) << why;
        EXPECT_EQ(back, text);
    }
    // Hex digits are accepted in either case, although escape_text writes upper case.
    std::string lower, why;
    ASSERT_TRUE(unescape_text("\\x1b\\xfF", &lower, &why));
    EXPECT_EQ(lower, "\x1B\xFF");
}

TEST(UnescapeText, RefusesABackslashThatStartsNoEscape) {
    for (const char* bad : {"\\", "A\\", "\\x", "\\x4", "\\xG0", "\\n", "\\X41", "ab\\x4"}) {
        // Fresh strings for each input, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string bytes, why;
        EXPECT_FALSE(unescape_text(bad, &bytes, &why)) << bad;
        EXPECT_NE(why.find("bad escape"), std::string::npos) << why;
    }
}

// Valid UTF-8 is not enough to stay: C2 9B encodes a control character and is escaped byte by
// byte. Its literal is split because the 6 after it would be read as another hex digit.
TEST(EscapeFileName, KeepsPrintableUtf8AndEscapesControlsAndBadBytes) {
    const Case cases[] = {
        {"programs/x.lad", "programs/x.lad"},
        {"\xE7\xA8\x8B\xE5\xBA\x8F.lad", "\xE7\xA8\x8B\xE5\xBA\x8F.lad"},  // 程序.lad
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},                          // U+1F642
        {"a\x1B[2Jb", "a\\x1B[2Jb"},
        {"a\x7F", "a\\x7F"},
        {"\xC2\x9B"
         "6n",
         "\\xC2\\x9B6n"},                              // C1 CSI written in UTF-8
        {"\x9B", "\\x9B"},                             // a lone continuation byte
        {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xE7\xA8", "\\xE7\\xA8"},                    // cut short
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
        {"a\\b", "a\\\\b"},
        {"a b", "a b"},
    };
    for (const Case& c : cases) EXPECT_EQ(escape_file_name(c.in), c.out) << c.out;
}

}  // namespace
