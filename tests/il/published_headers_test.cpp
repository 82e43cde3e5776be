// Every header ladder_il publishes, in a program that links ladder_il and
// ladder_model alone: each compiles there and what it declares links.
#include <gtest/gtest.h>

#include "il/checker.h"
#include "il/instruction_list.h"
#include "il/operand_text.h"

namespace {

TEST(PublishedHeaders, LinkWithTheModelAlone) {
    const model::RowList program = model::empty_program();
    EXPECT_EQ(il::check_program(program.get()), 0);
    EXPECT_FALSE(il::find_element(program.get(), "X0"));

    model::Grid grid;
    model::clear_grid(grid);
    il::InstructionTable lines;
    std::int16_t next = 0;
    il::clear_instructions(lines);
    il::translate_grid(grid, {lines, next});
    EXPECT_STREQ(lines[0], "NOP");

    EXPECT_EQ(il::is_operand_name("X0"), 1);
}

}  // namespace
