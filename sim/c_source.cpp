/*
 * Turns a flattened ladder program into a C99 header and source that run it scan by scan. Writer
 * goes through the networks in order and writes the statements of each: a single row becomes a
 * chain of updates to one variable, joined rows become arrays of power solved column by column.
 * While it writes, it notes which C helpers the statements call, so the helper text can be asked
 * for only afterwards. All state of the running C program, edge memories and timers included, sits
 * in struct ladder_state, which the generated code reaches through `st`.
 */
#include "sim/c_source.h"

#include <set>
#include <sstream>

#include "sim/operand.h"

namespace sim {

namespace {

// Indexed by the value of Letter, so the order must be that of the enum; both the statements and
// the struct's fields take their names from here.
const char* const kArrays[] = {"x", "y", "m", "s", "t", "c"};
constexpr std::uint32_t kChunkRows = 256;

// The operand's place in the C state, e.g. "st->y[3]".
std::string place(int bit) {
    const Operand operand = operand_at(bit);
    return std::string("st->") + kArrays[static_cast<int>(operand.letter)] + "[" +
           std::to_string(operand.number) + "]";
}

// Passed as an address because the helpers read the memory and then overwrite it.
std::string edge_place(std::uint32_t edge) {
    return "&st->edge[" + std::to_string(edge) + "]";
}

class Writer {
  public:
    // Keeps a reference, so the program must outlive the writer.
    explicit Writer(const Program& program) : program_(program) {}

    // The rows in functions of about kChunkRows rows each (a compiler takes
    // far longer than linear time over one huge function), each false when
    // an END ended the scan, then ladder_scan calling them in turn.
    std::string scan_functions() {
        // rows_in_chunk at 0 means that no C function is open, so the next network starts one. A
        // program without networks gets no row functions, and its ladder_scan only advances the
        // clock.
        std::uint32_t chunks = 0, rows_in_chunk = 0;
        for (const Network& network : program_.networks) {
            if (rows_in_chunk == 0)
                body_ << "static int ladder_rows_" << chunks++ << "(struct ladder_state *st)\n{\n";
            if (network.count == 1)
                straight(network);
            else
                joined(network);
            rows_in_chunk += network.count;
            // Checked after a whole network, so a network is never split and a function may pass
            // the limit: 255 rows followed by a network of 10 make one function of 265. The last
            // network closes its function whatever the count.
            if (rows_in_chunk >= kChunkRows || &network == &program_.networks.back()) {
                body_ << "    return 1;\n}\n\n";
                rows_in_chunk = 0;
            }
        }
        std::ostringstream scan;
        // The clock moves once, before any row runs, so all timers of a scan measure against the
        // same time.
        scan << "void ladder_scan(struct ladder_state *st, unsigned elapsed_ms)\n{\n"
             << "    st->now_ms += elapsed_ms;\n";
        // A 0 from one function leaves ladder_scan at once, so an END also skips the rows in the
        // functions after it.
        for (std::uint32_t k = 0; k < chunks; ++k)
            scan << "    if (!ladder_rows_" << k << "(st)) return;\n";
        scan << "}\n";
        return body_.str() + scan.str();
    }

    // The helpers the body calls, each only when it does.
    std::string helpers() const {
        std::string text;
        // The memory is rewritten at each call, so an edge lasts one call: from a cleared memory,
        // the values 0, 1, 1 give 0, 1, 0.
        if (used_.contains("rise"))
            text +=
                "static int ladder_rise(unsigned char *before, int now)\n"
                "{\n    int edge = now && !*before;\n    *before = (unsigned char)now;\n"
                "    return edge;\n}\n\n";
        if (used_.contains("fall"))
            text +=
                "static int ladder_fall(unsigned char *before, int now)\n"
                "{\n    int edge = !now && *before;\n    *before = (unsigned char)now;\n"
                "    return edge;\n}\n\n";
        // ladder_timer calls this one, so it is needed for a timer coil even without a reset, and
        // must stand before it in the text.
        if (used_.contains("timer") || used_.contains("reset_timer"))
            text +=
                "static void ladder_reset_timer(struct ladder_state *st, int t)\n"
                "{\n    st->t[t] = 0;\n    st->timer_ms[t] = 0;\n    st->timer_running[t] = "
                "0;\n"
                "}\n\n";
        // Time is taken from the scan where power arrived, not summed up. With a preset of 500 ms
        // and power from now_ms 100 on, the bit turns on in the first scan at 600 or later; one
        // scan without power starts it over.
        if (used_.contains("timer"))
            text +=
                "static void ladder_timer(struct ladder_state *st, int t, int power, long long "
                "preset_ms)\n"
                "{\n    if (!power) {\n        ladder_reset_timer(st, t);\n        return;\n   "
                " }\n"
                "    if (!st->timer_running[t]) {\n        st->timer_running[t] = 1;\n"
                "        st->timer_start[t] = st->now_ms;\n    }\n"
                "    st->timer_ms[t] = st->now_ms - st->timer_start[t];\n"
                "    st->t[t] = st->timer_ms[t] >= preset_ms;\n}\n\n";
        // Counts when power arrives, not while it lasts, and stops at the preset, so the count
        // cannot run past it.
        if (used_.contains("counter"))
            text +=
                "static void ladder_counter(struct ladder_state *st, int c, int power, "
                "unsigned "
                "char *before, int preset)\n"
                "{\n    if (power && !*before && st->count[c] < preset) ++st->count[c];\n"
                "    *before = (unsigned char)power;\n    st->c[c] = st->count[c] >= "
                "preset;\n}\n\n";
        return text;
    }

  private:
    // The power past a cell, given the power `in` before it.
    std::string pass(const FlatCell& cell, const std::string& in) {
        switch (cell.pass) {
            case Pass::nothing:
                return "0";
            case Pass::wire:
                return in;
            case Pass::inverter:
                return "!" + in;
            case Pass::open_contact:
                return place(cell.bit) + " && " + in;
            case Pass::closed_contact:
                return "!" + place(cell.bit) + " && " + in;
            case Pass::rising_contact:
                used_.insert("rise");
                // The helper call stands left of &&, so it runs even when no power arrives. With
                // `in` first, C would skip the call and the memory would miss changes of the
                // operand.
                return "ladder_rise(" + edge_place(cell.edge) + ", " + place(cell.bit) + ") && " +
                       in;
            case Pass::falling_contact:
                used_.insert("fall");
                return "ladder_fall(" + edge_place(cell.edge) + ", " + place(cell.bit) + ") && " +
                       in;
        }
        return "0";
    }

    // The element of column 9 acting on `power`.
    void act(const Output& output, const std::string& power, const char* indent) {
        const std::string bit = place(output.bit);
        const int number = operand_at(output.bit).number;
        const Letter letter = operand_at(output.bit).letter;
        // Written for Act::nothing too, where straight() then finishes the line.
        body_ << indent;
        switch (output.act) {
            case Act::nothing:
                return;
            case Act::coil:
                body_ << bit << " = (unsigned char)" << power << ";\n";
                return;
            case Act::timer:
                used_.insert("timer");
                // Presets count tenths of a second: 30 becomes 3000 ms. The product is taken in 64
                // bits so that a large preset cannot overflow an int.
                body_ << "ladder_timer(st, " << number << ", " << power << ", "
                      << std::int64_t{output.preset} * 100 << ");\n";
                return;
            case Act::counter:
                used_.insert("counter");
                body_ << "ladder_counter(st, " << number << ", " << power << ", "
                      << edge_place(output.edge) << ", " << output.preset << ");\n";
                return;
            case Act::set:
                body_ << "if (" << power << ") " << bit << " = 1;\n";
                return;
            case Act::reset:
                if (letter == Letter::T) {
                    used_.insert("reset_timer");
                    body_ << "if (" << power << ") ladder_reset_timer(st, " << number << ");\n";
                } else if (letter == Letter::C) {
                    // The edge memory is left alone, so a counter whose coil stays powered through
                    // the reset counts again only after its power has gone and come back.
                    body_ << "if (" << power << ") {\n"
                          << indent << "    " << bit << " = 0;\n"
                          << indent << "    st->count[" << number << "] = 0;\n"
                          << indent << "}\n";
                } else {
                    body_ << "if (" << power << ") " << bit << " = 0;\n";
                }
                return;
            case Act::pulse_rise:
            case Act::pulse_fall: {
                const bool rise = output.act == Act::pulse_rise;
                used_.insert(rise ? "rise" : "fall");
                // Assigned in every scan, not just on the edge, so the bit falls back to 0 in the
                // next scan that reaches the row.
                body_ << bit << " = (unsigned char)ladder_" << (rise ? "rise" : "fall") << "("
                      << edge_place(output.edge) << ", " << power << ");\n";
                return;
            }
            case Act::end:
                body_ << "if (" << power << ") return 0;\n";
                return;
        }
    }

    // A network of one row: its cells in order, wires left out and a run of
    // empty cells one stop, then its output; without an output only its
    // edge contacts, for their memories.
    void straight(const Network& network) {
        const FlatRow& row = program_.rows[network.first];
        std::ostringstream conditions;
        // Wires do not change `last`, so empty, wire, empty still writes a single p = 0.
        Pass last = Pass::wire;
        for (const FlatCell& cell : row.cells) {
            const bool edge =
                cell.pass == Pass::rising_contact || cell.pass == Pass::falling_contact;
            // In a row without an output the other cells can go, because an edge contact's memory
            // follows its operand and not the power before it.
            if (cell.pass == Pass::wire || (row.output.act == Act::nothing && !edge) ||
                (cell.pass == Pass::nothing && last == Pass::nothing))
                continue;
            conditions << "        p = " << pass(cell, "p") << ";\n";
            last = cell.pass;
        }
        // Nothing was written and nothing acts, so the row leaves no block at all.
        if (conditions.tellp() == 0 && row.output.act == Act::nothing) return;
        body_ << "    { /* row " << network.first << " */\n        int p = 1;\n"
              << conditions.str();
        act(row.output, "p", "        ");
        // No output reads p here; the cast marks it as used and completes the line that act()
        // indented.
        if (row.output.act == Act::nothing) body_ << "(void)p;\n";
        body_ << "    }\n";
    }

    // Rows joined by vertical connections: each column's cells, then its
    // nodes, then the outputs from the top row down.
    void joined(const Network& network) {
        const std::uint32_t n = network.count;
        body_ << "    { /* rows " << network.first << " to " << network.first + n - 1 << " */\n"
              << "        unsigned char pw[" << n << "], in[" << n << "];\n";
        // Each row starts with power from the left rail.
        for (std::uint32_t r = 0; r < n; ++r) body_ << "        pw[" << r << "] = 1;\n";
        for (int x = 0; x < kPassColumns; ++x) {
            // A column's results go to in[] first and reach pw[] through the nodes, once all its
            // rows have been computed.
            for (std::uint32_t r = 0; r < n; ++r) {
                const std::string in = "pw[" + std::to_string(r) + "]";
                body_ << "        in[" << r << "] = (unsigned char)("
                      << pass(program_.rows[network.first + r].cells[x], in) << ");\n";
            }
            // Bit x + 1 stands for the boundary right of column x, so column 0 tests the value 2.
            // Bit 0, left of the first column, is not asked for.
            const unsigned boundary = 1u << (x + 1);
            // Collects each longest run of rows joined at this boundary and gives them all the OR
            // of their powers. With three rows and only the first joined below, this writes pw[0]
            // = pw[1] = in[0] | in[1], then pw[2] = in[2] by itself.
            for (std::uint32_t top = 0; top < n;) {
                std::uint32_t bottom = top;
                std::string node = "in[" + std::to_string(top) + "]";
                // Stops at the network's last row whatever its joined_below says, so in[] is not
                // indexed past its end.
                while (bottom + 1 < n &&
                       (program_.rows[network.first + bottom].joined_below & boundary) != 0) {
                    ++bottom;
                    node += " | in[" + std::to_string(bottom) + "]";
                }
                body_ << "        ";
                for (std::uint32_t r = top; r <= bottom; ++r) body_ << "pw[" << r << "] = ";
                body_ << "(unsigned char)(" << node << ");\n";
                top = bottom + 1;
            }
        }
        // The outputs come after all columns, so no contact of this network sees a bit they
        // change. An END with power returns here and skips the outputs of the rows below it.
        for (std::uint32_t r = 0; r < n; ++r)
            act(program_.rows[network.first + r].output, "pw[" + std::to_string(r) + "]",
                "        ");
        body_ << "    }\n";
    }

    const Program& program_;
    std::ostringstream body_;
    std::set<std::string> used_;
};

std::string header_text(const Program& program, const std::string& program_name) {
    std::ostringstream h;
    h << "/* The ladder program " << program_name
      << " as C99, made by ladder-cli export --to c. */\n"
         "#ifndef LADDER_PROGRAM_H\n#define LADDER_PROGRAM_H\n\n"
         "/* Every operand's bit, 0 or 1, by letter and number: set x[] before a scan,\n"
         "   read y[] after it. All zero at the start of a run. */\n"
         "struct ladder_state {\n";
    for (int l = 0; l < 6; ++l) {
        // A letter's size is the distance from its first bit to that of the next letter; C, the
        // last, runs to the end of the table. This holds while the bit table keeps the letters in
        // the order of the enum.
        const int count = l + 1 < 6 ? bit_index({static_cast<Letter>(l + 1), 0}) -
                                          bit_index({static_cast<Letter>(l), 0})
                                    : kBitCount - bit_index({Letter::C, 0});
        h << "    unsigned char " << kArrays[l] << "[" << count << "];\n";
    }
    // The edge array gets at least one element, because C99 has no arrays of length zero.
    h << "    long long timer_ms[" << kTimerCount
      << "];      /* a timer's time while its coil is powered */\n"
         "    long long timer_start["
      << kTimerCount
      << "];\n"
         "    unsigned char timer_running["
      << kTimerCount
      << "];\n"
         "    int count["
      << kCounterCount
      << "];               /* a counter's count */\n"
         "    unsigned char edge["
      << (program.edge_count > 0 ? program.edge_count : 1)
      << "]; /* what each edge contact, counter, PLS and PLF saw last */\n"
         "    long long now_ms;             /* the start of the last scan */\n"
         "};\n\n"
         "/* One scan, elapsed_ms after the start of the scan before. */\n"
         "void ladder_scan(struct ladder_state *st, unsigned elapsed_ms);\n\n"
         "/* The operands the program names, letters in the order X Y M S T C. */\n"
         "struct ladder_operand {\n    char letter;\n    unsigned short number;\n};\n"
         "#define LADDER_OPERANDS "
      << program.used.size()
      << "\nextern const struct ladder_operand ladder_operands[LADDER_OPERANDS + 1];\n\n"
         "#endif\n";
    return h.str();
}

std::string operands_table(const Program& program) {
    std::ostringstream t;
    t << "const struct ladder_operand ladder_operands[LADDER_OPERANDS + 1] = {\n";
    for (const std::uint16_t bit : program.used) {
        const Operand operand = operand_at(bit);
        // The first character of the operand's name is its letter.
        t << "    {'" << operand_name(operand)[0] << "', " << operand.number << "},\n";
    }
    // The closing entry is not counted in LADDER_OPERANDS; it keeps the array from being empty
    // when the program names no operand.
    t << "    {0, 0}\n};\n";
    return t.str();
}

}  // namespace

CSource c_source(const Program& program, const std::string& header_name,
                 const std::string& program_name) {
    Writer writer(program);
    // Must run before helpers() is asked for, because it fills the set of helpers used. In the C
    // text the order is the reverse, since C needs the helpers defined ahead of their calls.
    const std::string functions = writer.scan_functions();
    CSource c;
    c.header = header_text(program, program_name);
    c.source = "/* The ladder program " + program_name +
               " as C99, made by ladder-cli export --to c. */\n#include \"" + header_name +
               "\"\n\n" + operands_table(program) + "\n" + writer.helpers() + functions;
    return c;
}

}  // namespace sim
