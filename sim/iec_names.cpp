/*
 * Tests whether a name can be used in an exported IEC 61131-3 program, and makes usable program
 * names from free text or file paths. The reserved test folds the name to upper case once, then
 * compares it with two word tables and two name patterns, all of which expect upper-case text.
 * Making a name runs the other way: a path is cut to its base name, the text is reduced to
 * letters, digits and single underscores, and the result goes through the reserved test, which
 * decides whether a prefix is needed. No state is kept between calls.
 */
#include "sim/iec_names.h"

#include <algorithm>
#include <cctype>

namespace sim {

namespace {

// Fixed ASCII ranges, unlike std::isalpha, do not depend on the locale; the bytes of a UTF-8
// letter such as é count as no letter.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string upper(std::string_view text) {
    std::string result(text);
    // std::toupper is undefined for negative values other than EOF, which bytes above 127 become
    // where char is signed; hence the cast to unsigned char.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Words of the language and of the configuration an export writes.
constexpr std::string_view kKeywords[] = {
    "ACTION",
    "AND",
    "ARRAY",
    "AT",
    "BY",
    "CASE",
    "CONFIG0",
    "CONFIGURATION",
    "CONSTANT",
    "DO",
    "ELSE",
    "ELSIF",
    "EN",
    "END_ACTION",
    "END_CASE",
    "END_CONFIGURATION",
    "END_FOR",
    "END_FUNCTION",
    "END_FUNCTION_BLOCK",
    "END_IF",
    "END_PROGRAM",
    "END_REPEAT",
    "END_RESOURCE",
    "END_STEP",
    "END_STRUCT",
    "END_TRANSITION",
    "END_TYPE",
    "END_VAR",
    "END_WHILE",
    "ENO",
    "EXIT",
    "F_EDGE",
    "FALSE",
    "FOR",
    "FROM",
    "FUNCTION",
    "FUNCTION_BLOCK",
    "IF",
    "INITIAL_STEP",
    "INSTANCE0",
    "INTERVAL",
    "MOD",
    "NON_RETAIN",
    "NOT",
    "NULL",
    "OF",
    "ON",
    "OR",
    "PLC",
    "PRIORITY",
    "PROGRAM",
    "R_EDGE",
    "READ_ONLY",
    "READ_WRITE",
    "REF",
    "REF_TO",
    "REPEAT",
    "RES0",
    "RESOURCE",
    "RETAIN",
    "RETURN",
    "SINGLE",
    "STEP",
    "STRUCT",
    "TASK",
    "TASK0",
    "THEN",
    "TO",
    "TRANSITION",
    "TRUE",
    "TYPE",
    "UNTIL",
    "VAR",
    "VAR_ACCESS",
    "VAR_CONFIG",
    "VAR_EXTERNAL",
    "VAR_GLOBAL",
    "VAR_IN_OUT",
    "VAR_INPUT",
    "VAR_OUTPUT",
    "VAR_TEMP",
    "WHILE",
    "WITH",
    "XOR",
};

// Elementary types, standard functions and function blocks: each also
// starts the library's typed forms (INT_TO_BOOL, ADD_DINT, CTU_LINT ...).
constexpr std::string_view kLibraryWords[] = {
    "ABS",        "ACOS",        "ADD",   "ANY",     "ASIN",    "ATAN",       "BCD",    "BOOL",
    "BYTE",       "CONCAT",      "COS",   "CTD",     "CTU",     "CTUD",       "DATE",   "DELETE",
    "DERIVATIVE", "DINT",        "DIV",   "DIVTIME", "DT",      "DWORD",      "EQ",     "EXP",
    "EXPT",       "F_TRIG",      "FIND",  "GE",      "GT",      "HYSTERESIS", "INSERT", "INT",
    "INTEGRAL",   "LE",          "LEFT",  "LEN",     "LIMIT",   "LINT",       "LN",     "LOG",
    "LREAL",      "LT",          "LWORD", "MAX",     "MID",     "MIN",        "MOVE",   "MUL",
    "MULTIME",    "MUX",         "NE",    "PID",     "R_TRIG",  "RAMP",       "REAL",   "REPLACE",
    "RIGHT",      "ROL",         "ROR",   "RS",      "RTC",     "SEL",        "SEMA",   "SHL",
    "SHR",        "SIN",         "SINT",  "SQRT",    "SR",      "STRING",     "SUB",    "TAN",
    "TIME",       "TIME_OF_DAY", "TOD",   "TOF",     "TON",     "TP",         "TRUNC",  "UDINT",
    "UINT",       "ULINT",       "USINT", "WORD",    "WSTRING",
};

// The match is exact and case-sensitive, so `word` must already be in upper case. The search is
// linear: table entries may stand in any order.
template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// A letter and digits at the start, then the end or an underscore: X0, T3_ms.
bool has_operand_form(std::string_view name) {
    // The length is tested first, so that name[1] exists when it is read.
    if (name.size() < 2 || std::string_view("XYMSTC").find(name[0]) == std::string_view::npos ||
        !is_digit(name[1]))
        return false;
    std::size_t end = 1;
    while (end < name.size() && is_digit(name[end])) ++end;
    // X10 and X10_A match, X10A does not.
    return end == name.size() || name[end] == '_';
}

// The exporters' own names: RISE_R3_C2, FALL_..., WAS_..., NODE7, the clock's,
// and the one variable of a program that names no operand.
bool has_helper_form(std::string_view name) {
    for (const std::string_view prefix : {"RISE_R", "FALL_R", "WAS_R", "NODE"}) {
        // Only the first character after the prefix is checked: NODE7B counts as taken, NODES does
        // not.
        if (name.starts_with(prefix) && name.size() > prefix.size() &&
            is_digit(name[prefix.size()]))
            return true;
    }
    return name == "SCAN_START_MS" || name == "NEXT_SCAN_MS" || name == "IDLE";
}

}  // namespace

bool is_iec_identifier(std::string_view text) {
    // The empty test has to come first, as text[0] and back() need a character.
    if (text.empty() || !(is_letter(text[0]) || text[0] == '_') || text.back() == '_') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && i > 0 && text[i - 1] == '_') return false;
        if (!is_letter(c) && !is_digit(c) && c != '_') return false;
    }
    return text.size() > 1 || text[0] != '_';
}

bool is_reserved_iec_name(std::string_view name) {
    const std::string word = upper(name);
    if (listed(kKeywords, word) || listed(kLibraryWords, word)) return true;
    if (has_operand_form(word) || has_helper_form(word)) return true;
    // Typed forms of the library: a library word, an underscore, more.
    for (std::size_t bar = word.find('_'); bar != std::string::npos;
         bar = word.find('_', bar + 1)) {
        // Each underscore is tried because some library words contain one: R_TRIG_1 is cut to R,
        // which is not listed, then to R_TRIG, which is. Everyday names are caught as well,
        // Left_door by LEFT, while keywords count only as whole words, so END_door stays free.
        if (listed(kLibraryWords, std::string_view(word).substr(0, bar))) return true;
    }
    return false;
}

std::string iec_program_name(std::string_view text) {
    std::string name;
    for (const char c : text) {
        // Underscores in the text take the else branch too, so "a_ -b" gives a_b; a separator
        // before the first letter or digit adds nothing.
        if (is_letter(c) || is_digit(c))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    // The loop never writes two underscores in a row, so removing one is enough.
    if (!name.empty() && name.back() == '_') name.pop_back();
    if (name.empty()) return "ladder";
    // One prefix settles both cases, since no table word or pattern begins with LADDER: "2nd
    // floor" becomes ladder_2nd_floor, "Timer" stays as it is, "ton" becomes ladder_ton.
    if (is_digit(name[0]) || is_reserved_iec_name(name)) return "ladder_" + name;
    return name;
}

std::string iec_program_name_of_file(std::string_view path) {
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // The directory is already gone, so a dot in a folder name cannot be mistaken for the
    // extension. Only the last dot cuts: line.v2.txt gives line_v2. A dot at the very start is no
    // extension, so .pump gives pump rather than an empty name.
    if (const std::size_t dot = path.rfind('.'); dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);
    return iec_program_name(path);
}

}  // namespace sim
