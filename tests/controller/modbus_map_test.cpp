// What each request is answered with, and the table image of a state: the
// addresses of every served block, and writes that reach the state.
#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/modbus_map.h"
#include "sim/program.h"

using namespace controller;

namespace {

TEST(ModbusMap, EachRequestIsServedOrRefusedWithItsException) {
    // Each pdu is a function code followed by big-endian 16-bit fields, usually a start address
    // and a count. In the second row 0x0179 is 377 and the count is 2, so the request ends at coil
    // 378, one past X377, and gets exception 2. An expected 0 means the request is served; 1
    // refuses the function, 2 the address range and 3 a malformed count, length or value.
    const struct {
        const char* what;
        std::vector<std::uint8_t> pdu;
        int exception;
    } kCases[] = {
        {"read X0..X377", {0x01, 0x00, 0x00, 0x01, 0x7A}, 0},
        {"read X377 and the next, unserved", {0x01, 0x01, 0x79, 0x00, 0x02}, 2},
        {"read Y as coils 1000..", {0x01, 0x03, 0xE8, 0x00, 0x10}, 0},
        {"read M8255 (coil 10255)", {0x01, 0x28, 0x0F, 0x00, 0x01}, 0},
        {"read coils 0 of them", {0x01, 0x00, 0x00, 0x00, 0x00}, 3},
        {"read coils, 2001 of them", {0x01, 0x00, 0x00, 0x07, 0xD1}, 3},
        {"read coils, a byte short", {0x01, 0x00, 0x00, 0x00}, 3},
        {"read Y discrete inputs", {0x02, 0x00, 0x00, 0x00, 0x08}, 0},
        {"read C255 bit (4255)", {0x02, 0x10, 0x9F, 0x00, 0x01}, 0},
        {"read discrete input 500", {0x02, 0x01, 0xF4, 0x00, 0x01}, 2},
        {"read T times", {0x04, 0x00, 0x00, 0x00, 0x7D}, 0},
        {"read 126 registers", {0x04, 0x00, 0x00, 0x00, 0x7E}, 3},
        {"read C counts 1000..", {0x04, 0x03, 0xE8, 0x00, 0x02}, 0},
        {"read holding registers", {0x03, 0x00, 0x00, 0x00, 0x01}, 1},
        {"write X3", {0x05, 0x00, 0x03, 0xFF, 0x00}, 0},
        {"write X3 with 0x1234", {0x05, 0x00, 0x03, 0x12, 0x34}, 3},
        {"write Y0 (coil 1000), only read", {0x05, 0x03, 0xE8, 0xFF, 0x00}, 2},
        {"write M0", {0x05, 0x07, 0xD0, 0x00, 0x00}, 0},
        {"write X0..X9", {0x0F, 0x00, 0x00, 0x00, 0x0A, 0x02, 0xFF, 0x03}, 0},
        {"write X0..X9, byte count wrong", {0x0F, 0x00, 0x00, 0x00, 0x0A, 0x01, 0xFF}, 3},
        {"write X376..X385", {0x0F, 0x01, 0x78, 0x00, 0x0A, 0x02, 0xFF, 0x03}, 2},
        {"write register", {0x06, 0x00, 0x00, 0x00, 0x01}, 1},
        {"no function code", {}, 1},
        {"an unknown function", {0x2B, 0x0E, 0x01, 0x00}, 1},
    };
    for (const auto& c : kCases) EXPECT_EQ(exception_for(c.pdu), c.exception) << c.what;
}

TEST(ModbusMap, TheImageHoldsEveryBlockAndWritesReachTheState) {
    const sim::Program program;
    sim::State state(program);
    // Operand numbers count as plain decimals here: Y 377 lands at discrete input 0 + 377 and at
    // coil 1000 + 377.
    state.bits[sim::bit_index({sim::Letter::Y, 377})] = 1;
    state.bits[sim::bit_index({sim::Letter::M, 8255})] = 1;
    state.bits[sim::bit_index({sim::Letter::T, 2})] = 1;
    state.bits[sim::bit_index({sim::Letter::C, 255})] = 1;
    // A time register counts tenths of a second and drops the remainder, so 1290 ms reads 12. The
    // next timer would come to 1,000,000, and its register is held at 65535 instead of wrapping.
    state.timer_ms[4] = 1290;
    state.timer_ms[5] = 100'000'000;  // longer than a register holds
    state.count[7] = 3;
    TableImage image;
    image.publish(state);
    // A reference to the image's own tables, not a copy. The const covers the struct but not the
    // arrays its members point to, so coils can be written through it further down.
    const modbus_mapping_t& tables = *image.mapping();
    EXPECT_EQ(tables.tab_input_bits[377], 1);
    EXPECT_EQ(tables.tab_bits[1377], 1);
    EXPECT_EQ(tables.tab_bits[10255], 1);
    EXPECT_EQ(tables.tab_input_bits[3002], 1);
    EXPECT_EQ(tables.tab_input_bits[4255], 1);
    EXPECT_EQ(tables.tab_input_registers[4], 12);
    EXPECT_EQ(tables.tab_input_registers[5], 65535);
    EXPECT_EQ(tables.tab_input_registers[1007], 3);
    EXPECT_EQ(tables.tab_bits[0], 0);

    // What modbus_reply leaves in the tables after "write X0..X9" and "write S999".
    const std::vector<std::uint8_t> write_x = {0x0F, 0x00, 0x00, 0x00, 0x0A, 0x02, 0x05, 0x02};
    // No server runs here, so the loop sets the coils as the request would. Its data bytes are
    // read low bit first: 0x05 gives X0 and X2, 0x02 gives X9.
    for (int x = 0; x < 10; ++x) tables.tab_bits[x] = x == 0 || x == 2 || x == 9;
    image.take_writes(write_x, state);
    // 0x2EDF is 11999, that is coil 11000 + 999 for S999, and 0xFF00 switches a single coil on.
    const std::vector<std::uint8_t> write_s = {0x05, 0x2E, 0xDF, 0xFF, 0x00};
    tables.tab_bits[11999] = 1;
    image.take_writes(write_s, state);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(state.bit({sim::Letter::X, x}), x == 0 || x == 2 || x == 9) << "X" << x;
    EXPECT_TRUE(state.bit({sim::Letter::S, 999}));
}

// The README's table of addresses is the one served, row for row.
TEST(ModbusMap, TheReadmeTableIsTheServedOne) {
    // A README that cannot be opened leaves the text empty, and the search then fails for each
    // block.
    std::ifstream readme(LADDER_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    // Indexed by the numeric value of block.table, so the names must keep the order of that enum.
    const char* const kTables[] = {"coils", "discrete inputs", "input registers"};
    for (const Block& block : served_blocks()) {
        const std::string letter = sim::operand_name({block.letter, 0}).substr(0, 1);
        // Both ends of a range are inclusive, hence the minus one: 378 coils of Y from 1000 give
        // "| coils | 1000..1377 | Y0..Y377 |", which the README must match blank for blank.
        const std::string row = "| " + std::string(kTables[static_cast<int>(block.table)]) + " | " +
                                std::to_string(block.start) + ".." +
                                std::to_string(block.start + block.count - 1) + " | " + letter +
                                "0.." + letter + std::to_string(block.count - 1) + " |";
        EXPECT_NE(text.str().find(row), std::string::npos) << row;
    }
}

}  // namespace
