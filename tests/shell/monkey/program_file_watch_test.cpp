// The comparison of a program file with the program held, made after every
// Save and Open of a monkey or fuzzing session, sees each kind of difference
// and takes a faithful file for one.
#include "tests/support/program_file_watch.h"
#include "shell/editor_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace model;
using namespace shell;

namespace {

namespace fs = std::filesystem;

// A program of twelve rows with a few named cells, its view at row 2.
struct Program {
    Program() {
        editor_state.head = empty_program();
        Grid rows;
        clear_grid(rows);
        grid_to_rows(editor_state.head.get(), rows, 2);  // rows 10 and 11
        edit(3, 1, [](Cell& c) {
            c.id = kContactNc;
            std::strcpy(c.name, "X1");
        });
        edit(11, 9, [](Cell& c) {
            c.id = kOutputCoil;
            std::strcpy(c.name, "T0");
            std::strcpy(c.parameter, "K10");
        });
        editor_state.top_row = 2;
        rows_to_grid(editor_state.head.get(), grid, editor_state.top_row);
    }
    void edit(int row, int column, const std::function<void(Cell&)>& change) {
        Row* r = editor_state.head.get();
        while (r->row_number != row) r = r->next;
        change(r->cells[column]);
    }
    // The file the program should be saved as, written here field by field.
    std::string file() const {
        std::string bytes;
        for (const Row* r = editor_state.head.get(); r != nullptr; r = r->next)
            for (const Cell& c : r->cells) {
                bytes += static_cast<char>(c.id & 0xFF);
                bytes += static_cast<char>((c.id >> 8) & 0xFF);
                for (const auto& [text, width] : {std::pair<const char*, std::size_t>{c.name, 10},
                                                  {c.parameter, 10},
                                                  {c.spare_text, 20}}) {
                    std::string field(text, strnlen(text, width));
                    field.resize(width, '\0');
                    bytes += field;
                }
            }
        return bytes;
    }
    Grid grid{};
    EditorState editor_state{};
};

constexpr std::size_t cell_at(int row, int column) {
    return static_cast<std::size_t>(row) * kRowRecordBytes +
           static_cast<std::size_t>(column) * kCellRecordBytes;
}

TEST(ProgramDiffers, AFaithfulFileDiffersInNothing) {
    Program p;
    EXPECT_EQ(scenario::program_differs(p.grid, p.editor_state, p.file()), "");
    // Bytes after a text's end carry no meaning; a field without its zero
    // byte stands for its first bytes up to the field's width less one.
    std::string file = p.file();
    file[cell_at(3, 1) + 2 + 3] = 'Q';
    p.edit(4, 4, [](Cell& c) { std::strcpy(c.name, "ABCDEFGHI"); });
    rows_to_grid(p.editor_state.head.get(), p.grid, p.editor_state.top_row);
    file.replace(cell_at(4, 4) + 2, 10, "ABCDEFGHIJ");
    EXPECT_EQ(scenario::program_differs(p.grid, p.editor_state, file), "");
}

TEST(ProgramDiffers, NamesWhatDiffers) {
    Program p;
    const auto with = [&](const std::function<void(std::string&)>& change) {
        std::string file = p.file();
        change(file);
        return scenario::program_differs(p.grid, p.editor_state, file);
    };
    EXPECT_EQ(with([](std::string& f) { f[cell_at(3, 1)] = kContactNo; }),
              "row 3 cell 1: id 3 held, 1 in the file");
    EXPECT_EQ(with([](std::string& f) { f[cell_at(3, 1) + 2] = '\0'; }),
              "row 3 cell 1: name \"X1\" held, \"\" in the file");
    EXPECT_EQ(with([](std::string& f) { f[cell_at(11, 9) + 14] = '1'; }),
              "row 11 cell 9: canshu \"K10\" held, \"K11\" in the file");
    EXPECT_EQ(with([](std::string& f) { f[cell_at(0, 0) + 22] = 'm'; }),
              "row 0 cell 0: msg \"\" held, \"m\" in the file");
    EXPECT_EQ(with([](std::string& f) { f.resize(f.size() - kRowRecordBytes); }),
              "12 rows held, 11 in the file");
    EXPECT_EQ(with([](std::string& f) { f.append(kRowRecordBytes, '\0'); }),
              "12 rows held, 13 in the file");
    EXPECT_EQ(with([](std::string& f) { f.pop_back(); }), "the file is 5039 bytes, not whole rows");
    // The view must show what the list holds from row top_row on.
    p.grid[1][1].id = kHorizontalWire;
    EXPECT_EQ(scenario::program_differs(p.grid, p.editor_state, p.file()),
              "view grid row 1 cell 1: id 11 held, 3 in the file");
    p.grid[1][1].id = kContactNc;
    p.editor_state.top_row = 5;
    rows_to_grid(p.editor_state.head.get(), p.grid, p.editor_state.top_row);
    p.grid[2][8].id = kHorizontalWire;  // row 13 does not exist: an empty cell belongs there
    EXPECT_EQ(scenario::program_differs(p.grid, p.editor_state, p.file()),
              "view grid row 8 cell 2: id 11 held, 0 in the file");
}

// A folder of its own as the current folder, for as long as it lives.
class InFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string path = (fs::temp_directory_path() / "watch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(path.data()), nullptr);
        folder_ = path;
    }
    void TearDown() override { fs::remove_all(folder_); }
    void write(const std::string& name, const std::string& bytes) {
        const fs::path temporary = folder_ / "tmp";
        std::ofstream(temporary, std::ios::binary) << bytes;
        fs::rename(temporary, folder_ / name);  // a new file over the old one, as a save does
    }
    fs::path folder_;
};

TEST_F(InFolder, ComparesTheFileASaveWroteAndTheFileAnOpenRead) {
    Program p;
    std::strcpy(p.editor_state.filename, "A");
    write("A", p.file());
    write("OTHER", "seen before the watch starts");
    scenario::ProgramFileWatch watch(folder_.string());
    EXPECT_EQ(watch.look(p.grid, p.editor_state), "");  // nothing written, the program first seen

    write("A", p.file());  // saved again: the same bytes, a new file
    EXPECT_EQ(watch.look(p.grid, p.editor_state), "");
    std::string without_name = p.file();
    without_name[cell_at(3, 1) + 2] = '\0';
    write("A", without_name);
    EXPECT_EQ(watch.look(p.grid, p.editor_state),
              "after saving \"A\": row 3 cell 1: name \"X1\" held, \"\" in the file");
    write("B", p.file());
    EXPECT_EQ(watch.look(p.grid, p.editor_state),
              "a save wrote \"B\" while the program's file is \"A\"");
    EXPECT_EQ(watch.saves_seen(), 3u);

    // An Open: a new list, read from a file that holds something else.
    write("A", without_name);
    EXPECT_NE(watch.look(p.grid, p.editor_state), "");
    RowList opened = empty_program();
    p.editor_state.head.swap(opened);  // the old list still lives, as during an Open
    p.editor_state.top_row = 0;
    rows_to_grid(p.editor_state.head.get(), p.grid, 0);
    EXPECT_EQ(watch.look(p.grid, p.editor_state),
              "after opening \"A\": row 3 cell 1: id 0 held, 3 in the file");
    EXPECT_EQ(watch.opens_seen(), 1u);
}

}  // namespace
