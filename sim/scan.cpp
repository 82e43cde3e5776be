#include "sim/scan.h"

namespace sim {

namespace {

const int kFirstTimerBit = bit_index({Letter::T, 0});
const int kFirstCounterBit = bit_index({Letter::C, 0});
constexpr std::size_t kNotRecorded = ~std::size_t{0};

// The plain contacts `first` .. `first + N - 1` anded, 0 or 1, unrolled; no
// contact (wires alone) passes power.
template <int N>
unsigned contacts(const std::uint8_t* bits, const Condition* first) {
    unsigned power = 1;
#pragma GCC unroll 9
    for (int i = 0; i < N; ++i) power &= bits[first[i].bit] ^ first[i].inverted;
    return power;
}

// Rungs of N plain contacts and a coil from `rung` on, as long as they
// follow one another: the loop stays here while the next rung is alike, so
// that a run of such rungs costs no dispatch. Returns the first rung not run;
// `condition` moves past the conditions run. With no bit forced, State's
// forcing rule leaves every write as it is, so it is not looked up.
template <int N, bool kSomeForced>
const Rung* run_alike(const Rung* rung, const Rung* end, const Condition*& condition,
                      const State::BitTable& table) {
    const Condition* next = condition;
    do {
        const std::uint16_t bit = rung->bit;  // read first: the store may alias the program
        const unsigned power = contacts<N>(table.bits, next);
        if constexpr (kSomeForced)
            table.write(bit, power != 0);
        else
            table.bits[bit] = static_cast<std::uint8_t>(power);
        next += N;
        ++rung;
    } while (rung != end && rung->shape == N);
    condition = next;
    return rung;
}

// The hot path of a scan: rungs of plain contacts and a coil from `rung` on,
// until a rung of another shape or `end`. Returns the first rung not run.
template <bool kSomeForced>
const Rung* run_contact_coils(const Rung* rung, const Rung* end, const Condition*& condition,
                              const State::BitTable& table) {
    static_assert(kPassColumns == 9, "one case for every count of contacts a row can have");
    const Condition* next = condition;
    while (rung != end && rung->contacts_coil()) {
        switch (rung->shape) {
            case 0:
                rung = run_alike<0, kSomeForced>(rung, end, next, table);
                break;
            case 1:
                rung = run_alike<1, kSomeForced>(rung, end, next, table);
                break;
            case 2:
                rung = run_alike<2, kSomeForced>(rung, end, next, table);
                break;
            case 3:
                rung = run_alike<3, kSomeForced>(rung, end, next, table);
                break;
            case 4:
                rung = run_alike<4, kSomeForced>(rung, end, next, table);
                break;
            case 5:
                rung = run_alike<5, kSomeForced>(rung, end, next, table);
                break;
            case 6:
                rung = run_alike<6, kSomeForced>(rung, end, next, table);
                break;
            case 7:
                rung = run_alike<7, kSomeForced>(rung, end, next, table);
                break;
            case 8:
                rung = run_alike<8, kSomeForced>(rung, end, next, table);
                break;
            case 9:
                rung = run_alike<9, kSomeForced>(rung, end, next, table);
                break;
            default:  // none: contacts_coil() holds
                break;
        }
    }
    condition = next;
    return rung;
}

class Scan {
  public:
    Scan(const Program& program, State& state, Energized* energized)
        : program_(program), state_(state), lit_(energized), now_(state.time_ms()) {
        if (lit_ != nullptr) lit_->assign(program.rows.size() * model::kGridColumns, 0);
    }

    void run() {
        if (lit_ == nullptr)
            run_rungs();
        else
            run_cells();
        ++state_.scans;
    }

  private:
    // Every bit the scan writes is written here: a forced bit keeps its value.
    void write_bit(int bit, bool value) { state_.write_bit(bit, value); }

    // Whether a contact is closed. Every contact of a network is evaluated
    // once when the network is reached, powered or not, so its edge memory
    // follows its operand.
    bool closed(const FlatCell& cell) {
        const std::uint8_t now = state_.bits[cell.bit];
        switch (cell.pass) {
            case Pass::open_contact:
                return now != 0;
            case Pass::closed_contact:
                return now == 0;
            case Pass::rising_contact:
            case Pass::falling_contact: {
                std::uint8_t& before = state_.edges[cell.edge];
                const bool edge =
                    cell.pass == Pass::rising_contact ? now && !before : !now && before;
                before = now;
                return edge;
            }
            default:
                return false;
        }
    }

    // Power at the right edge of a condition: a contact, the inverter, or
    // empty cells.
    bool condition(const FlatCell& cell, bool in) {
        switch (cell.pass) {
            case Pass::nothing:
                return false;
            case Pass::wire:
                return in;
            case Pass::inverter:
                return !in;
            default:
                return closed(cell) && in;
        }
    }

    // The compact form, network by network: a row of plain contacts and a
    // coil ands their bits into the coil; anything else goes the way of its
    // cells.
    void run_rungs() {
        // Kept in locals: a store of a bit may alias any member.
        const State::BitTable table = state_.bit_table();
        const Rung* const rungs = program_.rungs.data();
        const Rung* const end = rungs + program_.rungs.size();
        const Condition* condition = program_.conditions.data();
        const std::uint32_t* edge = program_.condition_edges.data();
        const Output* output = program_.outputs.data();
        for (const Rung* next = rungs; next != end;) {
            next = !state_.any_forced() ? run_contact_coils<false>(next, end, condition, table)
                                        : run_contact_coils<true>(next, end, condition, table);
            if (next == end) break;
            const Rung rung = *next;
            const std::size_t k = next - rungs;
            ++next;
            if (rung.joined()) {
                if (!joined_rows(program_.networks[k])) return;
                continue;
            }
            bool power = true;
            for (const Condition* const last = condition + rung.conditions(); condition != last;
                 ++condition) {
                const bool edged = condition->pass == Pass::rising_contact ||
                                   condition->pass == Pass::falling_contact;
                const FlatCell cell{
                    .pass = condition->inverted != 0 ? Pass::closed_contact : condition->pass,
                    .bit = condition->bit,
                    .edge = edged ? *edge++ : 0};
                power = this->condition(cell, power);
            }
            if (rung.act == Act::coil) {
                write_bit(rung.bit, power);
            } else if (rung.act != Act::nothing) {
                const Output& full = rung.act == Act::end ? Output{.act = Act::end} : *output++;
                if (!act(full, power, kNotRecorded)) return;
            }
        }
    }

    // Cell by cell, every network, the energized cells recorded.
    void run_cells() {
        for (const Network& network : program_.networks) {
            if (!(network.count > 1 ? joined_rows(network) : single_row(network.first))) return;
        }
    }

    // Power at the right edge of a cell of columns 0..8, its energized state
    // recorded when asked: a closed contact, a wire with power at its left
    // edge, an inverter passing power.
    bool pass(const FlatCell& cell, bool in, std::size_t at) {
        bool energized = false;
        switch (cell.pass) {
            case Pass::nothing:
                return false;
            case Pass::wire:
                energized = in;
                break;
            case Pass::inverter:
                energized = !in;
                break;
            default:
                energized = closed(cell);
                if (lit_ != nullptr) (*lit_)[at] = energized;
                return energized && in;
        }
        if (lit_ != nullptr) (*lit_)[at] = energized;
        return energized;
    }

    // A row that shares no node with another: power runs straight along it.
    bool single_row(std::uint32_t y) {
        const FlatRow& row = program_.rows[y];
        bool power = true;
        for (int x = 0; x < kPassColumns; ++x)
            power = pass(row.cells[x], power, y * model::kGridColumns + x);
        return act(row.output, power, y * model::kGridColumns + model::kOutputColumn);
    }

    // Rows joined by vertical connections: the power of every node is found
    // column by column before any output acts, then the outputs act from the
    // top row down.
    bool joined_rows(const Network& network) {
        power_.assign(network.count, 1);
        incoming_.resize(network.count);
        for (int x = 0; x < kPassColumns; ++x) {
            for (std::uint32_t r = 0; r < network.count; ++r) {
                const std::uint32_t y = network.first + r;
                incoming_[r] =
                    pass(program_.rows[y].cells[x], power_[r], y * model::kGridColumns + x);
            }
            // A node is powered when any edge joined in it receives power.
            const unsigned boundary = 1u << (x + 1);
            for (std::uint32_t top = 0; top < network.count;) {
                std::uint32_t bottom = top;
                bool node = incoming_[top];
                while (bottom + 1 < network.count &&
                       (program_.rows[network.first + bottom].joined_below & boundary) != 0) {
                    ++bottom;
                    node = node || incoming_[bottom];
                }
                for (std::uint32_t r = top; r <= bottom; ++r) power_[r] = node;
                top = bottom + 1;
            }
        }
        for (std::uint32_t r = 0; r < network.count; ++r) {
            const std::uint32_t y = network.first + r;
            const std::size_t at =
                lit_ != nullptr ? y * model::kGridColumns + model::kOutputColumn : kNotRecorded;
            if (!act(program_.rows[y].output, power_[r], at)) return false;
        }
        return true;
    }

    // The element of column 9 acts on its power; false when an END ends the
    // scan. Its power is recorded at `at` unless that is kNotRecorded.
    bool act(const Output& output, bool power, std::size_t at) {
        switch (output.act) {
            case Act::nothing:
                return true;
            case Act::coil:
                write_bit(output.bit, power);
                break;
            case Act::timer:
                timer(output, power);
                break;
            case Act::counter: {
                std::uint8_t& before = state_.edges[output.edge];
                std::int32_t& count = state_.count[output.bit - kFirstCounterBit];
                if (power && !before && count < output.preset) ++count;
                before = power;
                write_bit(output.bit, count >= output.preset);
                break;
            }
            case Act::set:
                if (power) write_bit(output.bit, true);
                break;
            case Act::reset:
                if (power) reset(output.bit);
                break;
            case Act::pulse_rise:
            case Act::pulse_fall: {
                std::uint8_t& before = state_.edges[output.edge];
                write_bit(output.bit,
                          output.act == Act::pulse_rise ? power && !before : !power && before);
                before = power;
                break;
            }
            case Act::end:
                break;
        }
        if (at != kNotRecorded) (*lit_)[at] = power;
        return !(output.act == Act::end && power);
    }

    void timer(const Output& output, bool power) {
        const int t = output.bit - kFirstTimerBit;
        if (!power) {
            reset(output.bit);
            return;
        }
        if (!state_.timer_running[t]) {
            state_.timer_running[t] = 1;
            state_.timer_start[t] = now_;
        }
        state_.timer_ms[t] = now_ - state_.timer_start[t];
        write_bit(output.bit, state_.timer_ms[t] >= std::int64_t{output.preset} * 100);
    }

    // RET: the bit 0, and a timer's time or a counter's count with it.
    void reset(int bit) {
        write_bit(bit, false);
        if (bit >= kFirstCounterBit) {
            state_.count[bit - kFirstCounterBit] = 0;
        } else if (bit >= kFirstTimerBit) {
            state_.timer_ms[bit - kFirstTimerBit] = 0;
            state_.timer_running[bit - kFirstTimerBit] = 0;
        }
    }

    const Program& program_;
    State& state_;
    Energized* lit_;
    const std::int64_t now_;
    std::vector<std::uint8_t> power_;     // power at the left edge of the current column
    std::vector<std::uint8_t> incoming_;  // power each row's cell passes on
};

}  // namespace

void run_scan(const Program& program, State& state, Energized* energized) {
    Scan(program, state, energized).run();
}

}  // namespace sim
