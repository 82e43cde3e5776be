// Every shortcut against its mouse path: the same program drawn first, then
// once the key and once the clicks; both must end in the same state, the same
// rows, the same file and the same pixels. Where a key moves the cursor on,
// the mouse path clicks the cell it moves to, so the highlight matches too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "platform/pc_keys.h"
#include "platform/scan_codes.h"
#include "shell/editor_state.h"
#include "shell/run_mode.h"
#include "shell/shortcuts.h"
#include "tests/support/editor_checks.h"

using namespace model;
using namespace console;
using namespace shell;

namespace {

using platform::pc_keys::Key;
using scenario::EditorSession;
using scenario::Point;
using scenario::Script;
using namespace editor_checks;
using scenario::Menu;
using scenario::Tool;
namespace pc_keys = platform::pc_keys;

// Where the pointer rests while keys are typed: over the work area's last
// cell, away from every message box, dialog and most of the instruction list.
constexpr Point kRest{592, 440};

std::string cell_text(const Cell& cell) {
    std::ostringstream out;
    out << cell.id << ':' << std::string(cell.name, strnlen(cell.name, sizeof cell.name)) << ':'
        << std::string(cell.parameter, strnlen(cell.parameter, sizeof cell.parameter)) << ' ';
    return out.str();
}

std::string grid_text(const Grid grid) {
    std::string text;
    for (int y = 0; y < kGridRows; ++y)
        for (int x = 0; x < kGridColumns; ++x) text += cell_text(grid[x][y]);
    return text;
}

// Everything a shortcut can change, and the screen.
struct Outcome {
    std::string grid, undo, clipboard, rows, filename, search_text, instructions;
    int cur_x, cur_y, cell_picked, top_row, counted_rows, line_row_limit, lines_laid;
    std::vector<std::uint8_t> screen, midway;
    std::vector<std::uint8_t> file;

    bool same_state(const Outcome& o) const {
        return grid == o.grid && undo == o.undo && clipboard == o.clipboard && rows == o.rows &&
               filename == o.filename && search_text == o.search_text &&
               instructions == o.instructions && cur_x == o.cur_x && cur_y == o.cur_y &&
               cell_picked == o.cell_picked && top_row == o.top_row &&
               counted_rows == o.counted_rows && line_row_limit == o.line_row_limit &&
               lines_laid == o.lines_laid;
    }
};

Outcome outcome_of(const EditorSession& session) {
    const EditorState& p = session.editor_state;
    Outcome o{};
    o.grid = grid_text(session.grid);
    o.undo = grid_text(p.undo_grid);
    o.clipboard = cell_text(p.clipboard);
    for (const Row* r = p.head.get(); r != nullptr; r = r->next) {
        o.rows += std::to_string(r->row_number) + ": ";
        for (const Cell& cell : r->cells) o.rows += cell_text(cell);
        o.rows += '\n';
    }
    o.filename = p.filename;
    o.search_text = p.search_text;
    o.instructions.assign(&p.instructions[0][0], sizeof p.instructions);
    o.instructions += std::to_string(p.next_instruction);
    o.cur_x = p.cur_x;
    o.cur_y = p.cur_y;
    o.cell_picked = p.cell_picked;
    o.top_row = p.top_row;
    o.counted_rows = p.counted_rows;
    o.line_row_limit = p.line_row_limit;
    o.lines_laid = p.lines_laid;
    return o;
}

struct Region {
    int left, top, right, bottom;
};

const std::function<void(Script&)> kNothing = [](Script&) {};

constexpr Region kMessageBox{196, 146, 454, 254};
constexpr Region kNameDialog = kMessageBox;  // the file name and find dialogs

struct ShortcutCase {
    const char* name;
    std::string key;                         // the shortcut's bytes
    std::function<void(Script&)> setup;      // after the common program
    std::function<void(Script&)> after_key;  // what else the key path types
    std::function<void(Script&)> by_mouse;   // the same done with the mouse
    // With a midway region, the mouse path is cut where the result shows:
    // both paths are seen there, then go on.
    std::function<void(Script&)> mouse_after = kNothing;
    bool changes_state = true;  // false: only the screen shows it
    std::optional<Region> midway;
    const char* file = nullptr;  // the file both paths write
};

void PrintTo(const ShortcutCase& row, std::ostream* os) {
    *os << row.name;
}

// The common program: X0 and X1 in series on row 0 driving Y0, Y0 in
// parallel on row 1.
void common_program(Script& s) {
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 2, "x1");
    s.place(2, 0, 8, "y0");
    s.place(0, 1, 1, "y0");
}

// The code the shortcut table knows the key bytes by.
int key_code(const std::string& bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == 0 || first == 0xE0) return kScanKey + static_cast<unsigned char>(bytes[1]);
    return first;
}

std::function<void(Script&)> select(int column, int row) {
    return [=](Script& s) { s.click_cell(column, row); };
}

std::function<void(Script&)> click_tool(Tool t) {
    return [=](Script& s) { s.click(tool(t)); };
}

std::function<void(Script&)> then_click(std::function<void(Script&)> first, int column, int row) {
    return [=](Script& s) {
        first(s);
        s.click_cell(column, row);
    };
}

std::function<void(Script&)> typing(std::string keys) {
    return [=](Script& s) { s.type(keys); };
}

// A palette button through its dialog with `typed`, then the click on the
// cell the key moves the cursor to.
std::function<void(Script&)> palette_dialog(int button, std::string typed, int column, int row) {
    return [=](Script& s) {
        s.click_palette(button).click_field().type(typed + "\r").click_ok().click_cell(column, row);
    };
}

std::function<void(Script&)> from_menu(Menu m, int item) {
    return [=](Script& s) { s.choose(m, item); };
}

// A row whose key and clicks change the state and whose end is all there is to see.
ShortcutCase plain(const char* name, std::string key, std::function<void(Script&)> setup,
                   std::function<void(Script&)> after_key, std::function<void(Script&)> by_mouse) {
    ShortcutCase row;
    row.name = name;
    row.key = std::move(key);
    row.setup = std::move(setup);
    row.after_key = std::move(after_key);
    row.by_mouse = std::move(by_mouse);
    return row;
}

std::string letter(char c) {
    return std::string(1, c);
}

std::vector<ShortcutCase> rows() {
    const std::string up = pc_keys::bytes(Key::up), down = pc_keys::bytes(Key::down);
    std::vector<ShortcutCase> table = {
        // The cursor cell.
        plain("Up", up, select(3, 4), kNothing, select(3, 3)),
        plain(
            "UpOnTheTopRowScrolls", up,
            [](Script& s) { s.click(tool(kDown)).click(tool(kDown)).click_cell(3, 0); }, kNothing,
            then_click(click_tool(kUp), 3, 0)),
        plain("Down", down, select(3, 4), kNothing, select(3, 5)),
        plain("DownOnTheBottomRowScrolls", down, select(3, 9), kNothing,
              then_click(click_tool(kDown), 3, 9)),
        plain("Left", pc_keys::bytes(Key::left), select(3, 4), kNothing, select(2, 4)),
        plain("Right", pc_keys::bytes(Key::right), select(3, 4), kNothing, select(4, 4)),
        plain("Home", pc_keys::bytes(Key::home), select(3, 4), kNothing, select(0, 4)),
        plain("End", pc_keys::bytes(Key::end), select(3, 4), kNothing, select(9, 4)),
        plain("PageUp", pc_keys::bytes(Key::page_up), click_tool(kNextPage), kNothing,
              click_tool(kPreviousPage)),
        plain("PageDown", pc_keys::bytes(Key::page_down), kNothing, kNothing,
              click_tool(kNextPage)),
        plain("CtrlHome", pc_keys::with_ctrl(Key::home), click_tool(kNextPage), kNothing,
              from_menu(kFindMenu, 0)),
        plain(
            "CtrlEnd", pc_keys::with_ctrl(Key::end),
            [](Script& s) {
                s.click(tool(kNextPage));
                s.place(0, 5, 0, "x9");  // row 15: the list grows to 20 rows
                s.click(tool(kPreviousPage));
            },
            kNothing, from_menu(kFindMenu, 1)),
        // The palette: contacts move the cursor one column on.
        plain("ContactAtTheLastContactColumnStays", "a", select(8, 3), typing("x6\r"),
              palette_dialog(0, "x6", 8, 3)),
        plain("Coil", "o", select(4, 3), typing("y3\r"), palette_dialog(8, "y3", 0, 4)),
        plain("CoilOnTheBottomRowScrolls", "o", select(4, 9), typing("y3\r"),
              [](Script& s) {
                  s.click_palette(8).click_field().type("y3\r").click_ok().click(tool(kDown));
                  s.click_cell(0, 9);
              }),
        plain("Box", "i", select(2, 3), typing("set y2\r"), palette_dialog(9, "set y2", 0, 4)),
        plain("Wire", "w", select(3, 1), kNothing,
              [](Script& s) { s.click_palette(10).click_cell(4, 1); }),
        plain("Inverter", "n", select(3, 1), kNothing,
              [](Script& s) { s.click_palette(11).click_cell(4, 1); }),
        plain("WireRefusedOnARowNotYetOpen", "w", select(3, 5), typing("\r"),
              [](Script& s) { s.click_palette(10).click_msgbox_ok(); }),
        plain("Link", "l", select(2, 1), kNothing, [](Script& s) { s.click_palette(12); }),
        plain(
            "Unlink", "L", [](Script& s) { s.click_cell(2, 1).click_palette(12); }, kNothing,
            [](Script& s) { s.click_palette(13); }),
        plain("ContactWithoutASelection", "a", kNothing, typing("\x1b"),
              [](Script& s) { s.click_palette(0).click_msgbox_ok(); }),
        // The commands.
        plain(
            "Insert", pc_keys::bytes(Key::insert),
            [](Script& s) { s.click_cell(0, 0).click(tool(kCopy)).click_cell(0, 2); }, kNothing,
            click_tool(kInsert)),
        plain(
            "InsertRefusedInAFullRow", pc_keys::bytes(Key::insert),
            [](Script& s) { s.click_cell(0, 0).click(tool(kCopy)).click_cell(3, 0); }, typing("\r"),
            [](Script& s) { s.click(tool(kInsert)).click_msgbox_ok(); }),
        plain("Delete", pc_keys::bytes(Key::del), select(1, 0), kNothing, click_tool(kDelete)),
        plain("Cut", pc_keys::ctrl_letter('x'), select(1, 0), kNothing, click_tool(kCut)),
        plain("Copy", pc_keys::ctrl_letter('c'), select(1, 0), kNothing, click_tool(kCopy)),
        plain(
            "Paste", pc_keys::ctrl_letter('v'),
            [](Script& s) { s.click_cell(1, 0).click(tool(kCopy)).click_cell(4, 2); }, kNothing,
            click_tool(kPaste)),
        plain(
            "Undo", pc_keys::ctrl_letter('z'),
            [](Script& s) { s.click_cell(1, 0).click(tool(kDelete)); }, kNothing,
            from_menu(kToolsMenu, 1)),
        // New and Open first ask about the unsaved common program: Enter, or
        // a click on 确定, lets them go on.
        plain("New", pc_keys::ctrl_letter('n'), kNothing, typing("\r"),
              [](Script& s) { s.pick(kFileMenu, 0).click(kNameOk).park(); }),
        plain(
            "Open", pc_keys::ctrl_letter('o'),
            [](Script& s) {
                s.then([] { write_file("PROG", file_image({{0, 4, kOutputCoil, "Y7"}}, 12)); });
            },
            typing("\rprog\r"),
            [](Script& s) {
                s.pick(kFileMenu, 1).click(kNameOk);
                s.enter_name("prog").park();
            }),
        {.name = "OpenRefusedClosesOnEscape",
         .key = pc_keys::ctrl_letter('o'),
         .setup = kNothing,
         .after_key = typing("\rnone\r\x1b"),
         .by_mouse = [](Script& s) { s.pick(kFileMenu, 1); },
         .mouse_after =
             [](Script& s) { s.click(kNameOk).enter_name("none").click_msgbox_ok().park(); },
         .changes_state = false,
         .midway = kNameDialog},
        {.name = "OpenCancelledByEscape",
         .key = pc_keys::ctrl_letter('o'),
         .setup = kNothing,
         .after_key = typing("\rab\x1b\r"),
         .by_mouse = [](Script& s) { s.pick(kFileMenu, 1); },
         .mouse_after =
             [](Script& s) {
                 s.click(kNameOk)
                     .click(kNameField)
                     .type("ab\x1b")
                     .click(kNameCancel)
                     .click_msgbox_ok()
                     .park();
             },
         .changes_state = false,
         .midway = kNameDialog},
        // A close request from the desktop comes as Alt+F4 while changes are
        // unsaved: it asks as the close button does; Escape keeps the program.
        {.name = "CloseRequestAsksAsTheCloseButton",
         .key = std::string("\0", 1) + static_cast<char>(platform::scan_code::kAltF4),
         .setup = kNothing,
         .after_key = typing("\x1b"),
         .by_mouse =
             [](Script& s) {
                 s.click({625, 14});
             },
         .mouse_after = [](Script& s) { s.click(kNameCancel).park(); },
         .changes_state = false,
         .midway = kMessageBox},
        {.name = "Save",
         .key = pc_keys::ctrl_letter('s'),
         .setup = kNothing,
         .after_key = [](Script& s) { s.type("latch\r").ctrl('s').type("\r"); },
         .by_mouse =
             [](Script& s) {
                 s.pick(kFileMenu, 2);
                 s.enter_name("latch").park();
                 s.pick(kFileMenu, 2);
                 s.click_msgbox_ok().park();
             },
         .midway = std::nullopt,
         .file = "LATCH.lad"},
        {.name = "SaveAs",
         .key = pc_keys::ctrl_letter('s', true),
         .setup = kNothing,
         .after_key = typing("latch\r\r"),
         .by_mouse =
             [](Script& s) {
                 s.pick(kFileMenu, 3);
                 s.enter_name("latch").click_msgbox_ok().park();
             },
         .midway = std::nullopt,
         .file = "LATCH.lad"},
        plain("Find", pc_keys::ctrl_letter('f'), select(5, 5), typing("x1\r"),
              [](Script& s) {
                  s.pick(kFindMenu, 2);
                  s.enter_name("x1").park();
              }),
        {.name = "LadderCheck",
         .key = pc_keys::bytes(Key::f7),
         .setup = kNothing,
         .after_key = typing("\x1b"),
         .by_mouse = [](Script& s) { s.pick(kViewMenu, 0); },
         .mouse_after = [](Script& s) { s.click_msgbox_ok().park(); },
         .changes_state = false,
         .midway = kMessageBox},
        {.name = "InstructionList",
         .key = pc_keys::bytes(Key::f8),
         .setup = click_tool(kNextPage),
         .after_key = typing(" "),
         .by_mouse = [](Script& s) { s.pick(kViewMenu, 1); },
         .mouse_after = [](Script& s) { s.type(" ").park(); },
         .midway = Region{10, 100, 560, 450}},
    };
    // The palette's other letters: each contact moves the cursor on.
    const struct {
        char key;
        int button;
    } contacts[] = {{'a', 0}, {'A', 1}, {'b', 2}, {'B', 3}, {'p', 6}, {'P', 7}, {'f', 4}, {'F', 5}};
    for (const auto& c : contacts)
        table.push_back(plain("Contact", letter(c.key), select(2, 3), typing("m7\r"),
                              palette_dialog(c.button, "m7", 3, 3)));
    return table;
}

class ShortcutTable : public InTempFolder, public ::testing::WithParamInterface<ShortcutCase> {
  protected:
    using Act = std::function<void(Script&, Outcome&)>;

    // The common program, the row's setup, then `act`; the outcome is taken
    // with the pointer parked where both paths leave it.
    Outcome run(const Act& act) {
        EditorSession session;
        Outcome o{};
        Script s;
        common_program(s);
        GetParam().setup(s);
        act(s, o);
        s.park().then([&] {
            std::vector<std::uint8_t> midway = std::move(o.midway);
            o = outcome_of(session);
            o.midway = std::move(midway);
            o.screen = test_support::surface_snapshot();
        });
        session.run(s);
        if (GetParam().file != nullptr) {
            o.file = file_bytes(GetParam().file);
            std::filesystem::remove(GetParam().file);
        }
        return o;
    }

    // The midway region as the program shows it in its next wait.
    void see_midway(Script& s, Outcome& o) {
        if (!GetParam().midway) return;
        const Region r = *GetParam().midway;
        s.then([&o, r] { o.midway = scenario::region(r.left, r.top, r.right, r.bottom); });
    }
};

TEST_P(ShortcutTable, KeyEndsWhereItsMousePathEnds) {
    const ShortcutCase& row = GetParam();
    const Outcome before = run([](Script&, Outcome&) {});
    const Outcome by_key = run([&](Script& s, Outcome& o) {
        s.move_to(kRest).type(row.key);
        see_midway(s, o);
        row.after_key(s);
    });
    const Outcome by_mouse = run([&](Script& s, Outcome& o) {
        row.by_mouse(s);
        see_midway(s, o);
        row.mouse_after(s);
    });

    EXPECT_TRUE(by_key.same_state(by_mouse))
        << "grid " << by_key.grid << "\n vs " << by_mouse.grid << "\nrows " << by_key.rows << " vs "
        << by_mouse.rows << "\ncursor " << by_key.cur_x << ',' << by_key.cur_y << " vs "
        << by_mouse.cur_x << ',' << by_mouse.cur_y;
    EXPECT_TRUE(by_key.screen == by_mouse.screen);
    EXPECT_TRUE(by_key.midway == by_mouse.midway);
    EXPECT_EQ(by_key.file, by_mouse.file);
    if (row.file != nullptr) {
        EXPECT_FALSE(by_key.file.empty());
    }
    if (row.changes_state) {
        EXPECT_FALSE(by_key.same_state(before)) << "the key changed nothing";
    } else {
        EXPECT_TRUE(by_key.same_state(before));
    }
    // What shows midway is not the screen without the shortcut.
    if (row.midway) {
        EXPECT_FALSE(by_key.midway.empty());
        EXPECT_FALSE(by_key.midway == before.midway);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShortcut, ShortcutTable, ::testing::ValuesIn(rows()),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

TEST(ShortcutTable, EveryShortcutHasARow) {
    std::set<int> tested;
    for (const ShortcutCase& row : rows()) tested.insert(key_code(row.key));
    // Run mode has no mouse path: tests/shell/commands/run_mode_test.cpp enters it by F5.
    tested.insert(key_code(pc_keys::bytes(Key::f5)));
    for (const Shortcut& shortcut : shortcuts())
        EXPECT_TRUE(tested.count(shortcut.key) == 1) << "no row for key code " << shortcut.key;
}

}  // namespace
