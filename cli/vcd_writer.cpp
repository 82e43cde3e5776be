/*
 * Writes the dump as the run goes, keeping just the last value of each signal. The constructor
 * declares the signals, scan() then appends what changed, and finish() closes the time axis, so
 * they must be called in that order. A negative written_ms_ marks that no scan has been written
 * yet.
 */
#include "cli/vcd_writer.h"

#include "sim/operand.h"

namespace cli {

namespace {

// Identifier codes: printable characters from '!' on, in base 94.
std::string code_of(std::size_t n) {
    std::string code;
    // Runs at least once, so 0 gets a code too. The lowest digit comes first: 0 gives !, 93 gives
    // ~ and 94 gives the two characters !".
    do {
        code += static_cast<char>('!' + n % 94);
        n /= 94;
    } while (n != 0);
    return code;
}

// This and the next two functions share one signature, so that a Signal can hold any of them as a
// plain pointer.
std::int64_t bit_value(const sim::State& state, int bit) {
    return state.bits[bit];
}
std::int64_t timer_value(const sim::State& state, int timer) {
    return state.timer_ms[timer];
}
std::int64_t counter_value(const sim::State& state, int counter) {
    return state.count[counter];
}

// A single bit is written with no space before its code; wider values are binary without leading
// zeros, so 5 becomes b101 and 0 becomes b0.
void write_value(std::FILE* out, int width, std::int64_t value, const std::string& code) {
    if (width == 1) {
        std::fprintf(out, "%d%s\n", value != 0 ? 1 : 0, code.c_str());
        return;
    }
    std::string digits;
    // Shifted as unsigned, because a negative signed value would never reach 0.
    for (auto v = static_cast<std::uint64_t>(value); v != 0; v >>= 1)
        digits.insert(0, 1, "01"[v & 1]);
    std::fprintf(out, "b%s %s\n", digits.empty() ? "0" : digits.c_str(), code.c_str());
}

}  // namespace

VcdWriter::VcdWriter(std::FILE* out, const sim::Program& program) : out_(out) {
    std::fputs("$version ladder-cli sim $end\n$timescale 1ms $end\n$scope module ladder $end\n",
               out_);
    auto add = [&](const std::string& name, int width, auto value, int index) {
        // The code comes from the signal's position in the list, which makes it unique.
        signals_.push_back({code_of(signals_.size()), width, value, index, 0});
        std::fprintf(out_, "$var %s %d %s %s $end\n", width == 1 ? "wire" : "integer", width,
                     signals_.back().code.c_str(), name.c_str());
    };
    for (const std::uint16_t bit : program.used)
        add(sim::operand_name(sim::operand_at(bit)), 1, bit_value, bit);
    for (const std::uint16_t bit : program.used) {
        const sim::Operand operand = sim::operand_at(bit);
        if (operand.letter == sim::Letter::T)
            add(sim::operand_name(operand) + ".ms", 64, timer_value, operand.number);
        if (operand.letter == sim::Letter::C)
            add(sim::operand_name(operand) + ".count", 32, counter_value, operand.number);
    }
    std::fputs("$upscope $end\n$enddefinitions $end\n", out_);
}

void VcdWriter::scan(const sim::State& state) {
    const std::int64_t start = state.time_ms() - state.scan_ms;
    const bool first = written_ms_ < 0;
    bool stamped = false;
    for (Signal& signal : signals_) {
        const std::int64_t value = signal.value(state, signal.index);
        // The first scan writes every signal, since viewers need a starting value; later ones
        // write just the differences.
        if (!first && value == signal.last) continue;
        // The time is written with the first change, so a scan without changes adds nothing to the
        // dump.
        if (!stamped) {
            std::fprintf(out_, first ? "#%lld\n$dumpvars\n" : "#%lld\n",
                         static_cast<long long>(start));
            stamped = true;
            written_ms_ = start;
        }
        write_value(out_, signal.width, value, signal.code);
        signal.last = value;
    }
    // Closes the $dumpvars block. A program that uses no bits has written no stamp in the loop, so
    // its block is opened here first.
    if (first) {
        if (!stamped) std::fprintf(out_, "#%lld\n$dumpvars\n", static_cast<long long>(start));
        std::fputs("$end\n", out_);
        written_ms_ = start;
    }
}

void VcdWriter::finish(std::int64_t end_ms) {
    // Times must not repeat: if the last change was stamped 490, an end at 500 adds #500, but an
    // end at 490 adds nothing.
    if (end_ms > written_ms_) std::fprintf(out_, "#%lld\n", static_cast<long long>(end_ms));
}

}  // namespace cli
