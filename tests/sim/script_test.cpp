// The script reader: what it takes (words and operands in any case, comments,
// blank lines, line ends with a return), every refusal with its line, and
// the bytes of a hostile script shown escaped and cut.
#include "sim/script.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

using namespace sim;

namespace {

// The steps of a script as "LINE:TIME kind OPERAND=VALUE", one a line, or
// "LINE: why" for a refusal.
std::string read(const std::string& text) {
    // Splits the text at each '\n' into views into `text`, so a '\r' before the newline stays for
    // parse_script to deal with. "1 X0=1\n" gives one line, not two: once its newline is removed,
    // `rest` is empty and the loop ends.
    std::vector<std::string_view> lines;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        // A last line without a newline has been taken whole by now; going on would remove npos +
        // 1 characters, which is 0, and the loop would never end.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const auto script = parse_script(lines);
    if (const auto* error = std::get_if<ScriptError>(&script))
        return std::to_string(error->line) + ": " + error->why;
    // Indexed by the number behind step.kind, so the order here must follow that type's
    // enumerators; a kind without an entry would read past the table.
    static const char* const kKinds[] = {"set", "expect", "expect count", "expect ms"};
    std::string shown;
    for (const Step& step : std::get<std::vector<Step>>(script)) {
        shown += std::to_string(step.line) + ":" + std::to_string(step.time_ms) + " " +
                 kKinds[static_cast<int>(step.kind)] + " " + operand_name(step.operand) + "=" +
                 std::to_string(step.value) + "\n";
    }
    return shown;
}

struct Case {
    std::string script;
    // What read() must return, compared whole: the steps with a newline after each, or a refusal
    // with none.
    std::string read;
};

// Must stand before kCases: objects of one file are built in order of definition, and the table
// reads this string while it is built.
const std::string k300Digits(300, '7');

// Blank and comment lines give no step but still count: the step of the second case sits on the
// fourth line and reads back as "4:100".
const Case kCases[] = {
    // Taken.
    {"0 X0=1\n", "1:0 set X0=1\n"},
    {"# a comment\n\n  \t\n100 x0=1   # start\n", "4:100 set X0=1\n"},
    {"100 X0=1\r\n200 X0=0\r\n", "1:100 set X0=1\n2:200 set X0=0\n"},
    {"5 EXPECT y0=1\n6 Expect c3.COUNT=2\n7 expect t0.Ms=300\n",
     "1:5 expect Y0=1\n2:6 expect count C3=2\n3:7 expect ms T0=300\n"},
    {"1 X001=1\n", "1:1 set X1=1\n"},
    {"2147483647 X0=1\n", "1:2147483647 set X0=1\n"},
    // Refused, with the line.
    {"150 expekt Y0=1\n", "1: unknown word 'expekt'"},
    {"100 X0 = 1\n", "1: no blanks around '='"},
    {"100 X0= 1\n", "1: no blanks around '='"},
    {"100 X0 =1\n", "1: no blanks around '='"},
    {"100 expect Y0 =1\n", "1: no blanks around '='"},
    {"2147483648 X0=1\n",
     "1: time '2147483648' is beyond the longest run, 2147483647 ms (about 24.8 days)"},
    {"999999999999999 X0=1\n",
     "1: time '999999999999999' is beyond the longest run, 2147483647 ms (about 24.8 days)"},
    {"0 X0=1\nsoon X0=0\n", "2: 'soon' is not a time in milliseconds"},
    {"-5 X0=1\n", "1: '-5' is not a time in milliseconds"},
    {"100 X0=1\n50 X0=0\n", "2: time 50 comes before 100"},
    {"10 Y0=1\n", "1: only inputs (X) are set, not Y0"},
    {"10 X0=2\n", "1: a bit is 0 or 1, not 2"},
    {"10 X400=1\n", "1: 'X400' is not an operand"},
    {"10 X0\n", "1: 'X0' has no '='"},
    {"10\n", "1: no step after the time"},
    {"10 expect\n", "1: expect what?"},
    {"10 X0=1 X1=1\n", "1: more than one step on the line"},
    {"10 expect Y0=1 Y1=1\n", "1: more than one step on the line"},
    {"10 expect T0.count=1\n", "1: .count is a counter's (C), not T0's"},
    {"10 expect C0.ms=1\n", "1: .ms is a timer's (T), not C0's"},
    {"10 expect Y0=yes\n", "1: 'yes' is not a value"},
    // Hostile bytes: escaped, cut to 40 characters.
    {"\x1B[31mRED X0=1\n", "1: '\\x1B[31mRED' is not a time in milliseconds"},
    {"1 X0=1\n2 X0=" + std::string("\0", 1) + "1\n", "2: '\\x001' is not a value"},
    {"1 \x07\x9B"
     "2J=1\n",
     "1: '\\x07\\x9B2J' is not an operand"},
    {"1 \xE7\xA8\x8B\n", "1: unknown word '\\xE7\\xA8\\x8B'"},
    {k300Digits + " X0=1\n", "1: time '" + std::string(40, '7') +
                                 "...' is beyond the longest run, 2147483647 ms (about 24.8 days)"},
    {"1 X0=" + k300Digits + "\n", "1: '" + std::string(40, '7') + "...' is not a value"},
    {"1 " + std::string(100, '\x1B') + "\n", "1: unknown word '" +
                                                 [] {
                                                     std::string shown;
                                                     // An ESC byte is shown as the four characters \x1B,
                                                     // so ten of them fill the limit of 40: the cut
                                                     // counts escaped characters, not bytes of the
                                                     // script.
                                                     for (int k = 0; k < 10; ++k) shown += "\\x1B";
                                                     return shown;
                                                 }() +
                                                 "...'"},
};

TEST(Script, EveryLineIsTakenOrRefusedWithWhatIsWrong) {
    for (const Case& c : kCases) {
        // Tells which case failed, since EXPECT_EQ prints only the two results. PrintToString
        // escapes control bytes, and the cut at 60 keeps the 300-digit scripts short.
        SCOPED_TRACE(testing::PrintToString(c.script.substr(0, 60)));
        EXPECT_EQ(read(c.script), c.read);
    }
}

}  // namespace
