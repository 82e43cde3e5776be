// The simulator against a second evaluation written here from the cells
// alone: node groups found by a search of the cell graph, operands kept by
// name. Thousands of random programs that the checker accepts, random inputs.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "il/checker.h"
#include "sim/operand.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "tests/support/program_builder.h"
#include "tests/support/random_program.h"

using namespace model;
using namespace il;
using namespace random_program;

namespace {

// ------------------------------------------------------------ the reference

std::string short_name(const std::string& text) {
    // Drops leading zeros so that X011 and X11 share one map key; a letter without digits counts
    // as number 0, so "M" becomes "M0".
    const std::string digits = text.substr(1);
    return text.substr(0, 1) + std::to_string(digits.empty() ? 0 : std::stoi(digits));
}

// Reduces a linked id to the plain kind it carries: 14 gives 1, 22 gives 9, and both 13 and 26
// give 0, an empty cell with a link. Ids above 26 come out as 14 or more, which no branch below
// acts on.
int kind(int id) {
    return id >= 13 ? (id - 13 == 13 ? 0 : id - 13) : id;
}
// A linked cell joins its row to the next one at the cell's left edge.
bool linked(int id) {
    return id >= 13 && id <= 26;
}
// The even contact kinds stand parallel to the row above: they join it at both their left and
// their right edge.
bool parallel(int id) {
    const int k = kind(id);
    return k == 2 || k == 4 || k == 6 || k == 8;
}

// Evaluates a program straight from its cells, one call of scan() for each scan. Operand values
// live in maps whose missing entries read as zero, so everything starts off. Inputs are written
// into `bit` by the test before each scan.
struct Reference {
    std::vector<std::array<Cell, 10>> cells;
    int scan_ms;
    long long scans = 0;
    std::map<std::string, int> bit;
    std::map<std::string, long long> timer_ms, timer_start;
    std::map<std::string, bool> timer_on;
    std::map<std::string, int> count;
    // Keyed by cell and not by operand, so two edge contacts on the same operand each see the
    // edge. Counters and pulse boxes keep their last power here too, under column 9.
    std::map<std::pair<int, int>, int> memory;  // (row, column) -> value seen last
    // One value for each cell, rebuilt by every scan and compared with what the simulator records
    // as energized.
    std::vector<std::vector<int>> lit;

    // The cells are copied, so the list of rows isn't needed after construction.
    Reference(const Row* head, int scan_ms) : scan_ms(scan_ms) {
        for (const Row* row = head; row != nullptr; row = row->next) {
            std::array<Cell, 10> copy;
            for (int x = 0; x < 10; ++x) copy[x] = row->cells[x];
            cells.push_back(copy);
        }
    }

    int rows() const { return static_cast<int>(cells.size()); }
    int id(int y, int x) const { return cells[y][x].id; }
    std::string name(int y, int x) const { return short_name(cells[y][x].name); }
    std::string parameter(int y, int x) const { return cells[y][x].parameter; }

    // One link anywhere between two rows is enough to make them one network; the last row joins
    // nothing.
    bool joined_to_next(int y) const {
        if (y + 1 >= rows()) return false;
        for (int x = 0; x < 10; ++x) {
            if (linked(id(y, x)) || parallel(id(y + 1, x))) return true;
        }
        return false;
    }

    // Contact closed, its edge memory updated.
    bool closed(int y, int x) {
        const int value = bit[name(y, x)];
        const int k = kind(id(y, x));
        int& seen = memory[{y, x}];
        const int before = seen;
        // A second call in the same scan would find the new value already stored and miss the
        // edge, so each contact must be asked exactly once per scan.
        if (k == 5 || k == 6 || k == 7 || k == 8) seen = value;
        // Kinds 1 and 2 close on 1, 3 and 4 on 0. Kinds 7 and 8 close on the change from 0 to 1, 5
        // and 6 on the change from 1 to 0, each for a single scan.
        switch (k) {
            case 1:
            case 2:
                return value == 1;
            case 3:
            case 4:
                return value == 0;
            case 7:
            case 8:
                return value == 1 && before == 0;
            case 5:
            case 6:
                return value == 0 && before == 1;
        }
        return false;
    }

    // Nodes are (row, edge): edge b is the left edge of column b.
    std::vector<std::vector<int>> power_of(int first, int last) {
        std::vector<std::vector<int>> power(rows(), std::vector<int>(10, 0));
        std::vector<std::vector<int>> contact(rows(), std::vector<int>(9, 0));
        // Contacts are all asked before power is traced, so an edge contact keeps its memory up to
        // date even in scans where no power reaches it.
        for (int y = first; y <= last; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int k = kind(id(y, x));
                if (k >= 1 && k <= 8) contact[y][x] = closed(y, x);
            }
        }
        // The left edge of every row is the live rail.
        for (int y = first; y <= last; ++y) power[y][0] = 1;
        // Edges are settled from left to right. Power at edge b depends only on edge b-1 and the
        // cells between, so one pass is enough.
        for (int b = 1; b < 10; ++b) {
            // What each cell of column b-1 hands to its right edge.
            std::vector<int> in(rows(), 0);
            for (int y = first; y <= last; ++y) {
                const int k = kind(id(y, b - 1));
                const int p = power[y][b - 1];
                if (k >= 1 && k <= 8) in[y] = p && contact[y][b - 1];
                if (k == 11) in[y] = p;
                if (k == 12) in[y] = !p;
                // A contact counts as lit when it is closed, with or without power at its left;
                // wires and inverters show what they hand on.
                lit[y][b - 1] =
                    (k >= 1 && k <= 8) ? contact[y][b - 1] : (k == 11 ? p : (k == 12 ? !p : 0));
            }
            // Search each group of edges joined at this boundary.
            std::set<int> seen;
            // Each row not yet reached starts a new group, so a row without joins forms a group of
            // its own.
            for (int start = first; start <= last; ++start) {
                if (seen.count(start)) continue;
                std::vector<int> group, queue{start};
                seen.insert(start);
                while (!queue.empty()) {
                    const int y = queue.back();
                    queue.pop_back();
                    group.push_back(y);
                    std::vector<int> next;
                    // Row y meets the row below at edge b in three ways: a link in column b, a
                    // parallel contact in column b below (its left edge), or one in column b-1
                    // below (its right edge).
                    if (y + 1 <= last && (linked(id(y, b)) || (b < 10 && parallel(id(y + 1, b))) ||
                                          parallel(id(y + 1, b - 1))))
                        next.push_back(y + 1);
                    // The same three conditions seen from the lower row, so that a group is found
                    // whole whichever of its rows the search starts from.
                    if (y - 1 >= first &&
                        (linked(id(y - 1, b)) || parallel(id(y, b)) || parallel(id(y, b - 1))))
                        next.push_back(y - 1);
                    for (int n : next) {
                        if (seen.insert(n).second) queue.push_back(n);
                    }
                }
                int on = 0;
                // One live member feeds the whole group. With X0 off in row 0 and a parallel X1 on
                // in row 1, both in column 0, edge 1 receives 0 and 1, and both rows go on with
                // power.
                for (int y : group) on |= in[y];
                for (int y : group) power[y][b] = on;
            }
        }
        return power;
    }

    // A timer also loses its running flag, so its next powered scan starts again from zero. A
    // counter's remembered power is left alone: reset while its input stays on, it doesn't count
    // again until the input has dropped.
    void clear(const std::string& operand) {
        bit[operand] = 0;
        if (operand[0] == 'T') {
            timer_ms[operand] = 0;
            timer_on[operand] = false;
        }
        if (operand[0] == 'C') count[operand] = 0;
    }

    // False when END stops the scan.
    bool output(int y, int power, long long now) {
        const int k = kind(id(y, 9));
        lit[y][9] = (k == 9 || k == 10) ? power : 0;
        if (k == 9) {
            const std::string o = name(y, 9);
            // The constant is the text after its first character, so K7 gives 7; other coils have
            // none.
            const int preset =
                k == 9 && (o[0] == 'T' || o[0] == 'C') ? std::stoi(parameter(y, 9).substr(1)) : 0;
            if (o[0] == 'T') {
                if (!power) {
                    clear(o);
                } else {
                    // The start is noted in the first powered scan, which therefore reads 0 ms.
                    // With K7 and scans of 100 ms, the bit comes on in the eighth powered scan in
                    // a row, at 700 ms.
                    if (!timer_on[o]) timer_start[o] = now;
                    timer_on[o] = true;
                    timer_ms[o] = now - timer_start[o];
                    bit[o] = timer_ms[o] >= preset * 100LL;
                }
            } else if (o[0] == 'C') {
                int& before = memory[{y, 9}];
                // Counts the change to power, not the power itself, and stops at the preset.
                if (power && !before && count[o] < preset) ++count[o];
                before = power;
                bit[o] = count[o] >= preset;
            } else {
                bit[o] = power;
            }
            return true;
        }
        if (k != 10) return true;
        const std::string word = cells[y][9].name;
        if (word == "END") return !power;
        const std::string o = short_name(parameter(y, 9));
        if (word == "SET" && power) bit[o] = 1;
        if (word == "RET" && power) clear(o);
        if (word == "PLS" || word == "PLF") {
            int& before = memory[{y, 9}];
            // For power 0, 1, 1, 0 over four scans, PLS writes 0, 1, 0, 0 and PLF writes 0, 0, 0,
            // 1.
            bit[o] = word == "PLS" ? (power && !before) : (!power && before);
            before = power;
        }
        return true;
    }

    void scan() {
        const long long now = scans * scan_ms;
        // Cleared first, so cells in networks that END keeps from running count as unlit.
        lit.assign(rows(), std::vector<int>(10, 0));
        for (int first = 0; first < rows();) {
            int last = first;
            while (joined_to_next(last)) ++last;
            // Power is found for the whole network before its first output runs. Contacts thus see
            // what earlier networks wrote in this scan, but not what their own network is about to
            // write.
            const auto power = power_of(first, last);
            for (int y = first; y <= last; ++y) {
                if (!output(y, power[y][9], now)) {
                    // Time must move on in a scan cut short as well, or the timers would lag
                    // behind the simulator.
                    ++scans;
                    return;
                }
            }
            first = last + 1;
        }
        ++scans;
    }
};

// ------------------------------------------------------------ the comparison

void expect_same(const sim::State& state, Reference& reference, const std::string& where) {
    for (const char* o : {"Y0", "Y1", "M0", "M1", "S3", "T0", "T1", "C0", "C1"}) {
        EXPECT_EQ(state.bit(*sim::parse_operand(o)), reference.bit[o] == 1) << o << where;
    }
    for (int n : {0, 1}) {
        const std::string t = "T" + std::to_string(n), c = "C" + std::to_string(n);
        EXPECT_EQ(state.timer_ms[n], reference.timer_ms[t]) << t << where;
        EXPECT_EQ(state.count[n], reference.count[c]) << c << where;
    }
}

TEST(Reference, RandomProgramsScanAlike) {
    Generator generate{std::mt19937(20261222)};
    int compared = 0, with_links = 0;
    // The cap on attempts ends the loop even if the checker accepts too few programs; the count
    // after the loop then reports it.
    for (int attempt = 0; attempt < 200000 && compared < 4000; ++attempt) {
        RowList head = generate.program();
        if (!checker_accepts(head)) continue;
        std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
        // What the checker accepts here must also compile; a refusal is a failure and not a
        // program to skip.
        ASSERT_TRUE(std::holds_alternative<sim::Program>(compiled))
            << sim::describe(std::get<sim::Refusal>(compiled));
        const sim::Program& program = std::get<sim::Program>(compiled);
        ++compared;
        for (const sim::Network& network : program.networks) with_links += network.count > 1;

        const int scan_ms = 10 * (1 + generate.below(10));
        // `state` records the energized cells, `unlit` does not: the scan
        // then runs the networks of one row through their conditions.
        sim::State state(program, scan_ms), unlit(program, scan_ms);
        Reference reference(head.get(), scan_ms);
        sim::Energized lit;
        for (int scan = 0; scan < 40; ++scan) {
            for (int x = 0; x < 4; ++x) {
                if (generate.below(3) == 0) {
                    const bool on = !state.bit({sim::Letter::X, x});
                    state.set_input(x, on);
                    unlit.set_input(x, on);
                    // Inputs go into the reference under the short name that its contacts look up.
                    reference.bit["X" + std::to_string(x)] = on;
                }
            }
            sim::run_scan(program, state, &lit);
            sim::run_scan(program, unlit);
            reference.scan();
            const std::string where =
                " in scan " + std::to_string(scan) + " of program " + std::to_string(compared);
            expect_same(state, reference, where);
            EXPECT_TRUE(unlit == state) << "the scan without energized cells differs" << where;
            for (int y = 0; y < reference.rows(); ++y) {
                for (int x = 0; x < 10; ++x)
                    EXPECT_EQ(int{lit[y * 10 + x]}, reference.lit[y][x])
                        << "cell " << x << "," << y << where;
            }
            // The helpers only record failures, so the first program that differs ends the test
            // here instead of filling the log with the scans that follow.
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GE(compared, 4000);
    EXPECT_GT(with_links, 1000);  // joined rows are well represented
    std::printf("%d programs compared, %d networks of joined rows\n", compared, with_links);
}

// Same program, same inputs: the same states, bit for bit; a copy taken
// mid-run goes on exactly as the original.
TEST(Reference, RunsAreDeterministic) {
    Generator generate{std::mt19937(7)};
    for (int programs = 0; programs < 200;) {
        RowList head = generate.program();
        if (!checker_accepts(head)) continue;
        ++programs;
        const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
        sim::State first(program), second(program);
        std::mt19937 inputs(programs);
        std::optional<sim::State> copy;
        std::vector<int> toggles;
        // Values 4 to 7 toggle nothing, so scans with unchanged inputs are part of the run too.
        for (int scan = 0; scan < 50; ++scan) toggles.push_back(static_cast<int>(inputs() % 8));
        auto run = [&](sim::State& state, int from, int to) {
            for (int scan = from; scan < to; ++scan) {
                if (toggles[scan] < 4)
                    state.set_input(toggles[scan], !state.bit({sim::Letter::X, toggles[scan]}));
                sim::run_scan(program, state);
            }
        };
        run(first, 0, 25);
        // Taken between the two halves: the copy has to carry timers, counters and edge memory, or
        // the second half would run differently.
        copy = first;
        run(first, 25, 50);
        run(*copy, 25, 50);
        // The second state runs all 50 scans in one go and must end where the halved run ends.
        run(second, 0, 50);
        ASSERT_EQ(first, second);
        ASSERT_EQ(first, *copy);
    }
}

}  // namespace
