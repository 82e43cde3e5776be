// A whole session: a user draws a small program, saves it, starts a new one,
// opens the file again, lists the instructions and checks the ladder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/editor_commands.h"

namespace {

using scenario::EditorSession;
using scenario::Script;
using namespace shell2;

// Three rungs: X0 and X1 in series with X2 in parallel to X0, driving Y0;
// X3 driving the END box.
const std::vector<Cell> kProgram = {
    {0, 0, ID_CONTACT_NO, "X0"},
    {0, 1, ID_CONTACT_NO, "X1"},
    {0, 2, ID_WIRE, ""},
    {0, 3, ID_WIRE, ""},
    {0, 4, ID_WIRE, ""},
    {0, 5, ID_WIRE, ""},
    {0, 6, ID_WIRE, ""},
    {0, 7, ID_WIRE, ""},
    {0, 8, ID_WIRE, ""},
    {0, 9, ID_COIL, "Y0"},
    {1, 0, ID_CONTACT_NO_PAR, "X2"},
    {2, 0, ID_CONTACT_NO, "X3"},
    {2, 1, ID_WIRE, ""},
    {2, 2, ID_WIRE, ""},
    {2, 3, ID_WIRE, ""},
    {2, 4, ID_WIRE, ""},
    {2, 5, ID_WIRE, ""},
    {2, 6, ID_WIRE, ""},
    {2, 7, ID_WIRE, ""},
    {2, 8, ID_WIRE, ""},
    {2, 9, ID_BOX, "END"},
};

Script& draw_program(Script& s) {
    s.place(0, 0, 0, "x0");
    s.place(1, 0, 0, "x1");
    s.place(5, 0, 8, "y0");  // the coil goes to column 9, wires fill columns 2..8
    s.place(0, 1, 1, "x2");
    s.place(0, 2, 0, "x3");
    return s.place(1, 2, 9, "end");
}

void expect_program_in_view(const EditorSession& session) {
    for (int y = 0; y < kGridRows; ++y)
        for (int x = 0; x < kGridColumns; ++x) {
            const WORKET& cell = session.worket[x][y];
            const Cell* expected = nullptr;
            for (const Cell& c : kProgram)
                if (c.row == y && c.column == x) expected = &c;
            EXPECT_EQ(cell.id, expected ? expected->id : ID_EMPTY) << x << "," << y;
            EXPECT_STREQ(cell.name, expected ? expected->name : "") << x << "," << y;
            EXPECT_STREQ(cell.canshu, "") << x << "," << y;
        }
}

// Column 0 of the instruction table: lines 0..24 in black on white, a blank
// before the one-digit numbers.
bool table_column_shows(const std::vector<std::string>& lines) {
    return area_shows({16, 106, 164, 409}, [&] {
        setfillstyle(SOLID_FILL, WHITE);
        bar(16, 106, 164, 409);
        setcolor(BLACK);
        for (int i = 0; i < 25; ++i) {
            const std::string text = i < static_cast<int>(lines.size()) ? lines[i] : "NOP";
            const std::string shown = (i < 10 ? " " : "") + std::to_string(i) + "  " + text;
            outtextxy(20, 110 + 12 * i, shown.c_str());
        }
    });
}

class Session : public InTempFolder {};

TEST_F(Session, DrawSaveNewOpenListAndCheck) {
    EditorSession session;
    Script s;
    draw_program(s);

    // Save with no name only asks for one.
    s.choose(kFileMenu, 2);
    s.then([] { EXPECT_TRUE(name_dialog_shows(text::kFileNameInput, text::kFileName)); });
    s.enter_name("prog").park().then([&] {
        EXPECT_STREQ(session.pro_sts.filename, "PROG");
        EXPECT_FALSE(std::filesystem::exists("PROG"));
    });

    // Save again writes the file.
    s.pick(kFileMenu, 2)
        .then([] {
            EXPECT_TRUE(message_box_shows("SAVE OK", text::kSavedToFile));
            EXPECT_EQ(file_bytes("PROG"), file_image(kProgram, 10));
        })
        .click_msgbox_ok()
        .park();

    // New keeps the rows and empties them; the view moves on a page.
    s.choose(kFileMenu, 0);
    s.then([&] {
        EXPECT_EQ(linklen(session.pro_sts.head.get()), 10);
        for (const mlink* row = session.pro_sts.head.get(); row; row = row->next)
            for (const WORKET& cell : row->element) EXPECT_EQ(cell.id, ID_EMPTY);
        EXPECT_EQ(session.worket[0][0].id, ID_EMPTY);
    });
    s.click(tool(kNextPage));

    // Open brings the program back, shown from row 0.
    s.pick(kFileMenu, 1);
    s.enter_name("prog").park().then([&] {
        EXPECT_EQ(session.pro_sts.tabley, 0);
        EXPECT_EQ(linklen(session.pro_sts.head.get()), 10);
        expect_program_in_view(session);
    });

    // The instruction list, shown until a key is pressed.
    s.pick(kViewMenu, 1)
        .then([&] {
            EXPECT_TRUE(
                table_column_shows({"LD  X0", "OR  X2", "AND  X1", "OUT Y0", "LD  X3", "END  "}));
            EXPECT_FALSE(table_column_shows({"LD  X0", "AND  X1", "OR  X2"}));
            EXPECT_EQ(session.pro_sts.cmdtey, 6);
        })
        .type(" ")
        .park()
        .then([] { EXPECT_EQ(scenario::pixel(80, 300), LIGHTGRAY); });  // the grid again

    // The ladder check: this program is right.
    s.pick(kViewMenu, 0)
        .then([] { EXPECT_TRUE(message_box_shows("RIGHT", text::kInstructionsCorrect)); })
        .click_msgbox_ok()
        .park();

    // A gap after X1 breaks rule 5; its number shows while the box is open.
    s.click_cell(2, 0).click(tool(kDelete));
    s.pick(kViewMenu, 0)
        .then([] {
            EXPECT_TRUE(status_bar_shows("ERROR NUM: 5"));
            EXPECT_TRUE(message_box_shows("ERROR", text::kInstructionError));
        })
        .click_msgbox_ok()
        .then([] { EXPECT_TRUE(scenario::all_pixels(9, 457, 630, 469, LIGHTGRAY)); })
        .park();
    session.run(s);

    EXPECT_EQ(session.row_cell(0, 2)->id, ID_EMPTY);
    EXPECT_EQ(file_bytes("PROG"), file_image(kProgram, 10));  // the gap was never saved
}

}  // namespace
