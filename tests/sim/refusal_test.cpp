// Programs the simulator refuses before the first scan, with the first cell
// refused in reading order.
#include <gtest/gtest.h>

#include "sim/program.h"
#include "tests/sim/grid_text.h"

using namespace model;

namespace {

using Reason = sim::Refusal::Reason;

// `row` and `column` count from 0 and name the cell that the refusal must point to, which needn't
// be the only wrong one.
struct RefusalCase {
    const char* name;
    std::vector<std::string> rows;
    Reason reason;
    int row;
    int column;
};

// Mostly one fault each. In "first_in_reading_order" row 0 has its fault in column 9 and row 1
// already in column 0: the expected answer is row 0, so rows come before columns.
// "columns_before_the_output" has two faults in one row, and the contact in column 1 wins over the
// coil in column 9.
const RefusalCase kCases[] = {
    {"contact_operand_out_of_range", {"1:X378 - - - - - - - - 9:Y0"}, Reason::bad_operand, 0, 0},
    {"contact_without_operand", {"1:X0 1 - - - - - - - 9:Y0"}, Reason::bad_operand, 0, 1},
    {"contact_of_unknown_letter", {"1:D0 - - - - - - - - 9:Y0"}, Reason::bad_operand, 0, 0},
    {"parallel_contact_operand",
     {"1:X0 - - - - - - - - 9:Y0", "2:M8256"},
     Reason::bad_operand,
     1,
     0},
    {"coil_on_an_input", {"1:X0 - - - - - - - - 9:X1"}, Reason::coil_on_input, 0, 9},
    {"coil_operand_out_of_range", {"1:X0 - - - - - - - - 9:S1000"}, Reason::bad_operand, 0, 9},
    {"timer_without_constant", {"1:X0 - - - - - - - - 9:T0"}, Reason::missing_constant, 0, 9},
    {"timer_constant_zero", {"1:X0 - - - - - - - - 9:T0:K0"}, Reason::missing_constant, 0, 9},
    {"counter_constant_too_large",
     {"1:X0 - - - - - - - - 9:C0:K32768"},
     Reason::missing_constant,
     0,
     9},
    {"counter_constant_without_k", {"1:X0 - - - - - - - - 9:C0:5"}, Reason::missing_constant, 0, 9},
    {"counter_constant_not_digits",
     {"1:X0 - - - - - - - - 9:C0:K5A"},
     Reason::missing_constant,
     0,
     9},
    {"parameter_on_an_output_coil",
     {"1:X0 - - - - - - - - 9:Y0:K5"},
     Reason::parameter_not_allowed,
     0,
     9},
    {"unknown_box_word", {"1:X0 - - - - - - - - 10:OUT:Y0"}, Reason::unknown_box, 0, 9},
    {"pulse_box_on_a_state_relay",
     {"1:X0 - - - - - - - - 10:PLS:S0"},
     Reason::box_operand_letter,
     0,
     9},
    {"set_box_on_a_timer", {"1:X0 - - - - - - - - 10:SET:T0"}, Reason::box_operand_letter, 0, 9},
    {"reset_box_on_an_input", {"1:X0 - - - - - - - - 10:RET:X0"}, Reason::box_operand_letter, 0, 9},
    {"end_with_operand", {"1:X0 - - - - - - - - 10:END:Y0"}, Reason::end_with_operand, 0, 9},
    {"set_box_without_operand", {"1:X0 - - - - - - - - 10:SET"}, Reason::box_without_operand, 0, 9},
    {"box_operand_out_of_range", {"1:X0 - - - - - - - - 10:RET:C256"}, Reason::bad_operand, 0, 9},
    {"first_in_reading_order",
     {"1:X0 - - - - - - - - 9:Y0:K1", "1:X999 - - - - - - - - 9:X0"},
     Reason::parameter_not_allowed,
     0,
     9},
    {"columns_before_the_output", {"1:X0 1:Q - - - - - - - 9:X0"}, Reason::bad_operand, 0, 1},
};

// Runs one test for each entry of kCases, so a wrong refusal fails under the name of its own case.
class Refused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, NamesTheFirstCellRefused) {
    const RefusalCase& refused = GetParam();
    const RowList head = program_from(refused.rows);
    const std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    // Must stop the test here: taking the refusal out of a compiled program would throw.
    ASSERT_TRUE(std::holds_alternative<sim::Refusal>(compiled));
    const sim::Refusal& refusal = std::get<sim::Refusal>(compiled);
    EXPECT_EQ(refusal.reason, refused.reason) << sim::describe(refusal);
    EXPECT_EQ(refusal.row, refused.row);
    EXPECT_EQ(refusal.column, refused.column);
}

// Test names may hold only letters, digits and underscores and must be unique, and so must the
// case names.
INSTANTIATE_TEST_SUITE_P(Programs, Refused, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checker comes first and gives its rule number.
TEST(Refused, ByTheCheckerWithItsRule) {
    // X0 is followed by an empty cell, so it looks like a branch end, which the checker doesn't
    // allow in the first row. The operands themselves are fine, so the refusal can only come from
    // the checker.
    const RowList head = program_from({"1:X0 . - - - - - - - 9:Y0"});
    const std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    ASSERT_TRUE(std::holds_alternative<sim::Refusal>(compiled));
    const sim::Refusal& refusal = std::get<sim::Refusal>(compiled);
    EXPECT_EQ(refusal.reason, Reason::checker);
    EXPECT_EQ(refusal.rule, 5);
    EXPECT_EQ(refusal.row, 0);
    EXPECT_EQ(refusal.column, 0);
    // The whole text is compared, so a change of wording in describe() has to be made here as
    // well.
    EXPECT_EQ(sim::describe(refusal),
              "the ladder check fails: ERROR NUM: 5\n"
              "row 0 column 0: a contact with an empty neighbour (a branch start or end) stands in "
              "the first row");
}

TEST(Refused, DescribedWithPlaceAndText) {
    // The input X1 stands where a coil writes; the message has to give both the place and the
    // operand's text.
    const RowList head = program_from({"1:X0 - - - - - - - - 9:X1"});
    EXPECT_EQ(sim::describe(std::get<sim::Refusal>(sim::compile(head.get()))),
              "row 0 column 9: a coil cannot drive an input 'X1'");
}

// Leftover names of wires, inverters and links are no operands; an id
// outside 0..26 is an empty cell, with no operand and no link.
TEST(Accepted, CellsWithoutOperands) {
    // Q9 and X999 would be refused in a contact, as the cases above show for such operands. Here
    // they stand in an inverter and in an id above 26, where names aren't read.
    const RowList head = program_from({"1:X0 11:junk 12:Q9 - - - - - - 9:Y0", "27:X999 40:Q 39"});
    const std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    // The refusal's text goes into the failure, and FAIL leaves the test before the program is
    // taken out.
    if (auto* refusal = std::get_if<sim::Refusal>(&compiled)) FAIL() << sim::describe(*refusal);
    const sim::Program& program = std::get<sim::Program>(compiled);
    // As many networks as rows means that each row stands alone. Had 39 counted as a link, the two
    // rows would share one network.
    EXPECT_EQ(program.networks.size(), program.rows.size()) << "39 joins no rows";
    // The used operands show the same for names: neither the leftover ones nor those under unknown
    // ids are listed.
    EXPECT_EQ(program.used.size(), 2u) << "X0 and Y0 only";
}

}  // namespace
