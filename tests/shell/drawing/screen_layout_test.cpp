// The editing screen, the welcome screen and the status bar, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "model/expect.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "shell/editor_state.h"
#include "shell/menu_bar.h"
#include "shell/screen_frame.h"
#include "shell/start_screens.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "tests/shell/drawing/surface_probe.h"

using namespace model;
using namespace shell;

namespace {

using probe::Box;
using probe::ink_box;
using probe::inside;
using probe::pixel;

// The y of the nine lines between the ten cell rows: 100 + 35 * i for i = 1 to 9. The rail and
// grid tests below both rely on this list.
constexpr int kGridRowLines[] = {135, 170, 205, 240, 275, 310, 345, 380, 415};

bool is_grid_row(int y) {
    for (int row : kGridRowLines)
        if (row == y) return true;
    return false;
}

// Where a label of `chars` GB2312 characters at (x, y) may ink: glyphs advance
// 15 pixels and are 11 (style 0) or 13 (style 1) pixels square.
Box label_box(int x, int y, int chars, int glyph) {
    // Box edges are included, hence each "- 1". Two 13-pixel characters at (10, 27) give (10,
    // 27)-(37, 39): 10 + 15 + 12 across and 27 + 12 down.
    return {x, y, x + 15 * (chars - 1) + glyph - 1, y + glyph - 1};
}

class EditingScreen : public probe::Screen {
  protected:
    // The base SetUp has to run first: it resets the surface, which would wipe anything drawn
    // before it.
    void SetUp() override {
        probe::Screen::SetUp();
        draw_editing_screen();
    }
};

TEST_F(EditingScreen, WorkAreaInteriorIsWhiteAndGridPointsAreLightGrey) {
    EXPECT_EQ(pixel(21, 101), WHITE);
    EXPECT_EQ(pixel(80, 120), LIGHTGRAY);  // a column line
    EXPECT_EQ(pixel(50, 135), LIGHTGRAY);  // a row line
    EXPECT_EQ(pixel(10, 100), WHITE);
    EXPECT_EQ(pixel(629, 450), WHITE);
    EXPECT_EQ(pixel(10, 99), DARKGRAY);
    EXPECT_EQ(pixel(629, 451), DARKGRAY);
    EXPECT_EQ(pixel(9, 300), LIGHTGRAY);  // window body beside the work area
}

// The row lines stop short of these two columns, so the black is unbroken even at y = 135. Dark
// grey at 99 and 451 fixes where the rails end.
TEST_F(EditingScreen, OuterRailsAreBlackFromTopToBottom) {
    for (int x : {19, 620})
        for (int y = 100; y <= 450; ++y) ASSERT_EQ(pixel(x, y), BLACK) << x << ", " << y;
    EXPECT_EQ(pixel(19, 99), DARKGRAY);
    EXPECT_EQ(pixel(620, 451), DARKGRAY);
    EXPECT_EQ(pixel(18, 300), WHITE);
    EXPECT_EQ(pixel(621, 300), WHITE);
}

TEST_F(EditingScreen, InnerRailsAreBlackExceptWhereRowLinesCrossThem) {
    // The row lines cut through these two columns, so the wanted colour depends on y: black at
    // 134, light grey at 135, black again at 136.
    for (int x : {20, 619})
        for (int y = 100; y <= 450; ++y)
            ASSERT_EQ(pixel(x, y), is_grid_row(y) ? LIGHTGRAY : BLACK) << x << ", " << y;
}

TEST_F(EditingScreen, GridLinesDivideTheWorkAreaIntoTenByTenCells) {
    // The column lines lie at x = 80, 140 and so on up to 560; a tenth would fall on x = 620,
    // which is the outer rail.
    for (int i = 1; i <= 9; ++i)
        for (int y = 100; y <= 450; ++y) ASSERT_EQ(pixel(20 + 60 * i, y), LIGHTGRAY);
    for (int y : kGridRowLines)
        for (int x = 21; x <= 618; ++x) ASSERT_EQ(pixel(x, y), LIGHTGRAY);
    // One point lies just under the first row line, the other just above it and left of the first
    // column line, so a line thickened towards them would show.
    EXPECT_EQ(pixel(21, 136), WHITE);
    EXPECT_EQ(pixel(79, 134), WHITE);
}

TEST_F(EditingScreen, PaletteButtonThirteenEndsAtX491) {
    for (int x = 462; x <= 491; ++x) EXPECT_EQ(pixel(x, 48), BLACK) << x;
    for (int y = 48; y <= 63; ++y) EXPECT_EQ(pixel(491, y), BLACK) << y;
    EXPECT_EQ(pixel(492, 55), LIGHTGRAY);
    EXPECT_EQ(pixel(492, 48), LIGHTGRAY);
}

// One raised frame per button: black outline, dark-grey shadow, white light,
// light-grey face.
TEST_F(EditingScreen, EveryPaletteButtonHasItsFrameAndAnIcon) {
    for (int i = 0; i < 14; ++i) {
        // Buttons are 30 pixels wide and repeat every 35, which leaves gaps of five. Button 13
        // starts at 7 + 35 * 13 = 462 and ends at 491.
        const int L = 7 + 35 * i;
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_EQ(pixel(L, 48), BLACK);
        EXPECT_EQ(pixel(L, 63), BLACK);
        EXPECT_EQ(pixel(L + 29, 63), BLACK);
        EXPECT_EQ(pixel(L + 28, 62), DARKGRAY);
        EXPECT_EQ(pixel(L + 28, 50), DARKGRAY);
        EXPECT_EQ(pixel(L + 1, 49), WHITE);
        EXPECT_EQ(pixel(L + 1, 61), WHITE);
        EXPECT_EQ(pixel(L + 28, 49), LIGHTGRAY);  // the light stops short of the corner
        EXPECT_TRUE(ink_box(BLACK, {L + 2, 50, L + 27, 61}).has_value());
    }
    for (int x = 7; x <= 632; ++x) ASSERT_EQ(pixel(x, 68), WHITE) << x;
}

TEST_F(EditingScreen, CloseButtonLiesOnItsClickRectangle) {
    // The dark right column and bottom row own the shared corners, so the white top edge stops at
    // x = 630 and the white left edge at y = 19.
    for (int x = 619; x <= 630; ++x) EXPECT_EQ(pixel(x, 8), WHITE) << x;
    for (int y = 8; y <= 19; ++y) EXPECT_EQ(pixel(619, y), WHITE) << y;
    for (int x = 619; x <= 631; ++x) EXPECT_EQ(pixel(x, 20), DARKGRAY) << x;
    for (int y = 8; y <= 20; ++y) EXPECT_EQ(pixel(631, y), DARKGRAY) << y;
    EXPECT_EQ(pixel(620, 9), LIGHTGRAY);
    EXPECT_EQ(pixel(630, 19), LIGHTGRAY);
    EXPECT_EQ(pixel(618, 8), BLUE);
    EXPECT_EQ(pixel(632, 20), BLUE);
    // The "X" starts at (622, 11): its glyph inks its own top-left pixel.
    EXPECT_EQ(pixel(622, 11), BLACK);
    const auto x_ink = ink_box(BLACK, {620, 9, 630, 19});
    ASSERT_TRUE(x_ink);
    EXPECT_EQ(x_ink->left, 622);
    EXPECT_EQ(x_ink->top, 11);
    EXPECT_TRUE(inside(*x_ink, {622, 11, 629, 18}));
}

TEST_F(EditingScreen, TitleBarIsBlueWithTheTitleInYellow) {
    EXPECT_EQ(pixel(7, 7), BLUE);
    EXPECT_EQ(pixel(633, 22), BLUE);
    EXPECT_EQ(pixel(634, 22), LIGHTGRAY);
    const auto title = ink_box(YELLOW, {7, 7, 633, 22});
    ASSERT_TRUE(title);
    EXPECT_EQ(title->left, 10);
    EXPECT_EQ(title->top, 12);
    EXPECT_TRUE(inside(*title, {10, 12, 10 + 8 * 8 - 1, 19}));  // eight characters
}

TEST_F(EditingScreen, WindowFrameIsRaised) {
    EXPECT_EQ(pixel(1, 1), BLACK);  // the two outermost rings stay unpainted
    EXPECT_EQ(pixel(638, 478), BLACK);
    EXPECT_EQ(pixel(2, 2), LIGHTGRAY);
    EXPECT_EQ(pixel(3, 3), WHITE);
    EXPECT_EQ(pixel(635, 3), WHITE);
    EXPECT_EQ(pixel(3, 475), WHITE);
    // On row 3 the light ends at x = 635 and the shadow begins at 636. Light at the top left with
    // shadow at the bottom right is what makes the frame look raised.
    EXPECT_EQ(pixel(636, 3), DARKGRAY);
    EXPECT_EQ(pixel(4, 476), DARKGRAY);
    EXPECT_EQ(pixel(637, 2), DARKGRAY);
    EXPECT_EQ(pixel(3, 477), DARKGRAY);
    EXPECT_EQ(pixel(2, 477), LIGHTGRAY);
}

// One label of a row: its name for failure traces, its left edge, and the text whose character
// count sizes its box. The y and glyph size are common to the row and passed separately.
struct LabelCase {
    const char* what;
    int x;
    const shell::text::Text* text;
};

// The labels ink only inside their own boxes, each of them some, and the
// band holds no other black.
void expect_labels(const std::vector<LabelCase>& labels, Box band, int y, int glyph) {
    for (const LabelCase& label : labels) {
        SCOPED_TRACE(label.what);
        const Box box = label_box(label.x, y, label.text->chars, glyph);
        const auto ink = ink_box(BLACK, box);
        ASSERT_TRUE(ink);
        // The search box starts at label.x, so the first ink must fall in one of the three columns
        // from label.x to label.x + 2.
        EXPECT_LE(ink->left, label.x + 2);
    }
    // The second pass goes over pixels instead of labels, which catches black between the boxes
    // that the first pass does not look at.
    for (int py = band.top; py <= band.bottom; ++py)
        for (int px = band.left; px <= band.right; ++px) {
            if (pixel(px, py) != BLACK) continue;
            bool in_a_label = false;
            for (const LabelCase& label : labels)
                in_a_label |=
                    inside({px, py, px, py}, label_box(label.x, y, label.text->chars, glyph));
            ASSERT_TRUE(in_a_label) << "stray ink at " << px << ", " << py;
        }
}

TEST_F(EditingScreen, MenuBarShowsItsSixLabels) {
    // Glyphs of 13 pixels from y = 27 fill rows 27 to 39; the band from 25 to 42 also covers the
    // rows just above and below them.
    expect_labels({{"file", 10, &shell::text::kFile},
                   {"edit", 50, &shell::text::kEdit},
                   {"tools", 90, &shell::text::kTools},
                   {"find", 130, &shell::text::kFind},
                   {"view", 170, &shell::text::kView},
                   {"help", 210, &shell::text::kHelp}},
                  {5, 25, 240, 42}, 27, 13);
    EXPECT_EQ(pixel(5, 25), LIGHTGRAY);
    for (int x = 7; x <= 632; ++x) ASSERT_EQ(pixel(x, 43), DARKGRAY) << x;
    EXPECT_EQ(pixel(6, 43), LIGHTGRAY);
}

TEST_F(EditingScreen, EditToolbarShowsItsNineLabelsAndTwoLines) {
    expect_labels({{"insert", 10, &shell::text::kInsert},
                   {"cut", 45, &shell::text::kCut},
                   {"copy", 80, &shell::text::kCopy},
                   {"paste", 115, &shell::text::kPaste},
                   {"delete", 150, &shell::text::kDelete},
                   {"previous page", 460, &shell::text::kPreviousPage},
                   {"next page", 510, &shell::text::kNextPage},
                   {"up", 570, &shell::text::kUp},
                   {"down", 605, &shell::text::kDown}},
                  {4, 70, 635, 86}, 73, 11);
    for (int x = 7; x <= 632; ++x) {
        ASSERT_EQ(pixel(x, 87), WHITE) << x;
        ASSERT_EQ(pixel(x, 90), DARKGRAY) << x;
    }
}

TEST_F(EditingScreen, StatusBarFrameIsSunkenAndEmpty) {
    EXPECT_EQ(pixel(7, 455), DARKGRAY);
    EXPECT_EQ(pixel(632, 455), WHITE);  // the white right edge is drawn last
    EXPECT_EQ(pixel(7, 470), DARKGRAY);
    EXPECT_EQ(pixel(7, 471), WHITE);
    EXPECT_EQ(pixel(632, 471), WHITE);
    EXPECT_EQ(pixel(300, 455), DARKGRAY);
    EXPECT_EQ(pixel(300, 471), WHITE);
    EXPECT_FALSE(ink_box(BLACK, {8, 456, 631, 470}));
}

class WelcomeScreen : public probe::Screen {
  protected:
    void SetUp() override {
        probe::Screen::SetUp();
        draw_welcome_screen();
    }
};

TEST_F(WelcomeScreen, PanelIsDarkGreyBetweenBlackLines) {
    EXPECT_EQ(pixel(7, 50), BLACK);
    EXPECT_EQ(pixel(632, 450), BLACK);
    EXPECT_EQ(pixel(7, 51), DARKGRAY);
    EXPECT_EQ(pixel(632, 449), DARKGRAY);
    EXPECT_EQ(pixel(100, 200), DARKGRAY);
    EXPECT_EQ(pixel(633, 200), LIGHTGRAY);
    EXPECT_EQ(pixel(7, 451), LIGHTGRAY);
}

// Across the left and right edges of the frame at y = 200: a thick white
// outline, a dark-grey gap, the outer half of a thick light-grey outline and
// the green face that covers its inner half.
TEST_F(WelcomeScreen, FrameHasThickOutlinesAroundTheGreenFace) {
    // The two halves mirror each other about x = 325: matching positions add up to 650, such as
    // 149 and 501 for the outer white, or 155 and 495 for the edges of the green face.
    const struct {
        int x, colour;
    } across[] = {{148, DARKGRAY}, {149, WHITE},     {150, WHITE},     {151, WHITE},
                  {152, DARKGRAY}, {153, DARKGRAY},  {154, LIGHTGRAY}, {155, GREEN},
                  {495, GREEN},    {496, LIGHTGRAY}, {497, DARKGRAY},  {498, DARKGRAY},
                  {499, WHITE},    {500, WHITE},     {501, WHITE},     {502, DARKGRAY}};
    for (const auto& p : across) EXPECT_EQ(pixel(p.x, 200), p.colour) << "x " << p.x;
    EXPECT_EQ(pixel(300, 99), WHITE);
    EXPECT_EQ(pixel(300, 101), WHITE);
    EXPECT_EQ(pixel(300, 104), LIGHTGRAY);
    EXPECT_EQ(pixel(300, 105), GREEN);
    EXPECT_EQ(pixel(300, 346), LIGHTGRAY);
    EXPECT_EQ(pixel(300, 351), WHITE);
}

TEST_F(WelcomeScreen, LargeWordsStartAtTheirAnchors) {
    // "QV" at magnification 9: 72-pixel characters from (170, 120).
    const auto qv = ink_box(YELLOW, {155, 105, 495, 345});
    ASSERT_TRUE(qv);
    EXPECT_EQ(qv->left, 170);
    EXPECT_EQ(qv->top, 120);
    // The boxes of the two words overlap, since this one reaches x = 313 and "/TAL" starts at 300.
    // The colour given to ink_box tells them apart.
    EXPECT_TRUE(inside(*qv, {170, 120, 170 + 2 * 72 - 1, 120 + 72 - 1}));
    EXPECT_GT(qv->bottom - qv->top, 8 * 6);  // magnified, not 8x8
    // "/TAL" at magnification 6: 48-pixel characters from (300, 140).
    const auto tal = ink_box(LIGHTGREEN, {155, 105, 495, 345});
    ASSERT_TRUE(tal);
    EXPECT_EQ(tal->left, 300);
    EXPECT_EQ(tal->top, 140);
    EXPECT_TRUE(inside(*tal, {300, 140, 300 + 4 * 48 - 1, 140 + 48 - 1}));
    EXPECT_GT(tal->bottom - tal->top, 8 * 4);
}

TEST_F(WelcomeScreen, ChineseLinesAreWhiteInTheirBoxes) {
    const Box welcome = label_box(300, 230, shell::text::kWelcome.chars, 16);
    const Box press_any_key = label_box(280, 270, shell::text::kPressAnyKey.chars, 13);
    ASSERT_TRUE(ink_box(WHITE, welcome));
    ASSERT_TRUE(ink_box(WHITE, press_any_key));
    // This area stays within the green face, 155 to 495 by 105 to 345, so the white outline of the
    // frame is not counted as text.
    const auto all_white = ink_box(WHITE, {157, 107, 493, 343});
    ASSERT_TRUE(all_white);
    EXPECT_TRUE(inside(*all_white, {280, 230, 382, 282}));
    // A 13-pixel glyph from y = 230 would end at 242, so a bottom beyond 243 takes at least 15
    // rows.
    EXPECT_GT(ink_box(WHITE, welcome)->bottom, 230 + 13);  // style 2 is full size
}

TEST_F(WelcomeScreen, LeavesOnePixelLinesAndUnmagnifiedText) {
    // Line width and text size outlive the function that sets them. A thick line left over from
    // the frame would colour rows 469 and 471 too, and a magnified "W" would outgrow its 8 by 8
    // box.
    setcolor(RED);
    line(20, 470, 60, 470);
    EXPECT_EQ(pixel(40, 470), RED);
    EXPECT_NE(pixel(40, 469), RED);
    EXPECT_NE(pixel(40, 471), RED);
    outtextxy(100, 460, "W");
    const auto w = ink_box(RED, {90, 455, 200, 479});
    ASSERT_TRUE(w);
    EXPECT_TRUE(inside(*w, {100, 460, 107, 467}));
}

class StatusBar : public EditingScreen {
  protected:
    static probe::Box inside_bar() { return {9, 457, 630, 469}; }
};

TEST_F(StatusBar, ShowWritesAtItsAnchorWithoutClearing) {
    show_status(shell::text::kEnterParameter);
    const auto ink = ink_box(BLACK, inside_bar());
    ASSERT_TRUE(ink);
    EXPECT_TRUE(inside(*ink, label_box(17, 457, shell::text::kEnterParameter.chars, 11)));
    EXPECT_LE(ink->left, 19);
}

TEST_F(StatusBar, TwoShowsWithoutClearOverlay) {
    show_status(shell::text::kEnterParameter);
    const auto first = test_support::surface_snapshot();
    // Clearing here keeps the first message out of the second snapshot, so each snapshot holds one
    // message alone.
    clear_status();
    show_status(shell::text::kBadElementName);
    const auto second = test_support::surface_snapshot();
    clear_status();
    show_status(shell::text::kEnterParameter);
    show_status(shell::text::kBadElementName);
    const auto both = test_support::surface_snapshot();
    // If the two messages looked alike, the overlay check below would hold without proving
    // anything.
    ASSERT_NE(first, second);
    for (std::size_t i = 0; i < both.size(); ++i) {
        // A pixel must be black when either message inks it; elsewhere the background of the first
        // snapshot has to remain.
        const int want = first[i] == BLACK || second[i] == BLACK ? int{BLACK} : first[i];
        // Snapshots run row by row, 640 pixels each: index 292497 is x = 17, y = 457.
        ASSERT_EQ(both[i], want) << "pixel " << i % 640 << ", " << i / 640;
    }
}

TEST_F(StatusBar, ClearEmptiesOnlyTheInside) {
    show_status(shell::text::kBadElementName);
    clear_status();
    for (int y = 457; y <= 469; ++y)
        for (int x = 9; x <= 630; ++x) ASSERT_EQ(pixel(x, y), LIGHTGRAY) << x << ", " << y;
    EXPECT_EQ(pixel(7, 460), DARKGRAY);
    EXPECT_EQ(pixel(632, 460), WHITE);
}

TEST_F(EditingScreen, DrawElemWithoutAnIconSetsTheTextStyleAndColourOnly) {
    for (int id : {14, -1}) {
        // Magnification 4 and red are values the call has to replace. Starting from magnification
        // 1 and black, a call that set nothing would pass as well.
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
        setcolor(RED);
        const auto before = test_support::surface_snapshot();
        draw_palette_icon(500, 48, id);
        EXPECT_EQ(test_support::surface_snapshot(), before) << "id " << id;
        EXPECT_EQ(getcolor(), BLACK);
        // The snapshot cannot show a change of text style, so a letter is drawn to reveal it: 8
        // pixels square at magnification 1, up to 32 at 4.
        outtextxy(500, 30, "W");
        const auto w = ink_box(BLACK, {495, 25, 600, 42});
        ASSERT_TRUE(w);
        EXPECT_TRUE(inside(*w, {500, 30, 507, 37}));  // magnification 1
        // Redrawing removes the letter; otherwise the second pass would find the first "W" in its
        // search area.
        draw_editing_screen();
    }
}

// Only the menu bar's six labels have a pull-down. Another index is a
// caller's mistake: a checked build stops on it, a release build opens nothing.
TEST_F(EditingScreen, MenuIndexWithoutAPullDownOpensNothing) {
    Grid grid{};
    EditorState state{};
    const auto before = test_support::surface_snapshot();
    for (int id : {-1, 6, 7}) {
        // EXPECT_DEATH makes the call in a child process, so a stop there does not end this loop
        // over the indices.
        if constexpr (model::kExpectStops) {
            EXPECT_DEATH(open_pull_down(id, grid, &state), "precondition broken") << id;
        } else {
            open_pull_down(id, grid, &state);
            EXPECT_EQ(test_support::surface_snapshot(), before) << id;
        }
    }
}

TEST_F(EditingScreen, DrawElemInksInsideItsButton) {
    for (int id = 0; id < 14; ++id) {
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(500, 100, 560, 140);
        draw_palette_icon(500, 100, id);
        const auto ink = ink_box(BLACK, {500, 100, 560, 140});
        ASSERT_TRUE(ink) << "id " << id;
        // Measured from the button's corner, ink may lie 1 to 28 across and 2 to 14 down, which is
        // inside the outline of a 30 by 16 button.
        EXPECT_TRUE(inside(*ink, {501, 102, 528, 114})) << "id " << id;
    }
}

class StartUp : public probe::Screen {};

// start_editor shows the welcome screen, takes exactly one key and draws the
// editing screen over it.
TEST_F(StartUp, WaitsForOneKeyBetweenTheTwoScreens) {
    namespace scripted = platform::scripted;
    std::vector<std::uint8_t> while_waiting;
    // The callback stands before the key in the script, so it copies the surface while
    // start_editor is still waiting and "q" has not yet been delivered.
    scripted::set_script({scripted::call([&] { while_waiting = test_support::surface_snapshot(); }),
                          scripted::keys("q")});
    start_editor();
    EXPECT_EQ(scripted::steps_left(), 0u);
    // This copy has to come before the reference drawings below, which paint over the same
    // surface.
    const auto after = test_support::surface_snapshot();

    draw_welcome_screen();
    EXPECT_EQ(while_waiting, test_support::surface_snapshot());
    draw_editing_screen();
    EXPECT_EQ(after, test_support::surface_snapshot());
}

}  // namespace
