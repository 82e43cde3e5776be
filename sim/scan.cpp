#include "sim/scan.h"

namespace sim {

namespace {

const int kFirstTimerBit = bit_index({Letter::T, 0});
const int kFirstCounterBit = bit_index({Letter::C, 0});

class Scan {
  public:
    Scan(const Program& program, State& state, Energized* energized)
        : program_(program), state_(state), lit_(energized), now_(state.time_ms()) {
        if (lit_ != nullptr) lit_->assign(program.rows.size() * model::kGridColumns, 0);
    }

    void run() {
        for (const Network& network : program_.networks) {
            if (network.count == 1 ? !single_row(network.first) : !joined_rows(network)) break;
        }
        ++state_.scans;
    }

  private:
    // Power at the right edge of a cell of columns 0..8. Every contact of a
    // network is evaluated once when the network is reached, powered or not,
    // so its edge memory follows its operand.
    bool pass(const FlatCell& cell, bool in, std::size_t at) {
        bool closed = false;
        bool out = false;
        switch (cell.pass) {
            case Pass::nothing:
                return false;
            case Pass::open_contact:
                closed = state_.bits[cell.bit] != 0;
                out = in && closed;
                break;
            case Pass::closed_contact:
                closed = state_.bits[cell.bit] == 0;
                out = in && closed;
                break;
            case Pass::rising_contact:
            case Pass::falling_contact: {
                const std::uint8_t now = state_.bits[cell.bit];
                std::uint8_t& before = state_.edges[cell.edge];
                closed = cell.pass == Pass::rising_contact ? now && !before : !now && before;
                before = now;
                out = in && closed;
                break;
            }
            case Pass::wire:
                closed = in;
                out = in;
                break;
            case Pass::inverter:
                out = !in;
                closed = out;
                break;
        }
        if (lit_ != nullptr) (*lit_)[at] = closed;
        return out;
    }

    // A row that shares no node with another: power runs straight along it.
    bool single_row(std::uint32_t y) {
        const FlatRow& row = program_.rows[y];
        bool power = true;
        for (int x = 0; x < kPassColumns; ++x)
            power = pass(row.cells[x], power, y * model::kGridColumns + x);
        return act(row, y, power);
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
            if (!act(program_.rows[network.first + r], network.first + r, power_[r])) return false;
        }
        return true;
    }

    // The element of column 9 acts on its power; false when an END ends the scan.
    bool act(const FlatRow& row, std::uint32_t y, bool power) {
        const auto write = [&](bool value) { state_.write_bit(row.bit, value); };
        switch (row.act) {
            case Act::nothing:
                return true;
            case Act::coil:
                write(power);
                break;
            case Act::timer:
                timer(row, power);
                break;
            case Act::counter: {
                std::uint8_t& before = state_.edges[row.edge];
                std::int32_t& count = state_.count[row.bit - kFirstCounterBit];
                if (power && !before && count < row.preset) ++count;
                before = power;
                write(count >= row.preset);
                break;
            }
            case Act::set:
                if (power) write(true);
                break;
            case Act::reset:
                if (power) reset(row.bit);
                break;
            case Act::pulse_rise:
            case Act::pulse_fall: {
                std::uint8_t& before = state_.edges[row.edge];
                write(row.act == Act::pulse_rise ? power && !before : !power && before);
                before = power;
                break;
            }
            case Act::end:
                break;
        }
        if (lit_ != nullptr) (*lit_)[y * model::kGridColumns + model::kOutputColumn] = power;
        return !(row.act == Act::end && power);
    }

    void timer(const FlatRow& row, bool power) {
        const int t = row.bit - kFirstTimerBit;
        if (!power) {
            reset(row.bit);
            return;
        }
        if (!state_.timer_running[t]) {
            state_.timer_running[t] = 1;
            state_.timer_start[t] = now_;
        }
        state_.timer_ms[t] = now_ - state_.timer_start[t];
        state_.write_bit(row.bit, state_.timer_ms[t] >= std::int64_t{row.preset} * 100);
    }

    // RET: the bit 0, and a timer's time or a counter's count with it.
    void reset(int bit) {
        state_.write_bit(bit, false);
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
