// The instruction list run as a controller runs it, against the picture: the
// machine on listed lines, the comparison on layouts that agree and that do
// not, and random programs run on the simulator, where every network called
// agreeing must give each output the power its list gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/instruction_list_machine.h"
#include "sim/list_picture_agreement.h"
#include "sim/operand.h"
#include "sim/scan.h"
#include "sim/state.h"
#include "tests/sim/grid_text.h"
#include "tests/support/random_program.h"

using namespace sim;
using random_program::checker_accepts;
using random_program::Generator;

namespace {

std::string reading_text(const ListReading& reading) {
    std::string text;
    for (const ListedOutput& output : reading.outputs)
        text += (text.empty() ? "" : ", ") + output.label + " = " + output.power.text();
    return reading.unreadable.empty() ? text : text + " [unreadable: " + reading.unreadable + "]";
}

TEST(InstructionListMachine, ReadsTheTranslatorsLines) {
    const struct {
        std::vector<std::string> lines;
        const char* reading;
    } kCases[] = {
        {{"LD  X0", "AND  X1", "OR  X2", "AND  X3", "OUT Y0"}, "Y0 = ((X0 & X1) | X2) & X3"},
        {{"LDI  X0", "ANDI  X001", "ORI  M3", "INV  ", "OUT M1"}, "M1 = !((!X0 & !X1) | !M3)"},
        {{"LDP  X3", "ANDF  Y1", "ORP  C2", "OUT T0 K10"}, "T0 = (rise(X3) & fall(Y1)) | rise(C2)"},
        // A line before any load works on what the rung above left.
        {{"AND  X1", "OUT Y0"}, "Y0 = previous & X1"},
        // An output keeps the result; later rows read what an output wrote.
        {{"LD  X0", "OUT Y0", "SET  M0", "LD  Y0", "AND  M0", "OUT Y1"},
         "Y0 = X0, SET M0 = X0, Y1 = X0 & (X0 | M0)"},
        {{"LD  X0", "RET  Y0", "LD  Y0", "OUT Y1"}, "RET Y0 = X0, Y1 = !X0 & Y0"},
        {{"LD  X0", "OUT T0 K5", "PLS  M0", "LD  T0", "OR  M0", "OUT Y1"},
         "T0 = X0, PLS M0 = X0, Y1 = T0' | M0'"},
        {{"LD  X4", "END  ", "NOP", "NOP"}, "END = X4"},
        {{"LD  X0", "ANB", "OUT Y0"}, " [unreadable: ANB]"},
        // What the translator writes for a link alone in column 9.
        {{"LD  X0", "OUT "}, " [unreadable: OUT ]"},
    };
    for (const auto& c : kCases) EXPECT_EQ(reading_text(read_instruction_list(c.lines)), c.reading);
}

// Rows in the form of grid_text.h: "1:X0 - 9:Y0" is X0, a wire, the coil Y0.
TEST(ListPictureAgreement, WarnsWhereTheListReadsANetworkOtherwise) {
    const struct {
        std::vector<std::string> rows;
        std::vector<std::string> warnings;
    } kCases[] = {
        // A parallel contact outside column 0.
        {{"1:X0 1:X1 1:X3 - - - - - - 9:Y0", ". 2:X2"},
         {"row 0: the instruction list reads this network as Y0 = ((X0 & X1) | X2) & X3, the "
          "picture as Y0 = X0 & (X1 | X2) & X3; place the parallel branch in column 0"}},
        // A coil with a link above a second rung.
        {{"1:X0 - - - - - - - - 22:Y0", "1:X1 - - - - - - - - 9:Y1"},
         {"row 0: the instruction list reads this network as Y0 = X0, Y1 = X1, the picture as "
          "Y0 = X0 | X1, Y1 = X0 | X1; remove the link on the output column"}},
        // Both, and the coil of the branch row not listed at all.
        {{"1:X0 1:X1 1:X3 - - - - - - 22:Y0", ". 2:X2 . . . . . . . 9:Y1"},
         {"row 0: the instruction list reads this network as Y0 = ((X0 & X1) | X2) & X3, the "
          "picture as Y0 = X0 & (X1 | X2) & X3, Y1 = X0 & (X1 | X2) & X3; place the parallel "
          "branch in column 0 and remove the link on the output column"}},
        // A link alone on the output column, listed as an OUT of nothing.
        {{"1:X1 - - - - - - - - 13"},
         {"row 0: the instruction list has a line no controller reads: 'OUT '; remove the link "
          "on the output column"}},
        // Each network on its own: the first agrees, the second starts on a wire.
        {{"1:X0 - - - - - - - - 9:Y0", "- 3:X1 - - - - - - - 9:Y1"},
         {"row 1: the instruction list reads this network as Y1 = previous & !X1, the picture "
          "as Y1 = !X1; start the rung with a contact in column 0"}},
        {{"1:X0 1:X1 - - - - - - - 9:Y0", "2:X2", "2:X3"},
         {"row 0: the instruction list reads this network as Y0 = (X0 | X2) & X1, the picture "
          "as Y0 = (X0 | X2 | X3) & X1; draw at most one branch row under each rung"}},
    };
    for (const auto& c : kCases) {
        const model::RowList head = program_from(c.rows);
        std::vector<std::string> lines;
        for (const ListPictureWarning& warning : list_picture_warnings(head.get()))
            lines.push_back(warning.line);
        EXPECT_EQ(lines, c.warnings) << c.rows[0];
    }
    const model::RowList head = program_from(kCases[0].rows);
    EXPECT_EQ(list_picture_warnings(head.get()).at(0).summary,
              "row 0: the list differs; place the parallel branch in column 0");
}

TEST(ListPictureAgreement, LayoutsTheListFollows) {
    const std::vector<std::vector<std::string>> kAgreeing = {
        {"1:X0 1:X1 - - - - - - - 9:Y0"},
        {"1:X0 1:X1 - - - - - - - 9:Y0", "2:X2"},
        {"3:X2 3:X1 12 5:X3 - - - - - 9:Y0", "4:X4"},
        {"7:X3 3:M0 - - - - - - - 9:T0:K10", "1:T0 - - - - - - - - 9:Y1"},
        {"1:X0 - - - - - - - - 9:C0:K3", "1:X1 - - - - - - - - 10:RET:C0"},
        {"1:X0 1:Y0 - - - - - - - 10:SET:M0", "2:M1", "1:X4 - - - - - - - - 10:END"},
        {"1:X0 3:X1 - - - - - - - 9:Y0", "2:Y0"},
    };
    for (const auto& rows : kAgreeing) {
        const model::RowList head = program_from(rows);
        const auto compiled = compile(head.get());
        ASSERT_TRUE(std::holds_alternative<Program>(compiled)) << rows[0];
        const auto comparisons = compare_list_with_picture(head.get(), std::get<Program>(compiled));
        EXPECT_FALSE(comparisons.empty()) << rows[0];
        for (const NetworkComparison& comparison : comparisons)
            EXPECT_TRUE(comparison.agree) << describe(comparison);
    }
}

// ------------------------------------------------------------ random programs

// The program run over its first `networks` networks only: what the next
// network is reached with.
Program first_networks(const Program& program, std::size_t networks) {
    Program prefix = program;
    prefix.networks.resize(networks);
    prefix.rungs.resize(networks);  // the compact form: one rung a network, read in order
    return prefix;
}

const Network& network_at(const Program& program, int first_row) {
    for (const Network& network : program.networks) {
        if (static_cast<int>(network.first) == first_row) return network;
    }
    return program.networks.front();
}

// The value an input has when the network is reached in `state`: an edge
// condition from the memory of an edge contact of the network (all contacts
// of one operand and edge in a network see the same history).
bool input_value(const Input& input, const Program& program, const Network& network,
                 const State& state, std::mt19937& random) {
    const bool bit = state.bits[input.place] != 0;
    if (input.kind == Input::Kind::bit) return bit;
    if (input.kind == Input::Kind::rising || input.kind == Input::Kind::falling) {
        const Pass pass =
            input.kind == Input::Kind::rising ? Pass::rising_contact : Pass::falling_contact;
        for (std::uint32_t r = network.first; r < network.first + network.count; ++r) {
            for (const FlatCell& cell : program.rows[r].cells) {
                if (cell.pass != pass || cell.bit != input.place) continue;
                const bool before = state.edges[cell.edge] != 0;
                return pass == Pass::rising_contact ? bit && !before : !bit && before;
            }
        }
        ADD_FAILURE() << "no contact for " << input_name(input);
    }
    // What the rung above left, or a bit an output rewrote: an agreeing
    // network does not depend on it.
    return (random() & 1) != 0;
}

TEST(ListPictureAgreement, AgreeingNetworksRunAsListedOnTheSimulator) {
    Generator generate{std::mt19937(20261229)};
    std::mt19937 random(5);
    int programs = 0, agreeing = 0, differing = 0, outputs_checked = 0;
    for (int attempt = 0; attempt < 200000 && programs < 2000; ++attempt) {
        model::RowList head = generate.program();
        if (!checker_accepts(head)) continue;
        const auto compiled = compile(head.get());
        ASSERT_TRUE(std::holds_alternative<Program>(compiled));
        const Program& program = std::get<Program>(compiled);
        ++programs;
        const std::vector<NetworkComparison> comparisons =
            compare_list_with_picture(head.get(), program);
        std::vector<Program> prefixes;
        for (std::size_t k = 0; k < program.networks.size(); ++k)
            prefixes.push_back(first_networks(program, k));
        for (const NetworkComparison& comparison : comparisons)
            (comparison.agree ? agreeing : differing) += 1;

        State state(program);
        Energized lit;
        for (int scan = 0; scan < 20; ++scan) {
            for (int x = 0; x < 4; ++x) {
                if (random() % 3 == 0) state.set_input(x, !state.bit({Letter::X, x}));
            }
            std::vector<State> reached;
            for (const Program& prefix : prefixes) {
                reached.push_back(state);
                run_scan(prefix, reached.back());
            }
            run_scan(program, state, &lit);
            const auto powered_end = [&](std::uint32_t row) {
                return program.rows[row].output.act == Act::end &&
                       lit[row * model::kGridColumns + model::kOutputColumn] != 0;
            };
            bool ended = false;  // a powered END above: the rest of the scan did not run
            std::size_t n = 0;
            for (const NetworkComparison& comparison : comparisons) {
                const Network& network = network_at(program, comparison.first_row);
                for (std::uint32_t row = network_at(program, 0).first; row < network.first; ++row)
                    ended = ended || powered_end(row);
                if (ended) break;
                while (program.networks[n].first != network.first) ++n;
                const auto value = [&](const Input& input) {
                    return input_value(input, program, network, reached[n], random);
                };
                bool ended_here = false;
                for (std::size_t o = 0; o < comparison.picture.size() && !ended_here; ++o) {
                    const NetworkOutput& output = comparison.picture[o];
                    const bool power =
                        lit[output.row * model::kGridColumns + model::kOutputColumn] != 0;
                    // The picture's formula is the scan's power flow.
                    ASSERT_EQ(output.power.evaluate(value), power)
                        << output.label << " = " << output.power.text() << " in program "
                        << programs << " scan " << scan;
                    if (comparison.agree) {
                        ASSERT_EQ(comparison.list[o].power.evaluate(value), power)
                            << describe(comparison) << " (called agreeing) in program " << programs
                            << " scan " << scan;
                        ++outputs_checked;
                    }
                    ended_here = powered_end(static_cast<std::uint32_t>(output.row));
                }
            }
        }
    }
    EXPECT_GE(programs, 2000);
    // Both verdicts are well represented.
    EXPECT_GT(agreeing, 1000);
    EXPECT_GT(differing, 200);
    std::printf("%d programs: %d networks agreeing, %d differing; %d outputs checked\n", programs,
                agreeing, differing, outputs_checked);
}

}  // namespace
