/*
 * Turns a linked list of ladder rows into the flat Program that a scan can run, or into the first
 * Refusal met, and words that refusal for the user. compile lets the checker go first, then feeds
 * the rows top to bottom to one Compiler, which resolves operands and hands out edge memories.
 * Only when every row stands in the Program can join_rows mark the nodes shared between
 * neighbours, and group_networks needs those marks to cut the rows into networks and emit their
 * compact rungs. Any refusal on the way drops the half-built Program.
 */
#include "sim/program.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "il/checker.h"
#include "model/text_escape.h"
#include "sim/operand.h"

namespace sim {

namespace {

// A name may fill its field to the last byte with no terminator, so the length is bounded by the
// width instead of being searched for with strlen.
std::string field_text(const char* field, std::size_t width) {
    return std::string(field, strnlen(field, width));
}

// A parallel contact passes power just as its plain form does. That it also ties two rows together
// is recorded separately, by join_rows.
Pass pass_of(int kind) {
    switch (kind) {
        case model::kContactNo:
        case model::kContactNoParallel:
            return Pass::open_contact;
        case model::kContactNc:
        case model::kContactNcParallel:
            return Pass::closed_contact;
        case model::kContactRise:
        case model::kContactRiseParallel:
            return Pass::rising_contact;
        case model::kContactFall:
        case model::kContactFallParallel:
            return Pass::falling_contact;
        case model::kHorizontalWire:
            return Pass::wire;
        case model::kPowerInverter:
            return Pass::inverter;
        default:
            return Pass::nothing;
    }
}

// "K" followed by decimal digits of a value 1..32767; nothing else.
std::optional<int> preset_of(const std::string& parameter) {
    // At most K and five digits are let through, so the value stays at or below 99999 and cannot
    // overflow. Leading zeros count as digits: K00005 gives 5, while K0 and K32768 fail the range
    // test below.
    if (parameter.size() < 2 || parameter.size() > 6 || parameter[0] != 'K') return std::nullopt;
    int value = 0;
    for (std::size_t i = 1; i < parameter.size(); ++i) {
        if (parameter[i] < '0' || parameter[i] > '9') return std::nullopt;
        value = value * 10 + (parameter[i] - '0');
    }
    if (value < 1 || value > 32767) return std::nullopt;
    return value;
}

struct BoxWord {
    const char* word;
    Act act;
    // Letters the box's operand may have; END has none.
    std::initializer_list<Letter> letters;
};
// Words match exactly, case included. An operand whose letter is missing from a word's list is
// refused in Compiler::box.
const BoxWord kBoxWords[] = {
    {"END", Act::end, {}},
    {"PLS", Act::pulse_rise, {Letter::Y, Letter::M}},
    {"PLF", Act::pulse_fall, {Letter::Y, Letter::M}},
    {"SET", Act::set, {Letter::Y, Letter::M, Letter::S}},
    {"RET", Act::reset, {Letter::Y, Letter::M, Letter::S, Letter::T, Letter::C}},
};

// Works for one Program from its first row to its last: rows must come in order without gaps,
// because join_rows later finds a row by its position, and edge memories are numbered from the
// Program's running count.
class Compiler {
  public:
    explicit Compiler(Program& program) : program_(program) {}

    // Compiles one row; a refusal names the first cell refused.
    std::optional<Refusal> row(const model::Row& source, int y) {
        // The reference stays valid because only one row is added per call. The row is already in
        // place when a later cell is refused, so a Program with a refusal must not be used.
        FlatRow& row = program_.rows.emplace_back();
        for (int x = 0; x < kPassColumns; ++x) {
            const model::Cell& cell = source.cells[x];
            const int kind = model::base_kind(cell.id);
            FlatCell& flat = row.cells[x];
            flat.pass = pass_of(kind);
            // Only contacts have an operand; for other cells bit and edge keep their default 0,
            // which means nothing there.
            if (model::is_contact(kind)) {
                const std::string name = field_text(cell.name, sizeof cell.name);
                const std::optional<Operand> operand = parse_operand(name.c_str());
                if (!operand) return refuse(Refusal::Reason::bad_operand, y, x, name);
                flat.bit = use(*operand);
                if (flat.pass == Pass::rising_contact || flat.pass == Pass::falling_contact)
                    flat.edge = program_.edge_count++;
            }
        }
        return compile_output(source.cells[model::kOutputColumn], row, y);
    }

  private:
    std::optional<Refusal> compile_output(const model::Cell& cell, FlatRow& row, int y) {
        const int kind = model::base_kind(cell.id);
        const std::string name = field_text(cell.name, sizeof cell.name);
        const std::string parameter = field_text(cell.parameter, sizeof cell.parameter);
        // Other kinds in the output column leave the act at nothing, and whatever name or
        // parameter they carry is ignored.
        if (kind == model::kOutputCoil) return coil(name, parameter, row.output, y);
        if (kind == model::kInstructionBox) return box(name, parameter, row.output, y);
        return std::nullopt;
    }

    std::optional<Refusal> coil(const std::string& name, const std::string& parameter,
                                Output& output, int y) {
        const std::optional<Operand> operand = parse_operand(name.c_str());
        if (!operand) return refuse(Refusal::Reason::bad_operand, y, model::kOutputColumn, name);
        if (operand->letter == Letter::X)
            return refuse(Refusal::Reason::coil_on_input, y, model::kOutputColumn, name);
        output.bit = use(*operand);
        if (operand->letter == Letter::T || operand->letter == Letter::C) {
            const std::optional<int> preset = preset_of(parameter);
            if (!preset)
                return refuse(Refusal::Reason::missing_constant, y, model::kOutputColumn,
                              parameter);
            output.preset = *preset;
            output.act = operand->letter == Letter::T ? Act::timer : Act::counter;
            // A counter needs an edge memory of its own, a timer does not, so a timer's edge stays
            // 0 and must not be read as a memory number.
            if (output.act == Act::counter) output.edge = program_.edge_count++;
            return std::nullopt;
        }
        if (!parameter.empty())
            return refuse(Refusal::Reason::parameter_not_allowed, y, model::kOutputColumn,
                          parameter);
        output.act = Act::coil;
        return std::nullopt;
    }

    std::optional<Refusal> box(const std::string& word, const std::string& parameter,
                               Output& output, int y) {
        const BoxWord* box = nullptr;
        for (const BoxWord& known : kBoxWords) {
            // The loop runs on after a match, which is harmless as long as the words in the table
            // are distinct.
            if (word == known.word) box = &known;
        }
        if (box == nullptr)
            return refuse(Refusal::Reason::unknown_box, y, model::kOutputColumn, word);
        output.act = box->act;
        // END leaves before any operand is resolved, so its bit stays 0 and nothing is added to
        // the used places.
        if (box->act == Act::end) {
            if (!parameter.empty())
                return refuse(Refusal::Reason::end_with_operand, y, model::kOutputColumn,
                              parameter);
            return std::nullopt;
        }
        if (parameter.empty())
            return refuse(Refusal::Reason::box_without_operand, y, model::kOutputColumn, word);
        const std::optional<Operand> operand = parse_operand(parameter.c_str());
        if (!operand)
            return refuse(Refusal::Reason::bad_operand, y, model::kOutputColumn, parameter);
        if (std::find(box->letters.begin(), box->letters.end(), operand->letter) ==
            box->letters.end())
            return refuse(Refusal::Reason::box_operand_letter, y, model::kOutputColumn,
                          word + " " + parameter);
        output.bit = use(*operand);
        // SET and RET take no edge memory; of the boxes only the two pulses do.
        if (box->act == Act::pulse_rise || box->act == Act::pulse_fall)
            output.edge = program_.edge_count++;
        return std::nullopt;
    }

    // Records each mention, repeats included; compile sorts the list and removes the duplicates at
    // the end.
    std::uint16_t use(Operand operand) {
        const auto bit = static_cast<std::uint16_t>(bit_index(operand));
        program_.used.push_back(bit);
        return bit;
    }

    static Refusal refuse(Refusal::Reason reason, int y, int x, std::string text) {
        return Refusal{reason, y, x, 0, std::move(text)};
    }

    Program& program_;
};

// A link of (x, y) joins the left edges of column x in rows y and y + 1; a
// parallel contact of (x, y) joins its left and right edges with those of
// row y - 1.
void join_rows(const model::Row* head, Program& program) {
    int y = 0;
    for (const model::Row* source = head; source != nullptr; source = source->next, ++y) {
        for (int x = 0; x < model::kGridColumns; ++x) {
            const int id = source->cells[x].id;
            // A link in the last row has no row below to join and is passed over.
            if (model::has_link(id) && source->next != nullptr)
                program.rows[y].joined_below |= 1u << x;
            // The bits go to the row above, since joined_below always describes a row and its
            // successor. A parallel contact at column 2 of row 3 sets bits 2 and 3 of row 2, that
            // is 4 | 8 = 12.
            if (model::is_parallel_contact(model::base_kind(id)) && y > 0)
                program.rows[y - 1].joined_below |= (1u << x) | (1u << (x + 1));
        }
    }
}

// These acts need a preset or edge memory slot that the small Rung has no room for, or are listed
// with those that do. A reader taking Program::outputs in turn must use the same test, or it falls
// out of step.
bool keeps_more_than_a_bit(Act act) {
    return act != Act::nothing && act != Act::coil && act != Act::end;
}

// A network of one row in the compact form: its conditions in evaluation
// order (wires pass power unchanged and are left out, a run of empty cells
// stops it once; without an output only the edge contacts matter, for their
// memories), then its output.
void add_rung(const FlatRow& row, Program& program) {
    // There are at most nine conditions, so a general shape ends at 16 + 9 = 25 and cannot be
    // mistaken for a plain shape or kJoined. A coil behind wires alone gets shape 0.
    std::uint8_t conditions = 0;
    bool plain = row.output.act == Act::coil;
    // Starting from wire lets an empty cell in column 0 be stored as a stop.
    Pass last = Pass::wire;
    for (const FlatCell& cell : row.cells) {
        const bool edge = cell.pass == Pass::rising_contact || cell.pass == Pass::falling_contact;
        // Skipped cells leave last untouched, so empty, wire, empty still gives one stop. With a
        // coil, the cells open, wire, empty, empty, closed become three conditions, and the stop
        // among them makes the shape 16 + 3 = 19.
        if (cell.pass == Pass::wire || (row.output.act == Act::nothing && !edge) ||
            (cell.pass == Pass::nothing && last == Pass::nothing))
            continue;
        const bool closed = cell.pass == Pass::closed_contact;
        program.conditions.push_back({.pass = closed ? Pass::open_contact : cell.pass,
                                      .inverted = static_cast<std::uint8_t>(closed ? 1 : 0),
                                      .bit = cell.bit});
        // Pushed in the same order as the conditions, because a Condition holds no edge number and
        // the list is read in turn.
        if (edge) program.condition_edges.push_back(cell.edge);
        plain = plain && (cell.pass == Pass::open_contact || closed);
        last = cell.pass;
        ++conditions;
    }
    if (keeps_more_than_a_bit(row.output.act)) program.outputs.push_back(row.output);
    program.rungs.push_back(
        {.shape = static_cast<std::uint8_t>(plain ? conditions : Rung::kGeneral + conditions),
         .act = row.output.act,
         .bit = row.output.bit});
}

// Needs joined_below complete for all rows. If only row 1 of four is joined below, the networks
// are {0, 1}, {1, 2} and {3, 1}, each with one rung at the same index.
void group_networks(Program& program) {
    const auto rows = static_cast<std::uint32_t>(program.rows.size());
    for (std::uint32_t first = 0; first < rows;) {
        std::uint32_t last = first;
        while (last + 1 < rows && program.rows[last].joined_below != 0) ++last;
        program.networks.push_back({first, last - first + 1});
        // A joined network adds nothing to conditions or outputs; its cells and outputs stay in
        // rows, reached through the Network.
        if (last == first)
            add_rung(program.rows[first], program);
        else
            program.rungs.push_back({.shape = Rung::kJoined});
        first = last + 1;
    }
}

// Texts that end in "not" are completed by the quoted input that describe appends.
const char* reason_text(Refusal::Reason reason) {
    switch (reason) {
        case Refusal::Reason::checker:
            return "the ladder check fails";
        case Refusal::Reason::bad_operand:
            return "not an operand";
        case Refusal::Reason::coil_on_input:
            return "a coil cannot drive an input";
        case Refusal::Reason::missing_constant:
            return "a timer or counter coil needs K1..K32767, not";
        case Refusal::Reason::parameter_not_allowed:
            return "this coil takes no parameter";
        case Refusal::Reason::unknown_box:
            return "a box is END, PLS, PLF, SET or RET, not";
        case Refusal::Reason::box_operand_letter:
            return "PLS and PLF take Y or M, SET Y, M or S, RET Y, M, S, T or C";
        case Refusal::Reason::end_with_operand:
            return "END takes no operand";
        case Refusal::Reason::box_without_operand:
            return "this box needs an operand";
    }
    return "";
}

}  // namespace

std::string describe(const Refusal& refusal) {
    if (refusal.reason == Refusal::Reason::checker)
        return std::string(reason_text(refusal.reason)) +
               ": ERROR NUM: " + std::to_string(refusal.rule) + "\n" +
               il::where_and_why({refusal.rule, refusal.row, refusal.column});
    // Rows and columns are shown as stored, counted from 0.
    return "row " + std::to_string(refusal.row) + " column " + std::to_string(refusal.column) +
           ": " + reason_text(refusal.reason) + " '" + model::shown_input(refusal.text) + "'";
}

std::variant<Program, Refusal> compile(const model::Row* head) {
    if (const il::BrokenRule broken = il::find_broken_rule(head); broken.rule != 0)
        return Refusal{Refusal::Reason::checker, broken.row, broken.column, broken.rule, {}};
    Program program;
    Compiler compiler(program);
    int y = 0;
    for (const model::Row* row = head; row != nullptr; row = row->next, ++y) {
        // Rows go top to bottom and columns left to right with the output last, so the first
        // refusal returned is also the first in reading order.
        if (std::optional<Refusal> refusal = compiler.row(*row, y)) return *std::move(refusal);
    }
    join_rows(head, program);
    group_networks(program);
    // std::unique drops only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3,
    // 7.
    std::sort(program.used.begin(), program.used.end());
    program.used.erase(std::unique(program.used.begin(), program.used.end()), program.used.end());
    return program;
}

}  // namespace sim
