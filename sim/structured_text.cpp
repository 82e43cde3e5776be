/*
 * Turns a compiled ladder program into the text of an IEC 61131-3 PROGRAM plus the configuration
 * that runs it. Each network is worked out symbolically: conditions travel from the left rail to
 * the outputs as Value expressions, and constants fold away before they are written. The body is
 * produced first, because doing so also collects the edge memories and the highest node count that
 * the declarations need; the finished text then puts the declarations ahead of it. Inside a
 * network the order is edge contacts, shared nodes, frozen powers and then outputs, so that an
 * output cannot alter a condition already worked out.
 */
#include "sim/structured_text.h"

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "il/instruction_list.h"
#include "model/text_escape.h"
#include "model/text_field.h"
#include "sim/operand.h"

namespace sim {

namespace {

std::string name_of(std::uint16_t bit) {
    return operand_name(operand_at(bit));
}

// The row is the program-wide number, so names stay unique across networks and two contacts on one
// operand keep separate memories: prefix "rise" at row 12, column 3 gives rise_r12_c3.
std::string cell_name(const char* prefix, std::uint32_t y, int x) {
    return std::string(prefix) + "_r" + std::to_string(y) + "_c" + std::to_string(x);
}

// A Boolean of the network being written: a constant or an expression.
struct Value {
    // When this is set the text is just TRUE or FALSE, and the folding functions decide by this
    // field, not by the text.
    std::optional<bool> constant;
    std::string text;
    bool compound = false;  // needs parentheses under NOT
    bool stable = false;    // no output of this scan can change it (no operand in it)
};

Value constant(bool on) {
    return {on, on ? "TRUE" : "FALSE", false, true};
}

// Puts a contact in series with the power that reaches it. Only `power` is checked for a constant,
// so `closed` must be a real term. TRUE from the left rail vanishes: X0 followed by a closed
// contact on M1 gives "X0 AND NOT M1", and FALSE swallows the contact. No parentheses are needed,
// since any_of hides each OR behind a node.
Value both(const Value& power, const Value& closed) {
    if (power.constant) return *power.constant ? closed : constant(false);
    return {std::nullopt, power.text + " AND " + closed.text, true, power.stable && closed.stable};
}

// NOT binds tighter than AND, so "X0 AND M1" must become "NOT (X0 AND M1)"; without the
// parentheses only X0 would be inverted. The result is compound itself, so a second inverter wraps
// it again.
Value inverse(const Value& value) {
    if (value.constant) return constant(!*value.constant);
    return {std::nullopt, "NOT " + (value.compound ? "(" + value.text + ")" : value.text), true,
            value.stable};
}

void append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) text += piece;
}

const int kFirstTimerBit = bit_index({Letter::T, 0});
const int kFirstCounterBit = bit_index({Letter::C, 0});

// Both range tests rely on the bit numbering: timer bits directly before counter bits, and
// counters last.
bool is_timer(std::uint16_t bit) {
    return bit >= kFirstTimerBit && bit < kFirstCounterBit;
}
bool is_counter(std::uint16_t bit) {
    return bit >= kFirstCounterBit;
}

class Exporter {
  public:
    // The ladder rows go into a vector so that one row number finds a row both here and in
    // program.rows. The two sets record which timers and counters have a coil, since only those
    // get time or count variables.
    Exporter(const model::Row* head, const Program& program, const StructuredTextOptions& options)
        : program_(program), options_(options), translation_(new Translation{}) {
        for (const model::Row* row = head; row != nullptr; row = row->next) rows_.push_back(row);
        for (const FlatRow& row : program.rows) {
            if (row.output.act == Act::timer) timed_.insert(row.output.bit);
            if (row.output.act == Act::counter) counted_.insert(row.output.bit);
        }
    }

    // Call it once per Exporter: the networks append to body_ and memories_, so a second call
    // would write them twice.
    std::string text() {
        for (const Network& network : program_.networks) write_network(network);
        const std::string scan_ms = std::to_string(options_.scan_ms);
        const std::size_t rows = program_.rows.size();
        std::string text = "(* " + std::to_string(rows) + (rows == 1 ? " row" : " rows") +
                           " of ladder, one scan every " + scan_ms + " ms.\n" +
                           "   Xn is %IX(n div 8).(n mod 8), Yn is %QX(n div 8).(n mod 8). *)\n";
        text += "PROGRAM " + options_.program_name + "\n";
        text += declarations();
        // The clock moves before the body, because the RETURN of an END output would otherwise
        // skip it. Both variables start at 0, so with 10 ms scans the first scan reads 0, the
        // second 10 and the fourth 30.
        if (!timed_.empty()) {
            text += "    (* Scan k starts at k x " + scan_ms + " ms: the time timers count. *)\n";
            text += "    scan_start_ms := next_scan_ms;\n";
            text += "    next_scan_ms := next_scan_ms + " + scan_ms + ";\n";
        }
        if (body_.empty())
            body_ = "    (* No row has an output: a scan changes nothing. *)\n    RETURN;\n";
        text += body_;
        text += "END_PROGRAM\n\n";
        text += "CONFIGURATION Config0\n";
        text += "  RESOURCE Res0 ON PLC\n";
        text += "    TASK task0(INTERVAL := T#" + scan_ms + "ms, PRIORITY := 0);\n";
        text += "    PROGRAM instance0 WITH task0 : " + options_.program_name + ";\n";
        text += "  END_RESOURCE\n";
        text += "END_CONFIGURATION\n";
        return text;
    }

  private:
    // One statement of the body, from its pieces.
    void line(std::initializer_list<std::string_view> pieces) {
        body_ += "    ";
        append(body_, pieces);
        body_ += '\n';
    }

    std::string declarations() const {
        std::string located, plain;
        for (const std::uint16_t bit : program_.used) {
            const Operand operand = operand_at(bit);
            const std::string name = operand_name(operand);
            // Number 10 becomes 1.2: 10 / 8 = 1 and 10 % 8 = 2.
            const std::string place =
                std::to_string(operand.number / 8) + "." + std::to_string(operand.number % 8);
            if (operand.letter == Letter::X) {
                append(located, {"    ", name, " AT %IX", place, " : BOOL;\n"});
            } else if (operand.letter == Letter::Y) {
                append(located, {"    ", name, " AT %QX", place, " : BOOL;\n"});
            } else {
                append(plain, {"    ", name, " : BOOL;\n"});
            }
            // The elapsed time, the scan time at which power arrived, and whether the timer is
            // running. reset() tests the same set before it names them.
            if (timed_.contains(bit))
                append(plain, {"    ", name, "_ms : LINT;\n    ", name, "_start : LINT;\n    ",
                               name, "_on : BOOL;\n"});
            if (counted_.contains(bit)) append(plain, {"    ", name, "_count : INT;\n"});
        }
        plain += memories_;
        // Node names are reused from network to network, so only the largest count is declared:
        // networks with 2, 5 and 1 nodes share node1 to node5.
        for (int node = 1; node <= most_nodes_; ++node)
            append(plain, {"    node", std::to_string(node), " : BOOL;\n"});
        if (!timed_.empty()) plain += "    scan_start_ms : LINT;\n    next_scan_ms : LINT;\n";
        // The compiler takes no program without a variable, and located
        // variables only in a block of their own.
        if (located.empty() && plain.empty()) plain = "    idle : BOOL;\n";
        // An empty list gives no block at all, not an empty VAR ... END_VAR.
        const auto block = [](const std::string& lines) {
            return lines.empty() ? lines : "  VAR\n" + lines + "  END_VAR\n";
        };
        return block(located) + block(plain);
    }

    // A node of the network, or a row's power, kept in a BOOL of its own.
    Value node(const Value& value) {
        // A constant or a single stable name can be repeated as it is. Anything else is assigned
        // at this point of the body, so the moment of the call decides which operand values the
        // node captures.
        if (value.constant || (value.stable && !value.compound)) return value;
        const std::string name = "node" + std::to_string(++nodes_);
        most_nodes_ = std::max(most_nodes_, nodes_);
        line({name, " := ", value.text, ";"});
        // Stable, because a node is written once in its network and outputs write only operands
        // and their own memories.
        return {std::nullopt, name, false, true};
    }

    // Joins the rows `from` to `to`, both included. One TRUE row makes the join TRUE, FALSE rows
    // drop out, and a single remaining row is passed on without a node. FALSE, X0 and "X1 AND M2"
    // become "node1 := X0 OR X1 AND M2;", which needs no parentheses because AND binds tighter
    // than OR.
    Value any_of(const std::vector<Value>& values, std::uint32_t from, std::uint32_t to) {
        std::vector<const Value*> open;
        for (std::uint32_t r = from; r <= to; ++r) {
            if (!values[r].constant)
                open.push_back(&values[r]);
            else if (*values[r].constant)
                return constant(true);
        }
        if (open.empty()) return constant(false);
        if (open.size() == 1) return *open.front();
        std::string text = open.front()->text;
        for (std::size_t k = 1; k < open.size(); ++k) text += " OR " + open[k]->text;
        // Marked unstable so that node() is sure to store it: a bare OR handed on to both() would
        // be torn apart by the AND appended to it.
        return node({std::nullopt, text, true, false});
    }

    void write_network(const Network& network) {
        // An empty network also leaves here, before comment() computes its last row as first +
        // count - 1.
        bool acts = false;
        for (std::uint32_t r = 0; r < network.count; ++r)
            acts = acts || program_.rows[network.first + r].output.act != Act::nothing;
        if (!acts) return;  // nothing it computes is ever seen
        nodes_ = 0;
        comment(network);
        // Must come before find_power, whose nodes read the rise and fall results written here.
        edges(network);
        std::vector<Value> power = find_power(network);
        // A power read after an output has acted must not change with it:
        // the power of a row below an output, and PLF's, which reads it twice.
        bool changed_above = false;
        // With coil M0 on row 0 and a contact on M0 feeding coil Y1 on row 1, row 1 gets "node1 :=
        // M0;" ahead of the assignment to M0, so Y1 follows the value M0 had before row 0 acted.
        for (std::uint32_t r = 0; r < network.count; ++r) {
            const Act act = program_.rows[network.first + r].output.act;
            if (act != Act::nothing && (changed_above || act == Act::pulse_fall))
                power[r] = node(power[r]);
            // END writes no operand, so it forces no nodes on the rows below it.
            changed_above = changed_above || (act != Act::nothing && act != Act::end);
        }
        // A loop of its own, so that the nodes above are all written before the first output
        // statement.
        for (std::uint32_t r = 0; r < network.count; ++r) act(network.first + r, power[r]);
    }

    void comment(const Network& network) {
        const std::uint32_t last = network.first + network.count - 1;
        body_ += "\n    (* Row" +
                 (network.count == 1
                      ? " " + std::to_string(network.first)
                      : "s " + std::to_string(network.first) + "-" + std::to_string(last)) +
                 ":";
        // The grid holds kGridRows rows. A taller network gets only this note in its comment; its
        // statements are still written.
        if (network.count > static_cast<std::uint32_t>(model::kGridRows)) {
            body_ += " more rows than the instruction list translates. *)\n";
            return;
        }
        model::Grid grid;
        model::clear_grid(grid);
        for (std::uint32_t r = 0; r < network.count; ++r) {
            // The grid is indexed by column first, the ladder rows by row.
            for (int x = 0; x < model::kGridColumns; ++x)
                grid[x][r] = rows_[network.first + r]->cells[x];
        }
        // The table is reused from network to network, so the old lines and their count must go
        // first.
        il::clear_instructions(translation_->lines);
        translation_->next = 0;
        il::translate_grid(grid, {translation_->lines, translation_->next});
        for (int k = 0; k < translation_->next; ++k) {
            std::string_view text = model::field_text(translation_->lines[k]);
            while (text.ends_with(' ')) text.remove_suffix(1);
            // '*' escaped: no text of a cell can end the comment.
            if (text != "NOP") body_ += "\n         " + model::escape_text(text, "*");
        }
        body_ += " *)\n";
    }

    // Every edge contact of the network is evaluated when the network is
    // reached, powered or not.
    void edges(const Network& network) {
        for (std::uint32_t y = network.first; y < network.first + network.count; ++y) {
            for (int x = 0; x < kPassColumns; ++x) {
                const FlatCell& cell = program_.rows[y].cells[x];
                const std::string operand = name_of(cell.bit);
                if (cell.pass == Pass::rising_contact) {
                    const std::string rise = cell_name("rise", y, x);
                    append(memories_, {"    ", rise, " : R_TRIG;\n"});
                    line({rise, "(CLK := ", operand, ");"});
                } else if (cell.pass == Pass::falling_contact) {
                    const std::string fall = cell_name("fall", y, x), was = cell_name("was", y, x);
                    append(memories_, {"    ", fall, " : BOOL;\n    ", was, " : BOOL;\n"});
                    // The test must precede the update of the memory; the other way round it could
                    // not be TRUE. An operand that is TRUE in one scan and FALSE in the next
                    // leaves the memory TRUE and then gives a fall. The memory starts at FALSE, so
                    // the first scan shows no falling edge.
                    line({fall, " := NOT ", operand, " AND ", was, ";"});
                    line({was, " := ", operand, ";"});
                }
            }
        }
    }

    // Gives the power right of a cell from the power left of it. Operand contacts are unstable
    // because an output may write the operand; rise and fall results are stable because only
    // edges() writes them, at the start of the network.
    Value pass(const FlatCell& cell, const Value& in, std::uint32_t y, int x) const {
        switch (cell.pass) {
            case Pass::nothing:
                return constant(false);
            case Pass::open_contact:
                return both(in, {std::nullopt, name_of(cell.bit), false, false});
            case Pass::closed_contact:
                return both(in, {std::nullopt, "NOT " + name_of(cell.bit), true, false});
            case Pass::rising_contact:
                return both(in, {std::nullopt, cell_name("rise", y, x) + ".Q", false, true});
            case Pass::falling_contact:
                return both(in, {std::nullopt, cell_name("fall", y, x), false, true});
            case Pass::wire:
                return in;
            case Pass::inverter:
                return inverse(in);
        }
        return constant(false);
    }

    // The power at the left edge of every row's output, column by column as
    // the simulator finds it.
    std::vector<Value> find_power(const Network& network) {
        // Each row starts with power from the left rail. `power` holds the values left of the
        // current column, `incoming` those right of its cells before vertical joins are applied.
        std::vector<Value> power(network.count, constant(true));
        std::vector<Value> incoming(network.count);
        for (int x = 0; x < kPassColumns; ++x) {
            for (std::uint32_t r = 0; r < network.count; ++r) {
                const std::uint32_t y = network.first + r;
                incoming[r] = pass(program_.rows[y].cells[x], power[r], y, x);
            }
            // Bit x + 1 of joined_below marks a join to the next row at the right edge of column
            // x.
            const unsigned boundary = 1u << (x + 1);
            for (std::uint32_t top = 0; top < network.count;) {
                std::uint32_t bottom = top;
                // Extends the group while a row is joined to its successor: of three rows with the
                // bit set on the first only, the groups are 0-1 and 2. The count test keeps the
                // group inside the network.
                while (bottom + 1 < network.count &&
                       (program_.rows[network.first + bottom].joined_below & boundary) != 0)
                    ++bottom;
                const Value joined = top == bottom ? incoming[top] : any_of(incoming, top, bottom);
                // The whole group shares one Value, so its OR is written once.
                for (std::uint32_t r = top; r <= bottom; ++r) power[r] = joined;
                top = bottom + 1;
            }
        }
        return power;
    }

    void act(std::uint32_t y, const Value& power) {
        const FlatRow& row = program_.rows[y];
        const std::string operand = name_of(row.output.bit);
        const std::string preset = std::to_string(row.output.preset);
        switch (row.output.act) {
            case Act::nothing:
                return;
            case Act::coil:
                line({operand, " := ", power.text, ";"});
                return;
            case Act::timer:
                // The first powered scan stores its start time, so the elapsed time begins at 0.
                // Losing power clears it, so separate powered stretches do not add up.
                line({"IF ", power.text, " THEN"});
                line({"    IF NOT ", operand, "_on THEN"});
                line({"        ", operand, "_on := TRUE;"});
                line({"        ", operand, "_start := scan_start_ms;"});
                line({"    END_IF;"});
                line({"    ", operand, "_ms := scan_start_ms - ", operand, "_start;"});
                // A preset of 5 gives ">= 500": the bit turns TRUE in the first powered scan that
                // starts at least 500 ms after the stored one. The product is taken in 64 bits so
                // that a large preset cannot overflow.
                line({"    ", operand, " := ", operand,
                      "_ms >= ", std::to_string(std::int64_t{row.output.preset} * 100), ";"});
                line({"ELSE"});
                reset(row.output.bit, "    ");
                line({"END_IF;"});
                return;
            case Act::counter: {
                const std::string rise = cell_name("rise", y, model::kOutputColumn);
                append(memories_, {"    ", rise, " : R_TRIG;\n"});
                line({rise, "(CLK := ", power.text, ");"});
                // With a preset of 3, the third rise makes the count 3 and the bit TRUE, and a
                // fourth changes nothing. The bit is assigned outside the IF, so it follows the
                // count even in scans without a rise.
                line({"IF ", rise, ".Q AND ", operand, "_count < ", preset, " THEN"});
                line({"    ", operand, "_count := ", operand, "_count + 1;"});
                line({"END_IF;"});
                line({operand, " := ", operand, "_count >= ", preset, ";"});
                return;
            }
            case Act::set:
                // There is no ELSE: without power the operand keeps its value, unlike a coil.
                line({"IF ", power.text, " THEN"});
                line({"    ", operand, " := TRUE;"});
                line({"END_IF;"});
                return;
            case Act::reset:
                line({"IF ", power.text, " THEN"});
                reset(row.output.bit, "    ");
                line({"END_IF;"});
                return;
            case Act::pulse_rise: {
                const std::string rise = cell_name("rise", y, model::kOutputColumn);
                append(memories_, {"    ", rise, " : R_TRIG;\n"});
                line({rise, "(CLK := ", power.text, ");"});
                line({operand, " := ", rise, ".Q;"});
                return;
            }
            case Act::pulse_fall: {
                const std::string was = cell_name("was", y, model::kOutputColumn);
                append(memories_, {"    ", was, " : BOOL;\n"});
                // The memory must be read before the next statement overwrites it. write_network
                // has already reduced the power to a constant or a name that this assignment
                // cannot change.
                line({operand, " := ", inverse(power).text, " AND ", was, ";"});
                line({was, " := ", power.text, ";"});
                return;
            }
            case Act::end:
                // RETURN ends the scan: the rows below and the later networks do not act, and the
                // edge memories of those networks keep their old values.
                line({"IF ", power.text, " THEN"});
                line({"    RETURN;"});
                line({"END_IF;"});
                return;
        }
    }

    // RET: the bit FALSE, a timer's time or a counter's count with it.
    void reset(std::uint16_t bit, const std::string& indent) {
        const std::string operand = name_of(bit);
        line({indent, operand, " := FALSE;"});
        // A timer or counter may be reset without having a coil, and then these variables do not
        // exist. The start time needs no clearing, as the timer stores it afresh whenever its
        // running flag is FALSE.
        if (is_timer(bit) && timed_.contains(bit)) {
            line({indent, operand, "_ms := 0;"});
            line({indent, operand, "_on := FALSE;"});
        }
        if (is_counter(bit) && counted_.contains(bit)) line({indent, operand, "_count := 0;"});
    }

    const Program& program_;
    const StructuredTextOptions& options_;
    // The instruction list's table, large: kept out of the stack frame.
    struct Translation {
        il::InstructionTable lines;
        std::int16_t next;
    };
    std::unique_ptr<Translation> translation_;
    std::vector<const model::Row*> rows_;
    std::set<std::uint16_t> timed_;    // timers with a coil
    std::set<std::uint16_t> counted_;  // counters with a coil
    std::string body_;
    std::string memories_;  // declarations of the edge memories, as the body names them
    int nodes_ = 0;         // nodes of the network being written
    int most_nodes_ = 0;
};

}  // namespace

// The Exporter keeps references to `program` and `options`, so it lives only for this call.
std::string export_structured_text(const model::Row* head, const Program& program,
                                   const StructuredTextOptions& options) {
    return Exporter(head, program, options).text();
}

}  // namespace sim
