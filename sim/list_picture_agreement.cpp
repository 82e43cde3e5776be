#include "sim/list_picture_agreement.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "il/instruction_list.h"
#include "model/text_field.h"
#include "sim/instruction_list_machine.h"
#include "sim/operand.h"
#include "sim/scan.h"
#include "sim/state.h"

namespace sim {

namespace {

constexpr std::size_t kExhaustiveInputs = 12;
constexpr int kRandomAssignments = 4096;

std::string output_label(const FlatRow& row) {
    std::string name = operand_name(operand_at(row.output.bit));
    switch (row.output.act) {
        case Act::set:
            return "SET " + name;
        case Act::reset:
            return "RET " + name;
        case Act::pulse_rise:
            return "PLS " + name;
        case Act::pulse_fall:
            return "PLF " + name;
        case Act::end:
            return "END";
        default:
            return name;
    }
}

// The drawing's power flow written out as formulas, node by node as the scan
// finds it (sim/scan.cpp): for the message, while the values compared come
// from the scan itself.
std::vector<NetworkOutput> picture_outputs(const Program& program, const Network& network) {
    const auto pass = [](const FlatCell& cell, const Formula& in) {
        const auto input = [&](Input::Kind kind) { return Formula::of({kind, cell.bit}); };
        switch (cell.pass) {
            case Pass::nothing:
                return Formula::constant(false);
            case Pass::open_contact:
                return in & input(Input::Kind::bit);
            case Pass::closed_contact:
                return in & !input(Input::Kind::bit);
            case Pass::rising_contact:
                return in & input(Input::Kind::rising);
            case Pass::falling_contact:
                return in & input(Input::Kind::falling);
            case Pass::wire:
                return in;
            case Pass::inverter:
                return !in;
        }
        return Formula::constant(false);
    };
    const FlatRow* rows = &program.rows[network.first];
    std::vector<Formula> power(network.count, Formula::constant(true));
    std::vector<Formula> incoming = power;
    for (int x = 0; x < kPassColumns; ++x) {
        for (std::uint32_t r = 0; r < network.count; ++r)
            incoming[r] = pass(rows[r].cells[x], power[r]);
        const unsigned boundary = 1u << (x + 1);
        for (std::uint32_t top = 0; top < network.count;) {
            std::uint32_t bottom = top;
            Formula node = incoming[top];
            while (bottom + 1 < network.count && (rows[bottom].joined_below & boundary) != 0)
                node = node | incoming[++bottom];
            for (std::uint32_t r = top; r <= bottom; ++r) power[r] = node;
            top = bottom + 1;
        }
    }
    std::vector<NetworkOutput> outputs;
    for (std::uint32_t r = 0; r < network.count; ++r) {
        if (rows[r].output.act != Act::nothing)
            outputs.push_back(
                {output_label(rows[r]), power[r], static_cast<int>(network.first + r)});
    }
    return outputs;
}

// The translator is read as it lists the network in a view: below other
// rows, so that its start check (a view that begins with empty cells lists
// NOP) never stops it. A lone wire on the grid's first row stands for them:
// it lists nothing and opens no branch. Below it come the network's rows
// (those that fit), then empty rows.
constexpr int kFirstNetworkRow = 1;

int fill_network_grid(const model::Row* first, std::uint32_t count, model::Grid grid) {
    model::clear_grid(grid);
    grid[0][0].id = model::kHorizontalWire;
    const int rows = std::min<int>(static_cast<int>(count), model::kGridRows - kFirstNetworkRow);
    const model::Row* row = first;
    for (int y = 0; y < rows; ++y, row = row->next) {
        for (int x = 0; x < model::kGridColumns; ++x) grid[x][kFirstNetworkRow + y] = row->cells[x];
    }
    return rows;
}

// The instruction table and the index of its next line, as the translator writes them.
struct Listed {
    il::InstructionTable lines;
    std::int16_t next;
};

std::vector<std::string> listed_lines(const model::Grid grid, Listed* table) {
    il::clear_instructions(table->lines);
    table->next = 0;
    il::translate_grid(grid, {table->lines, table->next});
    std::vector<std::string> lines;
    for (const auto& line : table->lines) lines.emplace_back(model::field_text(line));
    return lines;
}

bool is_parallel_contact(int id) {
    const int kind = model::base_kind(id);
    return kind == model::kContactNoParallel || kind == model::kContactNcParallel ||
           kind == model::kContactFallParallel || kind == model::kContactRiseParallel;
}

// What to change so that the list follows the drawing: one item for each
// layout of the network that the translator reads otherwise than the scan
// does; else what the rows suggest.
std::vector<std::string> advice(const model::Grid grid, int rows,
                                const NetworkComparison& comparison) {
    std::vector<std::string> items;
    std::set<Input> inputs;
    for (const NetworkOutput& output : comparison.list) output.power.collect_inputs(inputs);
    if (inputs.contains({Input::Kind::previous}))
        items.emplace_back("start the rung with a contact in column 0");
    const int end = kFirstNetworkRow + rows;
    bool parallel_outside_column_0 = false;
    // A link on column 9 onto a row with an output, or a link alone there,
    // which the translator lists as an OUT without an operand.
    bool output_link = false;
    constexpr int kOutput = model::kGridColumns - 1;
    for (int y = kFirstNetworkRow; y < end; ++y) {
        for (int x = 1; x < kOutput; ++x)
            parallel_outside_column_0 =
                parallel_outside_column_0 || is_parallel_contact(grid[x][y].id);
        const int id = grid[kOutput][y].id;
        const bool onto_output = y + 1 < end && model::base_kind(grid[kOutput][y + 1].id) != 0;
        output_link =
            output_link || (model::has_link(id) && (onto_output || model::base_kind(id) == 0));
    }
    if (parallel_outside_column_0) items.emplace_back("place the parallel branch in column 0");
    if (output_link) items.emplace_back("remove the link on the output column");
    if (items.empty())
        items.emplace_back(rows > 2 ? "draw at most one branch row under each rung"
                                    : "start the branch in column 0");
    return items;
}

// The network alone, as the scan runs it, with each edge contact made a
// plain contact on a spare bit that stands for its condition; an END acts as
// a coil, so that the outputs below it still show their power. The state is
// shared by the networks of a program: a network's power depends only on the
// bits of its inputs, which every run sets.
class PictureProbe {
  public:
    PictureProbe(const Program& program, const Network& network, State& state)
        : network_(network), state_(state) {
        probe_.rows.assign(program.rows.begin() + network.first,
                           program.rows.begin() + network.first + network.count);
        probe_.networks = {{0, network.count}};
        probe_.edge_count = program.edge_count;
        std::set<int> read;
        for (const FlatRow& row : probe_.rows) {
            for (const FlatCell& cell : row.cells) read.insert(cell.bit);
        }
        int spare = kBitCount;
        for (FlatRow& row : probe_.rows) {
            if (row.output.act == Act::end) row.output.act = Act::coil;
            for (FlatCell& cell : row.cells) {
                if (cell.pass != Pass::rising_contact && cell.pass != Pass::falling_contact)
                    continue;
                const Input condition{
                    cell.pass == Pass::rising_contact ? Input::Kind::rising : Input::Kind::falling,
                    cell.bit};
                if (!places_.contains(condition)) {
                    do --spare;
                    while (read.contains(spare));
                    places_[condition] = spare;
                }
                cell.pass = Pass::open_contact;
                cell.bit = static_cast<std::uint16_t>(places_[condition]);
            }
        }
    }

    // The power of each output row (rows relative to the network's first).
    std::vector<bool> run(const std::vector<Input>& inputs, const std::vector<bool>& values,
                          const std::vector<NetworkOutput>& outputs) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const Input& input = inputs[i];
            if (input.kind == Input::Kind::bit) state_.bits[input.place] = values[i];
            if (const auto place = places_.find(input); place != places_.end())
                state_.bits[place->second] = values[i];
        }
        run_scan(probe_, state_, &lit_);
        std::vector<bool> power;
        for (const NetworkOutput& output : outputs) {
            const auto r = static_cast<std::size_t>(output.row) - network_.first;
            power.push_back(lit_[r * model::kGridColumns + model::kOutputColumn] != 0);
        }
        return power;
    }

  private:
    Network network_;
    Program probe_;
    std::map<Input, int> places_;  // edge conditions and the spare bits standing for them
    State& state_;
    Energized lit_;
};

// Compares the values of both sides over the inputs; the outputs whose power
// differs in some assignment.
std::vector<std::size_t> differing_outputs(const Program& program, const Network& network,
                                           const NetworkComparison& comparison, State& state) {
    std::set<Input> collected;
    for (const auto* side : {&comparison.list, &comparison.picture}) {
        for (const NetworkOutput& output : *side) output.power.collect_inputs(collected);
    }
    const std::vector<Input> inputs(collected.begin(), collected.end());
    PictureProbe probe(program, network, state);
    const bool exhaustive = inputs.size() <= kExhaustiveInputs;
    const long assignments = exhaustive ? 1L << inputs.size() : kRandomAssignments;
    std::mt19937_64 random(network.first);
    std::vector<bool> values(inputs.size());
    std::set<std::size_t> differing;
    for (long a = 0; a < assignments; ++a) {
        const std::uint64_t pattern = exhaustive ? static_cast<std::uint64_t>(a) : random();
        for (std::size_t i = 0; i < inputs.size(); ++i)
            values[i] = exhaustive ? ((pattern >> i) & 1) != 0 : (random() & 1) != 0;
        const auto value = [&](const Input& input) {
            return values[std::lower_bound(inputs.begin(), inputs.end(), input) - inputs.begin()];
        };
        const std::vector<bool> drawn = probe.run(inputs, values, comparison.picture);
        for (std::size_t o = 0; o < drawn.size(); ++o) {
            if (comparison.list[o].power.evaluate(value) != drawn[o]) differing.insert(o);
        }
    }
    return {differing.begin(), differing.end()};
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " and ") + item;
    return text;
}

bool same_labels(const std::vector<NetworkOutput>& a, const std::vector<NetworkOutput>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const NetworkOutput& x, const NetworkOutput& y) { return x.label == y.label; });
}

std::string outputs_text(const std::vector<NetworkOutput>& outputs,
                         const std::vector<std::size_t>& which) {
    if (outputs.empty()) return "no output";
    std::string text;
    const auto add = [&](const NetworkOutput& output) {
        text += (text.empty() ? "" : ", ") + output.label + " = " + output.power.text();
    };
    if (which.empty()) {
        for (const NetworkOutput& output : outputs) add(output);
    } else {
        for (const std::size_t o : which) add(outputs[o]);
    }
    return text;
}

}  // namespace

namespace {

// Hands each network that has an output to `take`, compared, in row order.
void compare_networks(const model::Row* head, const Program& program,
                      const std::function<void(NetworkComparison&&)>& take) {
    model::Grid grid;
    const auto editor = std::make_unique<Listed>();  // the translator's table, large
    State state(program);
    const model::Row* first = head;
    int first_y = 0;
    for (const Network& network : program.networks) {
        for (; first_y < static_cast<int>(network.first); ++first_y) first = first->next;
        NetworkComparison comparison;
        comparison.first_row = static_cast<int>(network.first);
        comparison.picture = picture_outputs(program, network);
        const int rows = fill_network_grid(first, network.count, grid);
        ListReading reading = read_instruction_list(listed_lines(grid, editor.get()));
        for (ListedOutput& output : reading.outputs)
            comparison.list.push_back({std::move(output.label), std::move(output.power)});
        comparison.unreadable = std::move(reading.unreadable);
        if (comparison.list.empty() && comparison.picture.empty() && comparison.unreadable.empty())
            continue;
        if (!comparison.unreadable.empty() || !same_labels(comparison.list, comparison.picture)) {
            comparison.agree = false;
        } else {
            comparison.differing = differing_outputs(program, network, comparison, state);
            comparison.agree = comparison.differing.empty();
        }
        if (!comparison.agree) comparison.advice = advice(grid, rows, comparison);
        take(std::move(comparison));
    }
}

}  // namespace

std::vector<NetworkComparison> compare_list_with_picture(const model::Row* head,
                                                         const Program& program) {
    std::vector<NetworkComparison> comparisons;
    compare_networks(head, program, [&](NetworkComparison&& comparison) {
        comparisons.push_back(std::move(comparison));
    });
    return comparisons;
}

std::string describe(const NetworkComparison& comparison) {
    std::string text = "row " + std::to_string(comparison.first_row) + ": ";
    if (!comparison.unreadable.empty())
        return text + "the instruction list has a line no controller reads: '" +
               comparison.unreadable + "'; " + joined(comparison.advice);
    return text + "the instruction list reads this network as " +
           outputs_text(comparison.list, comparison.differing) + ", the picture as " +
           outputs_text(comparison.picture, comparison.differing) + "; " +
           joined(comparison.advice);
}

std::string summarize(const NetworkComparison& comparison) {
    return "row " + std::to_string(comparison.first_row) + ": the list differs; " +
           comparison.advice.front();
}

std::vector<ListPictureWarning> list_picture_warnings(const model::Row* head) {
    const std::variant<Program, Refusal> compiled = compile(head);
    if (!std::holds_alternative<Program>(compiled)) return {};
    std::vector<ListPictureWarning> warnings;
    compare_networks(head, std::get<Program>(compiled), [&](NetworkComparison&& comparison) {
        if (!comparison.agree) warnings.push_back({describe(comparison), summarize(comparison)});
    });
    return warnings;
}

}  // namespace sim
