// Every text of the system: its GB2312 bytes are what iconv makes of its
// UTF-8 form, its character count is right, its English text can be drawn,
// and the list holds them all.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "console/latin8x16.h"
#include "shell/texts.h"

namespace {

// What glibc's iconv makes of UTF-8 text in GB2312; empty when it refuses.
std::string to_gb2312(const std::string& utf8) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in = utf8;
    std::string out(4 * in.size() + 4, '\0');
    char* in_p = in.data();
    char* out_p = out.data();
    std::size_t in_left = in.size(), out_left = out.size();
    const std::size_t result = iconv(cd, &in_p, &in_left, &out_p, &out_left);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || in_left != 0) return {};
    out.resize(out.size() - out_left);
    return out;
}

int code_points(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(Texts, Gb2312BytesAreTheUtf8TextConverted) {
    for (const shell::text::Text* t : shell::text::kAll) {
        SCOPED_TRACE(t->utf8);
        const std::string gb = t->gb2312;
        EXPECT_EQ(to_gb2312(t->utf8), gb);
        EXPECT_EQ(code_points(t->utf8), t->chars);
        // Only two-byte characters: that is all the Chinese text output draws.
        ASSERT_EQ(gb.size(), 2u * static_cast<std::size_t>(t->chars));
        for (unsigned char byte : gb) {
            EXPECT_GE(byte, 0xA1);
            EXPECT_LE(byte, 0xFE);
        }
    }
}

// Every English text is printable ASCII, each of its letters has ink in the
// Latin glyph table, and none is empty.
TEST(Texts, EveryEnglishTextHasAGlyphForEachLetter) {
    for (const shell::text::Text* t : shell::text::kAll) {
        SCOPED_TRACE(t->utf8);
        ASSERT_NE(t->english, nullptr);
        const std::string english = t->english;
        EXPECT_FALSE(english.empty());
        for (char c : english) {
            ASSERT_GE(c, console::kFirstLatin);
            ASSERT_LE(c, console::kLastLatin);
            const std::uint8_t* glyph = console::kLatin8x16[c - console::kFirstLatin];
            EXPECT_EQ(std::any_of(glyph, glyph + 16, [](std::uint8_t row) { return row != 0; }),
                      c != ' ')
                << "'" << c << "'";
        }
    }
}

TEST(Texts, ConverterRefusesWhatGb2312Lacks) {
    EXPECT_EQ(to_gb2312("文件"), "\xCE\xC4\xBC\xFE");
    EXPECT_EQ(to_gb2312("\xF0\x9F\x98\x80"), "");  // an emoji has no GB2312 code
}

// A text declared in the header but missing from the list would go unchecked.
TEST(Texts, ListHoldsEveryDeclaredTextOnce) {
    std::ifstream header(LADDER_SOURCE_DIR "/shell/texts.h");
    ASSERT_TRUE(header) << "cannot read shell/texts.h";
    std::stringstream source;
    source << header.rdbuf();
    const std::string s = source.str();
    const std::regex declaration(R"(inline\s+constexpr\s+Text\s+(\w+)\s*\{)");
    std::set<std::string> declared;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), declaration);
         it != std::sregex_iterator(); ++it)
        declared.insert((*it)[1]);
    const std::set<const shell::text::Text*> listed(std::begin(shell::text::kAll),
                                                    std::end(shell::text::kAll));
    EXPECT_EQ(listed.size(), std::size(shell::text::kAll)) << "a text is listed twice";
    EXPECT_EQ(declared.size(), listed.size()) << "every declared text must be in shell::text::kAll";
    for (const std::string& name : declared)
        EXPECT_NE(s.find("&" + name + ","), std::string::npos)
            << name << " is not in shell::text::kAll";
}

// Every text the editor draws from the Chinese font is a catalogue entry
// drawn through shell/text_drawing.cpp, in the language chosen: no other
// source of the editor, ladder-cli or the web page reaches the font or a
// text's GB2312 bytes.
TEST(Texts, OnlyTheTextDrawingReachesTheChineseFont) {
    namespace fs = std::filesystem;
    const fs::path root = LADDER_SOURCE_DIR;
    int sources = 0;
    for (const char* folder : {"shell", "cli", "web"})
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            ++sources;
            if (entry.path() == root / "shell" / "text_drawing.cpp") continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const std::string s = text.str();
            EXPECT_EQ(s.find("draw_chinese_text"), std::string::npos) << entry.path();
            EXPECT_EQ(s.find(".gb2312"), std::string::npos) << entry.path();
        }
    EXPECT_GT(sources, 0) << "no source read under " << root;
}

}  // namespace
