// The checks the monkey makes after every event see each kind of damage, and
// pass a sound state at the edges of every range.
#include "tests/shell/monkey/invariants.h"
#include "il/instruction_list.h"
#include "shell/editor_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace model;
using namespace shell;
using namespace il;

namespace {

// The editor's state with a new program of ten empty rows.
struct State {
    State() { editor_state.head = empty_program(); }
    // Searches by the stored number, not by position, and has no end test: the number must be in
    // the list.
    Row& row(int number) {
        Row* r = editor_state.head.get();
        while (r->row_number != number) r = r->next;
        return *r;
    }
    // Appends numbered empty rows until the list holds `rows`.
    void grow_to(int rows) {
        // Row 9 is the last row of a new program. Call this once per state, since a second call
        // would replace the link behind row 9.
        Row* last = &row(9);
        for (int y = 10; y < rows; ++y) {
            last->next = new Row{};
            last = last->next;
            // Numbers up to 32767 fit. One row more wraps to -32768, but the walk tests its count
            // before the number, so the excess is what gets reported.
            last->row_number = static_cast<std::int16_t>(y);
        }
    }
    // Value-initialised, so cells start with id 0 and terminated texts, and a case has only its
    // own damage to show.
    Grid grid{};
    EditorState editor_state{};
};

std::string broken(State& s) {
    return monkey::broken_invariant(s.grid, s.editor_state);
}

TEST(SoundState, HoldsAtTheEdgesOfEveryRange) {
    State s;
    // Rows 0 to 32767, the longest list that passes.
    s.grow_to(kMaxRows);
    s.editor_state.cur_x = kGridColumns - 1;
    s.editor_state.cur_y = kGridRows - 1;
    s.editor_state.top_row = kMaxRows - 1;
    s.editor_state.next_instruction = kInstructionLines - 1;
    // The highest valid id in the last cell of the last row, which is accepted only after the walk
    // has covered the whole list.
    s.row(kMaxRows - 1).cells[9].id = kMaxElementId;
    // One byte short of the field, so the terminator sits in its last byte.
    std::memset(s.editor_state.filename, 'A', sizeof s.editor_state.filename - 1);
    EXPECT_EQ(broken(s), "");
}

// One case: the change to a sound state and the exact text expected for it. The name becomes part
// of the test's name, so it must be unique and use only letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<void(State&)> make;
    const char* report;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class Damaged : public ::testing::TestWithParam<Damage> {};

// Each case gets a fresh state, and the whole text is compared, so a wrong place or id in the
// report fails too.
TEST_P(Damaged, IsReported) {
    State s;
    GetParam().make(s);
    EXPECT_EQ(broken(s), GetParam().report);
}

// Overwrites all N bytes, the terminator included.
template <std::size_t N>
void fill(char (&field)[N]) {
    std::memset(field, 'A', N);
}

// The index cases lie one step outside their ranges. In row_numbers two rows end up numbered 4,
// and the walk stops at the first, in position 3.
INSTANTIATE_TEST_SUITE_P(
    EveryInvariant, Damaged,
    ::testing::Values(
        Damage{"column_past_grid", [](State& s) { s.editor_state.cur_x = 10; }, "cur_x is 10"},
        Damage{"negative_column", [](State& s) { s.editor_state.cur_x = -1; }, "cur_x is -1"},
        Damage{"row_past_grid", [](State& s) { s.editor_state.cur_y = 10; }, "cur_y is 10"},
        Damage{"negative_top_row", [](State& s) { s.editor_state.top_row = -1; }, "tabley is -1"},
        Damage{"instruction_index_past_table",
               [](State& s) { s.editor_state.next_instruction = 100; }, "cmdtey is 100"},
        Damage{"file_name", [](State& s) { fill(s.editor_state.filename); },
               "filename without its terminating NUL"},
        Damage{"search_text", [](State& s) { fill(s.editor_state.search_text); },
               "find without its terminating NUL"},
        Damage{"instruction_line", [](State& s) { fill(s.editor_state.instructions[42]); },
               "instruction line 42 without its terminating NUL"},
        Damage{"clipboard_id", [](State& s) { s.editor_state.clipboard.id = 27; },
               "the clipboard cell holds an unknown id (id 27)"},
        Damage{"view_grid_id", [](State& s) { s.grid[3][4].id = -1; },
               "view grid cell (3, 4) holds an unknown id (id -1)"},
        Damage{"view_grid_name", [](State& s) { fill(s.grid[0][9].name); },
               "view grid cell (0, 9) holds a name without its terminating NUL (id 0)"},
        Damage{"undo_grid_msg", [](State& s) { fill(s.editor_state.undo_grid[9][0].spare_text); },
               "undo grid cell (9, 0) holds a msg without its terminating NUL (id 0)"},
        Damage{"row_canshu", [](State& s) { fill(s.row(5).cells[2].parameter); },
               "row 5 cell 2 holds a canshu without its terminating NUL (id 0)"},
        Damage{"row_id", [](State& s) { s.row(8).cells[7].id = 32767; },
               "row 8 cell 7 holds an unknown id (id 32767)"},
        Damage{"row_numbers", [](State& s) { s.row(3).row_number = 4; }, "row 3 is numbered 4"},
        Damage{"no_rows", [](State& s) { s.editor_state.head.reset(); }, "the program has no rows"},
        Damage{"too_many_rows", [](State& s) { s.grow_to(kMaxRows + 1); },
               "the list holds more than 32768 rows"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
