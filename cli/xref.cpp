// ladder-cli xref FILE: every operand name of the program with the places
// that use it, then warnings of double coils and of names that the operand
// rules refuse, and of networks whose instruction list reads otherwise than
// the picture shows them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "il/operand_text.h"
#include "model/text_escape.h"
#include "sim/list_picture_agreement.h"

namespace cli {

namespace {

// Words for base kinds 1..10; wires, inverters and links carry no operand.
constexpr const char* kKindWords[] = {
    nullptr,
    "contact",
    "parallel contact",
    "closed contact",
    "parallel closed contact",
    "falling-edge contact",
    "parallel falling-edge contact",
    "rising-edge contact",
    "parallel rising-edge contact",
    "coil",
    "box",
};

struct Place {
    int row;
    int column;
    int kind;  // base kind 1..10
};

std::string field_text(const char* field, std::size_t width) {
    return std::string(field, strnlen(field, width));
}

// The base kind of an element that carries an operand, or 0.
int operand_kind(int id) {
    const int kind = model::base_kind(id);
    return kind >= model::kContactNo && kind <= model::kInstructionBox ? kind : 0;
}

// A contact's or coil's operand is its name; a box's is its parameter (the
// name is the instruction word), and a box without one names nothing.
std::optional<std::string> operand_of(const model::Cell& cell, int kind) {
    if (kind != model::kInstructionBox) return field_text(cell.name, sizeof cell.name);
    std::string parameter = field_text(cell.parameter, sizeof cell.parameter);
    if (parameter.empty()) return std::nullopt;
    return parameter;
}

// Where a name sorts: operand letter, then number, then the bytes (so X001
// before X1). Anything that is not an operand letter followed by digits
// comes after all of them, in byte order.
constexpr char kLetters[] = "XYMSTC";
constexpr int kOtherNames = sizeof kLetters - 1;

struct SortKey {
    int group;  // index in kLetters, or kOtherNames
    int number;
    const std::string* name;

    bool operator<(const SortKey& other) const {
        if (group != other.group) return group < other.group;
        if (number != other.number) return number < other.number;
        return *name < *other.name;
    }
    // X1 and X001 both name input 1; other names only themselves.
    bool same_operand(const SortKey& other) const {
        if (group != other.group) return false;
        return group == kOtherNames ? *name == *other.name : number == other.number;
    }
};

SortKey sort_key(const std::string& name) {
    int number = 0;
    const char* letter = name.empty() ? nullptr : std::strchr(kLetters, name[0]);
    if (letter != nullptr && il::operand_number(name.c_str(), &number)) {
        return {static_cast<int>(letter - kLetters), number, &name};
    }
    return {kOtherNames, 0, &name};
}

// Why is_operand_name refused a name.
const char* refusal(const SortKey& key) {
    if (key.group != kOtherNames) return "out of range";
    if (key.name->empty()) return "empty name";
    if (std::strchr(kLetters, (*key.name)[0]) == nullptr) return "wrong letter";
    return "not a number after the letter";
}

// A name as printed: escaped as every command escapes texts, with the
// separators of these lines (blank : ; ,) and the quote as \xHH too, so every
// name is one word that splits cleanly; the empty name as "".
std::string printable(const std::string& name) {
    if (name.empty()) return "\"\"";
    return model::escape_text(name, " :;,\"");
}

using PlacesByName = std::map<std::string, std::vector<Place>>;

// Every place of every operand, each name's places in row and column order.
PlacesByName collect_places(const model::Row* head) {
    PlacesByName places;
    for (const model::Row* row = head; row != nullptr; row = row->next) {
        for (int column = 0; column < model::kGridColumns; ++column) {
            const model::Cell& cell = row->cells[column];
            const int kind = operand_kind(cell.id);
            if (kind == 0) continue;
            if (const auto operand = operand_of(cell, kind)) {
                places[*operand].push_back({row->row_number, column, kind});
            }
        }
    }
    return places;
}

void print_places(const std::string& name, const std::vector<Place>& places) {
    std::printf("%s:", printable(name).c_str());
    const char* separator = " ";
    for (const Place& place : places) {
        std::printf("%s%d,%d %s", separator, place.row, place.column, kKindWords[place.kind]);
        separator = "; ";
    }
    std::putchar('\n');
}

// The warnings of one operand, written as one or more names (keys in sort
// order): each refused name, then a double coil when more than one coil
// drives it. Returns the number of warnings.
int print_warnings(const std::vector<SortKey>& names, const PlacesByName& places) {
    int warnings = 0;
    std::vector<const Place*> coils;
    for (const SortKey& key : names) {
        if (!il::is_operand_name(key.name->c_str())) {
            std::printf("warning: %s: %s\n", printable(*key.name).c_str(), refusal(key));
            ++warnings;
        }
        for (const Place& place : places.at(*key.name)) {
            if (place.kind == model::kOutputCoil) coils.push_back(&place);
        }
    }
    if (coils.size() < 2) return warnings;
    std::sort(coils.begin(), coils.end(), [](const Place* a, const Place* b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    std::fputs("warning: ", stdout);
    const char* separator = "";
    for (const SortKey& key : names) {
        std::printf("%s%s", separator, printable(*key.name).c_str());
        separator = ", ";
    }
    std::fputs(": double coil:", stdout);
    separator = " ";
    for (const Place* coil : coils) {
        std::printf("%s%d,%d", separator, coil->row, coil->column);
        separator = "; ";
    }
    std::putchar('\n');
    return warnings + 1;
}

int run_xref(char* const* operands) {
    const model::RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    const PlacesByName places = collect_places(head.get());

    std::vector<SortKey> names;
    for (const auto& [name, name_places] : places) names.push_back(sort_key(name));
    std::sort(names.begin(), names.end());
    for (const SortKey& key : names) print_places(*key.name, places.at(*key.name));

    // Names of one operand sort next to each other.
    int warnings = 0;
    for (auto first = names.begin(); first != names.end();) {
        const auto last = std::find_if(
            first, names.end(), [&](const SortKey& key) { return !key.same_operand(*first); });
        warnings += print_warnings({first, last}, places);
        first = last;
    }
    for (const sim::ListPictureWarning& warning : sim::list_picture_warnings(head.get())) {
        std::printf("warning: %s\n", warning.line.c_str());
        ++warnings;
    }
    return warnings == 0 ? kExitDone : kExitNegative;
}

}  // namespace

const Command kXrefCommand = {"xref", "FILE", 1,
                              "list every operand name and its places, then warnings", run_xref};

}  // namespace cli
