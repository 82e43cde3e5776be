// Each rule of the scan on a small grid, driven by an input script whose
// expectations the run must meet.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/program.h"
#include "sim/scan.h"
#include "sim/script.h"
#include "tests/sim/grid_text.h"

using namespace model;

namespace {

// A script line is a time in ms followed by an input to set or a value to expect. Inputs given for
// a time act in the scan of that time, and expectations for the same time see its result: "0 X0=1"
// and "0 expect Y0=1" can both hold in the first scan.
struct RuleCase {
    const char* name;
    std::vector<std::string> rows;
    const char* script;
    // Cases that leave this out write their times in steps of 10 ms. The one that sets 35 shows a
    // timer of 100 ms still open at 70 and closed at 105, the first scan at or past its preset.
    int scan_ms = sim::kDefaultScanMs;
};

// Rung shorthands: a contact or two, wires to column 8, an output.
const RuleCase kCases[] = {
    {"series_contacts",
     {"1:X0 1:X1 - - - - - - - 9:Y0"},
     "0 X0=1\n0 expect Y0=0\n10 X1=1\n10 expect Y0=1\n20 X0=0\n20 expect Y0=0\n"},
    {"normally_closed_contact",
     {"3:X0 - - - - - - - - 9:Y0"},
     "0 expect Y0=1\n10 X0=1\n10 expect Y0=0\n"},
    {"parallel_contact_closes_over_the_cell_above",
     {"1:X0 1:X1 - - - - - - - 9:Y0", "2:X2"},
     "0 X1=1\n0 expect Y0=0\n10 X2=1\n10 expect Y0=1\n20 X2=0\n20 X0=1\n20 expect Y0=1\n"
     "30 X1=0\n30 expect Y0=0\n"},
    {"parallel_contacts_join_three_rows",
     {"1:X0 - - - - - - - - 9:Y0", "2:X1", "2:X2"},
     "0 X2=1\n0 expect Y0=1\n10 X2=0\n10 expect Y0=0\n10 X2=0\n20 X1=1\n20 expect Y0=1\n"},
    {"links_join_two_rows",
     {"14:X0 24 1:X1 - - - - - - 9:Y1", "1:X2"},
     "0 X1=1\n0 expect Y1=0\n10 X2=1\n10 expect Y1=1\n20 X2=0\n20 X0=1\n20 expect Y1=1\n"},
    {"links_join_three_rows",
     {"14:X0 24 - - - - - - - 9:Y0", "14:X1 24 - - - - - - - 9:Y1", "1:X2"},
     "0 expect Y0=0\n0 expect Y1=0\n10 X2=1\n10 expect Y0=1\n10 expect Y1=1\n"
     "20 X2=0\n20 X0=1\n20 expect Y1=1\n30 X0=0\n30 expect Y0=0\n"},
    {"inverter_inverts_the_power_at_its_left",
     {"1:X0 12 - - - - - - - 9:Y0"},
     "0 expect Y0=1\n10 X0=1\n10 expect Y0=0\n"},
    {"rising_edge_in_the_first_scan",
     {"7:X0 - - - - - - - - 9:Y0"},
     "0 X0=1\n0 expect Y0=1\n10 expect Y0=0\n20 X0=0\n20 expect Y0=0\n30 X0=1\n30 expect Y0=1\n"
     "40 expect Y0=0\n"},
    {"falling_edge_not_in_the_first_scan",
     {"5:X0 - - - - - - - - 9:Y0"},
     "0 expect Y0=0\n10 X0=1\n10 expect Y0=0\n20 X0=0\n20 expect Y0=1\n30 expect Y0=0\n"},
    // The edge memory follows X0 while the rung in front is unpowered, so a
    // rise seen then is not seen again once X1 closes.
    {"edge_memory_follows_its_operand_while_unpowered",
     {"1:X1 7:X0 - - - - - - - 9:Y0"},
     "0 X0=1\n0 expect Y0=0\n10 X1=1\n10 expect Y0=0\n"},
    {"timer_closes_in_the_exact_scan",
     {"1:X0 - - - - - - - - 9:T0:K3", "1:T0 - - - - - - - - 9:Y0"},
     "100 X0=1\n100 expect T0.ms=0\n390 expect T0.ms=290\n390 expect T0=0\n390 expect Y0=0\n"
     "400 expect T0.ms=300\n400 expect T0=1\n400 expect Y0=1\n600 expect T0.ms=500\n"},
    {"timer_resets_when_unpowered",
     {"1:X0 - - - - - - - - 9:T0:K3"},
     "0 X0=1\n300 expect T0=1\n310 X0=0\n310 expect T0=0\n310 expect T0.ms=0\n"
     "320 X0=1\n320 expect T0.ms=0\n610 expect T0=0\n620 expect T0=1\n"},
    {"timer_time_follows_the_scan_time",
     {"1:X0 - - - - - - - - 9:T1:K1"},
     "0 X0=1\n0 expect T1.ms=0\n35 expect T1.ms=35\n70 expect T1=0\n105 expect T1=1\n",
     35},
    {"counter_counts_holds_and_resets",
     {"1:X0 - - - - - - - - 9:C2:K2", "1:X1 - - - - - - - - 10:RET:C2"},
     "0 X0=1\n0 expect C2.count=1\n10 expect C2.count=1\n20 X0=0\n30 X0=1\n30 expect C2.count=2\n"
     "30 expect C2=1\n40 X0=0\n50 X0=1\n50 expect C2.count=2\n60 X1=1\n60 expect C2.count=0\n"
     "60 expect C2=0\n70 X1=0\n70 expect C2.count=0\n"},
    {"set_and_reset_boxes",
     {"1:X0 - - - - - - - - 10:SET:M5", "1:X1 - - - - - - - - 10:RET:M5"},
     "0 X0=1\n0 expect M5=1\n10 X0=0\n10 expect M5=1\n20 X1=1\n20 expect M5=0\n30 X1=0\n"
     "30 expect M5=0\n"},
    {"reset_of_a_timer_clears_its_time",
     {"1:X0 - - - - - - - - 9:T0:K9", "1:X1 - - - - - - - - 10:RET:T0"},
     "0 X0=1\n50 expect T0.ms=50\n60 X1=1\n60 expect T0.ms=0\n70 X1=0\n70 expect T0.ms=0\n"
     "80 expect T0.ms=10\n"},
    {"pulse_on_rise_and_fall",
     {"1:X0 - - - - - - - - 10:PLS:M0", "1:X0 - - - - - - - - 10:PLF:Y1"},
     "0 expect M0=0\n0 expect Y1=0\n10 X0=1\n10 expect M0=1\n20 expect M0=0\n30 X0=0\n"
     "30 expect Y1=1\n30 expect M0=0\n40 expect Y1=0\n"},
    {"end_stops_the_rows_below",
     {"1:X0 - - - - - - - - 10:END", "1:X1 - - - - - - - - 9:Y0"},
     "0 X1=1\n0 expect Y0=1\n10 X0=1\n10 X1=0\n10 expect Y0=1\n20 X0=0\n20 expect Y0=0\n"},
    // END in the top row of a network stops its lower rows too.
    {"end_stops_its_own_network",
     {"14:X0 24 1:X2 - - - - - - 10:END", "1:X1 - - - - - - - - 9:Y0"},
     "0 expect Y0=0\n10 X1=1\n10 X2=1\n10 expect Y0=0\n20 X2=0\n20 expect Y0=1\n"},
    {"double_coil_last_one_wins",
     {"1:X0 - - - - - - - - 9:Y0", "1:X1 - - - - - - - - 9:Y0"},
     "0 X0=1\n0 expect Y0=0\n10 X1=1\n10 X0=0\n10 expect Y0=1\n"},
    // Separate networks see an output of the rows above in the same scan.
    {"rows_below_see_new_values_at_once",
     {"1:X0 - - - - - - - - 9:M0", "1:M0 - - - - - - - - 9:Y0"},
     "0 X0=1\n0 expect Y0=1\n"},
    // A network's power is found before its outputs act: row 0 reads M0 as
    // it stood when the network was reached, one scan behind row 1's coil.
    {"a_network_acts_after_its_power_is_found",
     {"14:X0 24 1:M0 - - - - - - 9:Y0", "1:X1 - - - - - - - - 9:M0"},
     "0 X1=1\n0 expect M0=1\n0 expect Y0=0\n10 expect Y0=1\n"},
    // A force holds a coil's bit against its rung; released, the bit keeps the
    // forced value until the coil next writes it, in the next scan.
    {"force_holds_a_coil_against_its_rung",
     {"1:X0 - - - - - - - - 9:Y0", "1:Y0 - - - - - - - - 9:M0"},
     "0 X0=1\n0 expect Y0=1\n10 force Y0=0\n10 expect Y0=0\n10 expect M0=0\n"
     "20 X0=0\n20 force Y0=1\n20 expect Y0=1\n20 expect M0=1\n30 release Y0\n30 expect Y0=0\n"
     "30 expect M0=0\n"},
    // A force lasts until its own bit is released: forcing it again, or
    // releasing a bit never forced, leaves it held.
    {"force_lasts_until_its_own_release",
     {"1:X0 - - - - - - - - 9:Y0"},
     "0 force Y0=1\n0 force Y0=1\n0 release M5\n10 expect Y0=1\n20 release Y0\n"
     "20 X0=1\n20 expect Y0=1\n30 X0=0\n30 expect Y0=0\n"},
    // Every writer of a bit is held: SET and RET boxes, a timer's and a
    // counter's own bit, whose time and count run on as the program drives them.
    {"force_holds_against_set_reset_timer_and_counter",
     {"1:X0 - - - - - - - - 10:SET:M1", "1:X1 - - - - - - - - 10:RET:M1",
      "1:X0 - - - - - - - - 9:T0:K1", "1:X0 - - - - - - - - 9:C0:K1"},
     "0 force M1=0\n0 force T0=1\n0 force C0=0\n0 X0=1\n0 expect M1=0\n0 expect T0=1\n"
     "0 expect C0=0\n0 expect C0.count=1\n100 expect T0.ms=100\n100 expect T0=1\n"
     "110 force M1=1\n110 X1=1\n110 X0=0\n110 expect M1=1\n110 expect T0=1\n"
     "110 expect T0.ms=0\n120 release M1\n120 release T0\n120 release C0\n120 expect M1=0\n"
     "120 expect T0=0\n120 expect C0=1\n"},
    {"operand_names_with_leading_zeros",
     {"1:X001 - - - - - - - - 9:Y010", "1:Y10 - - - - - - - - 9:M0"},
     "0 X1=1\n0 expect Y10=1\n0 expect M0=1\n"},
};

// Carries only the parameter; each test builds its own program and state, so no case can affect
// another.
class ScanRule : public ::testing::TestWithParam<RuleCase> {};

// Takes a case through the whole chain: text to grid, grid to compiled program, script to steps,
// then a run that returns the expectations not met. An empty result passes.
TEST_P(ScanRule, ScriptExpectationsHold) {
    const RuleCase& rule = GetParam();
    const RowList head = program_from(rule.rows);
    std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    // FAIL leaves the test, so the std::get below is reached only with a compiled program.
    if (auto* refusal = std::get_if<sim::Refusal>(&compiled)) FAIL() << sim::describe(*refusal);
    const sim::Program& program = std::get<sim::Program>(compiled);
    std::istringstream text(rule.script);
    auto script = sim::parse_script(text);
    // A mistake in a case's script stops the test here and is not mistaken for a broken rule.
    ASSERT_TRUE(std::holds_alternative<std::vector<sim::Step>>(script));
    const auto& steps = std::get<std::vector<sim::Step>>(script);
    // The scan time belongs to the state, not to the program, so this is where a case's own value
    // takes effect.
    sim::State state(program, rule.scan_ms);
    // The run goes on to the time of the last step, so the closing expectations are checked too.
    // Each unmet one is added as a failure without stopping, and one run shows them all.
    for (const sim::Failure& failure :
         sim::run_script(program, steps, state, sim::last_time(steps))) {
        ADD_FAILURE() << "line " << failure.expectation.line << " at "
                      << failure.expectation.time_ms << " ms: expected "
                      << failure.expectation.value << ", found " << failure.found;
    }
}

// Gives names such as Rules/ScanRule.ScriptExpectationsHold/series_contacts; two cases with the
// same name would clash.
INSTANTIATE_TEST_SUITE_P(Rules, ScanRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The energized cells of a scan: closed contacts, powered wires and outputs.
TEST(Energized, ClosedContactsAndPoweredCells) {
    const RowList head = program_from({"1:X0 3:X1 - - - - - - - 9:Y0"});
    const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
    sim::State state(program);
    // Opens the normally closed contact. With X1 at 0 it would be closed, and a closed contact is
    // lit even without power, so the row would not be all zeros.
    state.set_input(1, true);
    sim::Energized lit;
    sim::run_scan(program, state, &lit);
    // The text has one row, but a program has at least ten, and the list covers the empty ones
    // too: 100 entries.
    ASSERT_EQ(lit.size(), 10u * kGridColumns);
    const std::vector<std::uint8_t> row0(lit.begin(), lit.begin() + kGridColumns);
    EXPECT_EQ(row0, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Both inputs swap, which closes both contacts: X0 because it is 1, X1 because it is 0. Power
    // then reaches every cell of the row.
    state.set_input(0, true);
    state.set_input(1, false);
    // The same list is handed in again, so this also checks that a scan replaces the old values.
    sim::run_scan(program, state, &lit);
    const std::vector<std::uint8_t> row0_on(lit.begin(), lit.begin() + kGridColumns);
    EXPECT_EQ(row0_on, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// Cells below a powered END are not evaluated and so not energized.
TEST(Energized, NothingBelowAnEnd) {
    // X1 stays 0, so the normally closed contact in row 1 would be lit if that row were evaluated;
    // a plain contact would read 0 either way and prove nothing.
    const RowList head = program_from({"1:X0 - - - - - - - - 10:END", "3:X1 - - - - - - - - 9:Y0"});
    const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
    sim::State state(program);
    state.set_input(0, true);
    sim::Energized lit;
    sim::run_scan(program, state, &lit);
    // The END that stops the scan is still lit itself, in column 9 of row 0.
    EXPECT_EQ(lit[9], 1);
    // Row 1 starts one row's width into the flat list.
    for (int x = 0; x < kGridColumns; ++x) EXPECT_EQ(lit[kGridColumns + x], 0) << x;
}

// The counter, the timer and the rising-edge contact give the state a count, a running time and an
// edge memory, so copying, comparing and resetting are tried on more than plain bits.
TEST(State, CopiedComparedAndReset) {
    const RowList head =
        program_from({"1:X0 - - - - - - - - 9:C0:K5", "7:X0 - - - - - - - - 9:T0:K1"});
    const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
    const sim::State fresh(program);
    sim::State state(program);
    state.set_input(0, true);
    sim::run_scan(program, state);
    // Taken after X0 rose: C0 has counted 1 and T0 has just been powered.
    const sim::State kept = state;
    EXPECT_EQ(kept, state);
    EXPECT_NE(kept, fresh);
    // No input changes, yet the state must: X0 is still 1, so the rising-edge contact opens and T0
    // loses its power, while C0 stays at 1. The copy in kept must not follow.
    sim::run_scan(program, state);
    EXPECT_NE(kept, state);
    // Equality with a state that never ran means the inputs are cleared as well; X0 was still 1
    // here.
    state.reset();
    EXPECT_EQ(state, fresh);
}

}  // namespace
