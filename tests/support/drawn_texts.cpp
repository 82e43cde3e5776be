/*
 * Judges a drawn string by its font and gives back an empty string or a complaint. The two
 * language fonts need the matching language and an exact catalogue entry. The small font's text
 * goes through a chain of recognisers, where one match is enough: catalogue texts turned into
 * regular expressions, data words, error reasons, and simulator messages. Reasons and refusals are
 * recognised by producing the candidates again and comparing. Apart from this, a counter records
 * whether a reference picture is being drawn.
 */
#include "tests/support/drawn_texts.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <vector>

#include "model/program.h"
#include "model/text_escape.h"
#include "shell/texts.h"
#include "sim/program.h"

namespace scenario {

namespace {

using shell::Language;
using shell::text::Text;

// A count rather than a flag, so that when one ReferenceDrawing ends inside another, the outer one
// still holds.
int reference_depth = 0;

// `form` picks the member to compare, so one search serves both languages; a text must equal an
// entry whole, not be part of one.
bool catalogued(std::string_view text, const char* Text::*form) {
    return std::ranges::any_of(shell::text::kAll,
                               [&](const Text* entry) { return text == entry->*form; });
}

std::string quoted(std::string_view text) {
    return "\"" + model::escape_file_name(std::string(text)) + "\"";
}

bool is_template(const char* text) {
    return std::strchr(text, '%') != nullptr;
}

std::string escaped_for_regex(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::strchr(R"(\^$.|?*+()[]{}-/)", c) != nullptr) out += '\\';
        out += c;
    }
    return out;
}

// What a %s may stand for: a plain text of the 8x8 font, or the version.
std::string any_plain_text() {
    // Starting with the version means every later entry can bring its own "|", and no empty
    // alternative arises that would let a %s stand for nothing.
    std::string alternatives = escaped_for_regex(LADDER_VERSION);
    // Templates are left out, so a %s is never filled with a text that has slots of its own.
    for (const char* text : shell::text::kSmallAll)
        if (!is_template(text)) alternatives += "|" + escaped_for_regex(text);
    return "(?:" + alternatives + ")";
}

// A text of the 8x8 font as a pattern: its slots filled as the comment of
// outside_catalogue says.
std::regex pattern_of(std::string_view text) {
    static const std::regex kSlot("%(-?[0-9]*)(lld|d|s)");
    const std::string plain = any_plain_text();
    std::string pattern;
    std::string_view rest = text;
    std::match_results<std::string_view::const_iterator> slot;
    // Copies the literal part before each slot, escaped, then the slot's pattern, and goes on
    // behind it. "row %d of %-5s" becomes "row -?[0-9]+ of (?:...) *", the last " *" taking the
    // padding that a width adds after a short text.
    while (std::regex_search(rest.begin(), rest.end(), slot, kSlot)) {
        pattern += escaped_for_regex(rest.substr(0, static_cast<std::size_t>(slot.position(0))));
        if (slot[2] == "s")
            pattern += plain + (slot[1].length() > 0 ? " *" : "");
        else
            pattern += "-?[0-9]+";
        rest.remove_prefix(static_cast<std::size_t>(slot.position(0) + slot.length(0)));
    }
    return std::regex(pattern + escaped_for_regex(rest));
}

bool small_catalogue_text(const std::string& text) {
    // Built once, at the first call, because each %s slot repeats the whole list of plain texts.
    static const std::vector<std::regex> kPatterns = [] {
        std::vector<std::regex> patterns;
        for (const char* entry : shell::text::kSmallAll) patterns.push_back(pattern_of(entry));
        return patterns;
    }();
    return std::ranges::any_of(kPatterns,
                               [&](const std::regex& p) { return std::regex_match(text, p); });
}

bool data_words(const std::string& text) {
    // A word must be followed by a space or the end, so ten capitals in a row cannot pass as a
    // word of nine and one of one. "LD X0" and "0.3s 1/2" match; blanks alone do not.
    static const std::regex kData(
        " *(?:(?:[0-9A-Z]{1,9}|[0-9]+\\.[0-9]+s|[0-9]+/[0-9]+)(?: +|$))+");
    return std::regex_match(text, kData);
}

// The reasons the status bar shows after a failed Open or Save.
bool system_reason(std::string_view text) {
    if (!text.starts_with(": ")) return false;
    text.remove_prefix(2);
    for (int error = 1; error < 134; ++error)
        if (text == std::strerror(error)) return true;
    // This loop includes its last enumerator while the next stops short of system_refused; a
    // reason added beyond either bound is not tried.
    for (int error = 1; error <= static_cast<int>(model::ReadError::unsafe_link); ++error)
        if (text == model::describe(static_cast<model::ReadError>(error))) return true;
    for (int error = 1; error < static_cast<int>(model::SaveError::system_refused); ++error)
        if (text == model::describe(model::SaveFailure{static_cast<model::SaveError>(error), 0}))
            return true;
    return false;
}

// A refusal of the simulator (or the checker, through it) as run mode's
// status bar shows it: its last line, cut to the bar's 76 characters. Known
// by making it again from the place and the quoted text the line names.
bool refusal_line(const std::string& text) {
    // The quoted part counts only at the very end of the line; without it place[3] is empty, and
    // so is refusal.text.
    static const std::regex kPlace("row ([0-9]+) column ([0-9]+): .*?(?:'([^']*)')?");
    std::smatch place;
    if (!std::regex_match(text, place, kPlace)) return false;
    sim::Refusal refusal{};
    refusal.row = std::stoi(place[1]);
    refusal.column = std::stoi(place[2]);
    refusal.text = place[3];
    for (int reason = 0; reason <= static_cast<int>(sim::Refusal::Reason::box_without_operand);
         ++reason) {
        refusal.reason = static_cast<sim::Refusal::Reason>(reason);
        // The line does not say which reason or rule made it, so each pairing is described and
        // compared.
        for (refusal.rule = 0; refusal.rule <= 14; ++refusal.rule) {
            std::string line = sim::describe(refusal);
            // With no newline rfind gives npos, and npos + 1 is 0, so a one-line description stays
            // whole.
            line.erase(0, line.rfind('\n') + 1);
            if (text == line.substr(0, 76)) return true;
        }
    }
    return false;
}

// The simulator's summary of a network whose instruction list differs from
// its picture, with its advice.
bool list_picture_summary(const std::string& text) {
    static const std::regex kSummary("row [0-9]+: the list differs; [ -~]+");
    return std::regex_match(text, kSummary);
}

std::string small_text_problem(std::string_view text) {
    // Comes before the ASCII check, so a single glyph passes whatever its byte.
    if (text.size() <= 1) return "";
    if (!std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; }))
        return "bytes outside ASCII in the 8x8 font " + quoted(text);
    const std::string s(text);
    if (small_catalogue_text(s) || data_words(s) || system_reason(s) || refusal_line(s) ||
        list_picture_summary(s))
        return "";
    return "8x8 text outside the catalogue " + quoted(text);
}

}  // namespace

std::string outside_catalogue(std::string_view text, console::TextFont font, Language language) {
    switch (font) {
        case console::TextFont::chinese:
            if (language != Language::chinese) return "Chinese text in English " + quoted(text);
            if (catalogued(text, &Text::gb2312)) return "";
            return "Chinese text outside the catalogue " + quoted(text);
        case console::TextFont::latin:
            if (language != Language::english) return "English text in Chinese " + quoted(text);
            if (catalogued(text, &Text::english)) return "";
            return "English text outside the catalogue " + quoted(text);
        case console::TextFont::small:
            return small_text_problem(text);
    }
    return "";
}

ReferenceDrawing::ReferenceDrawing() {
    ++reference_depth;
}
ReferenceDrawing::~ReferenceDrawing() {
    --reference_depth;
}
bool drawing_reference() {
    return reference_depth > 0;
}

}  // namespace scenario
