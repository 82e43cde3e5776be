// Program files of every bad shape, opened through the editor. Each one is
// either refused with its message or opened and drawn without a fault; after
// it the editor still works: a contact is placed and the program saved, and
// the saved file is checked byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRow = kRowRecordBytes;
constexpr std::size_t kCell = kCellRecordBytes;

// ---------------------------------------------------------------- files

void put_id(Bytes& file, int row, int column, std::int16_t id) {
    const std::size_t at = row * kRow + column * kCell;
    file[at] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(id) & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(id) >> 8);
}

// Cells 1..3 of row 0 hold ids no operation makes; the others are plain.
Bytes foreign_ids() {
    Bytes file = file_image({{0, 5, kContactNo, "X5"}, {9, 9, kOutputCoil, "Y9"}}, 10);
    put_id(file, 0, 1, 27);
    put_id(file, 0, 2, 32767);
    put_id(file, 0, 3, -1);
    return file;
}

// Every text field of every cell but the first is full, without a NUL.
Bytes texts_without_nul() {
    Bytes file(10 * kRow, 'A');
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            put_id(file, row, column, column == 9 ? kOutputCoil : kContactNo);
    std::fill_n(file.begin(), kCell, 0);
    return file;
}

// Seeded random bytes; with `empty_first_cell` the first cell is cleared, so
// the contact placed after opening lands on an empty cell.
Bytes random_bytes(std::size_t size, bool empty_first_cell) {
    std::mt19937 random(20240601);
    Bytes file(size);
    for (std::uint8_t& byte : file) byte = static_cast<std::uint8_t>(random());
    if (empty_first_cell) std::fill_n(file.begin(), kCell, 0);
    return file;
}

Bytes rows_with_marks(int rows) {
    return file_image({{0, 4, kContactNc, "M1"}, {rows - 1, 9, kOutputCoil, "Y7"}}, rows);
}

// The file as the editor reads it back: each text field ends at its first
// NUL or at its last byte, and what follows the end is written as zeros.
Bytes as_read(Bytes file) {
    static constexpr std::size_t kFields[][2] = {{2, 10}, {12, 10}, {22, 20}};
    for (std::size_t cell = 0; cell + kCell <= file.size(); cell += kCell) {
        for (const auto& [offset, width] : kFields) {
            std::uint8_t* field = &file[cell + offset];
            std::size_t length = 0;
            while (length < width - 1 && field[length] != 0) ++length;
            std::fill(field + length, field + width, 0);
        }
    }
    return file;
}

// ---------------------------------------------------------------- cases

struct BadFile {
    const char* name;
    Bytes bytes;
    const shell::text::Text* refusal;  // null: the file opens
    std::vector<int> blank_cells;      // columns of row 0 that must be drawn as empty cells
};

void PrintTo(const BadFile& file, std::ostream* os) {
    *os << file.name;
}

std::vector<BadFile> bad_files() {
    const shell::text::Text* format = &shell::text::kFileFormatError;
    return {
        {"Empty", {}, format, {}},
        {"OneByteShortOfARow", Bytes(kRow - 1), format, {}},
        {"OneByteOverARow", Bytes(kRow + 1), format, {}},
        {"OneByteShortOfTenRows", Bytes(10 * kRow - 1), format, {}},
        {"OneByteOverTenRows", Bytes(10 * kRow + 1), format, {}},
        {"RowsAsManyAsRowNumbers", rows_with_marks(kMaxRows), nullptr, {}},
        {"OneRowMoreThanRowNumbers", rows_with_marks(kMaxRows + 1), format, {}},
        {"ForeignIds", foreign_ids(), nullptr, {1, 2, 3}},
        {"TextsWithoutNul", texts_without_nul(), nullptr, {}},
        {"RandomRows", random_bytes(10 * kRow, true), nullptr, {}},
        {"RandomLength", random_bytes(1000, false), format, {}},
    };
}

// What the saved program must be: the opened file (or the new program after
// a refusal) with a contact X1 in the first cell.
Bytes expected_after_placing(const BadFile& file) {
    Bytes program = file.refusal != nullptr ? file_image({}, 10) : as_read(file.bytes);
    const Bytes contact = file_image({{0, 0, kContactNo, "X1"}}, 1);
    std::copy_n(contact.begin(), kCell, program.begin());
    return program;
}

// The inside of cell (column, 0) is white: nothing is drawn in it.
bool drawn_empty(int column) {
    const int left = 20 + 60 * column;
    return scenario::all_pixels(left + 1, 101, left + 59, 134, WHITE);
}

class BadFiles : public InTempFolder, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, AreRefusedOrOpenedAndTheEditorWorksAfterwards) {
    const BadFile& file = GetParam();
    write_file("BAD", file.bytes);
    EditorSession session;
    bool refusal_shown = false, saved = false;
    int rows_opened = 0;
    std::vector<int> blank;
    Script s;
    s.pick(kFileMenu, 1);  // open
    s.enter_name("bad");
    if (file.refusal != nullptr) {
        s.then([&] {
             refusal_shown = message_box_shows("ERROR", *file.refusal);
         }).click_msgbox_ok();
    }
    s.park().then([&] {
        rows_opened = row_count(session.editor_state.head.get());
        for (int column : file.blank_cells)
            if (drawn_empty(column)) blank.push_back(column);
    });
    s.place(0, 0, 0, "x1");
    s.pick(kFileMenu, 3);  // save as
    s.enter_name("out")
        .then([&] { saved = message_box_shows("SAVE OK", shell::text::kSavedToFile); })
        .click_msgbox_ok()
        .park();
    session.run(s);

    if (file.refusal != nullptr) {
        EXPECT_TRUE(refusal_shown);
        EXPECT_EQ(rows_opened, kGridRows);  // the new program stayed
    } else {
        EXPECT_EQ(rows_opened, static_cast<int>(file.bytes.size() / kRow));
    }
    EXPECT_EQ(blank, file.blank_cells);
    EXPECT_TRUE(saved);
    const Bytes out = file_bytes("OUT.lad");
    EXPECT_EQ(out.size(), expected_after_placing(file).size());
    EXPECT_TRUE(out == expected_after_placing(file)) << "the saved program differs";
}

INSTANTIATE_TEST_SUITE_P(Files, BadFiles, ::testing::ValuesIn(bad_files()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             return info.param.name;
                         });

}  // namespace
