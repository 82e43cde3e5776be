// The menu bar and its pull-down menus.
#include "shell/menu_bar.h"

#include <memory>
#include <new>

#include "console/mouse_cursor.h"
#include "model/expect.h"
#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/edit_toolbar.h"
#include "shell/menu_commands.h"
#include "shell/run_mode.h"
#include "shell/screen_frame.h"
#include "shell/shortcuts.h"
#include "shell/text_drawing.h"
#include "shell/texts.h"
#include "shell/work_area.h"

namespace shell {

namespace {

constexpr int kPanelWidth = 70;
constexpr int kItemHeight = 20;
constexpr int kTrackingTop = 10;  // the tracking rectangle takes in the bar strip too

// Puts the pixels saved under a pull-down back at its saved rectangle.
void put_back(int panel_x, int panel_y, const void* saved_pixels) {
    console::hide_cursor();
    putimage(panel_x - 2, panel_y - 2, saved_pixels, COPY_PUT);
    console::show_cursor();
}

}  // namespace

std::int16_t menu_bar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                           std::int16_t bottom, model::Grid grid, EditorState* editor_state) {
    BarButton menu_buttons[kMenus];
    init_menu_buttons(menu_buttons);
    // One read a pass, tested against every label where the click was taken.
    while (console::pointer_inside(left, right, top, bottom)) {
        std::int16_t x = 0, y = 0;
        if (!editor_click_in(left, right, top, bottom, grid, editor_state, &x, &y)) continue;
        if (const int i = button_at(menu_buttons, kMenus, x, y); i >= 0)
            menu_buttons[i].on_click.menu(i, grid, editor_state);
    }
    return 0;
}

void init_menu_buttons(BarButton menu_buttons[kMenus]) {
    for (int i = 0; i < kMenus; ++i) {
        BarButton& button = menu_buttons[i];
        button.left_x = static_cast<std::int16_t>(10 + 40 * i);
        button.right_x = static_cast<std::int16_t>(40 + 40 * i);
        button.top_y = 27;
        button.bottom_y = 37;
        button.on_click.menu = open_pull_down;
    }
}

void open_pull_down(int id, model::Grid grid, EditorState* editor_state) {
    // Only the menu bar's six labels have a pull-down.
    LADDER_EXPECT(id >= 0 && id < kMenus);
    if (id < 0 || id >= kMenus) return;
    PullDown pull_downs[kMenus];
    init_pull_downs(pull_downs);
    show_pull_down(id, pull_downs, grid, editor_state);

    // The command may have changed the cells under the pointer.
    console::hide_cursor();
    draw_work_area();
    draw_grid(grid, editor_state);
    draw_kept_selection(grid, editor_state);
    console::show_cursor();
}

void show_pull_down(int id, const PullDown pull_downs[kMenus], model::Grid grid,
                    EditorState* editor_state, bool close_after_item) {
    int panel_x = 0;
    int panel_y = 0;
    pull_down_origin(id, &panel_x, &panel_y);
    const int panel_bottom = panel_y + kItemHeight * pull_downs[id].item_count;

    const unsigned saved_bytes =
        imagesize(panel_x - 2, panel_y - 2, panel_x + 72, panel_bottom + 2);
    // Without the saved pixels the pull-down could never be taken away
    // again, so then it does not open.
    const std::unique_ptr<unsigned char[]> saved_pixels(
        new (std::nothrow) unsigned char[saved_bytes]);
    if (!saved_pixels) return;

    // The pointer stands on the label, just above the panel, so the panel is
    // drawn with the cursor off: it must not keep the old pixels under it.
    console::hide_cursor();
    getimage(panel_x - 2, panel_y - 2, panel_x + 72, panel_bottom + 2, saved_pixels.get());
    draw_pull_down(panel_x, panel_y, panel_bottom, pull_downs, id, grid, editor_state);
    console::note_pointer_position();
    console::show_cursor();

    track_pull_down(panel_x, panel_y, panel_bottom, saved_pixels.get(), pull_downs, id, grid,
                    editor_state, close_after_item);
}

int init_pull_downs(PullDown pull_downs[kMenus]) {
    pull_downs[0] = {
        5,
        {&text::kNew, &text::kOpen, &text::kSave, &text::kSaveAs, &text::kExit},
        {{start_new_program}, {open_program}, {save_program}, {save_program_as}, {exit_from_menu}}};
    pull_downs[1] = {5,
                     {&text::kInsert, &text::kCut, &text::kCopy, &text::kPaste, &text::kDelete},
                     // The Edit menu runs the edit toolbar's own commands.
                     {{insert_at_cursor},
                      {cut_at_cursor},
                      {copy_at_cursor},
                      {paste_at_cursor},
                      {delete_at_cursor}}};
    pull_downs[2] = {3,
                     {&text::kRefresh, &text::kUndo, &text::kClearAll},
                     {{redraw_screen}, {undo_edit}, {clear_view}}};
    pull_downs[3] = {3,
                     {&text::kToTop, &text::kToBottom, &text::kFindElement},
                     {{go_to_top}, {go_to_bottom}, {find_and_select}}};
    pull_downs[kViewMenu] = {3,
                             {&text::kLadderDiagram, &text::kInstructionList, &text::kRun},
                             {{show_ladder_check}, {show_instruction_list}, {run_mode}}};
    pull_downs[5] = {1, {&text::kAbout}, {{help_about}}};
    return 0;
}

int pull_down_origin(int id, int* panel_x, int* panel_y) {
    if (id < 0 || id >= kMenus) return 0;
    *panel_x = 10 + 40 * id;
    *panel_y = 45;
    return 0;
}

int draw_pull_down(int panel_x, int panel_y, int panel_bottom, const PullDown pull_downs[kMenus],
                   int id, model::Grid, EditorState*) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(panel_x, panel_y, panel_x + kPanelWidth, panel_bottom);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(BLACK);
    rectangle(panel_x, panel_y, panel_x + kPanelWidth, panel_bottom);
    setcolor(DARKGRAY);
    line(panel_x + 10, panel_bottom + 1, panel_x + kPanelWidth + 1, panel_bottom + 1);
    line(panel_x + kPanelWidth + 1, panel_y + 10, panel_x + kPanelWidth + 1, panel_bottom);
    for (int i = 0; i < pull_downs[id].item_count; ++i)
        draw_text(panel_x + 10, panel_y + kItemHeight * i + 4, *pull_downs[id].item_labels[i], 1,
                  BLACK, kPanelWidth - 14);
    return 0;
}

int track_pull_down(int panel_x, int panel_y, int panel_bottom, const void* saved_pixels,
                    const PullDown pull_downs[kMenus], int id, model::Grid grid,
                    EditorState* editor_state, bool close_after_item) {
    int item_ran = 0;  // 1 once an item has run and the pull-down is off the screen
    std::int16_t curr_x = 0;
    std::int16_t curr_y = 0;
    console::read_pointer(&curr_x, &curr_y);
    while (panel_x < curr_x && curr_x < panel_x + kPanelWidth && kTrackingTop < curr_y &&
           curr_y < panel_bottom && !(close_after_item && item_ran != 0)) {
        // Keys are dropped while a pull-down is open: a command would draw
        // under the panel whose saved pixels are put back later. The item is
        // the one under the pointer as it was pressed.
        if (click_in_dropping_keys(panel_x, panel_x + kPanelWidth, kTrackingTop, panel_bottom,
                                   &curr_x, &curr_y) &&
            curr_y > panel_y) {
            item_ran = 1;
            put_back(panel_x, panel_y, saved_pixels);
            pull_downs[id].item_commands[(curr_y - panel_y) / kItemHeight].on_click(grid,
                                                                                    editor_state);
        }
        console::read_pointer(&curr_x, &curr_y);
    }
    if (item_ran == 0) {
        console::hide_cursor();
        putimage(panel_x - 2, panel_y - 2, saved_pixels, COPY_PUT);
        console::note_pointer_position();
        console::show_cursor();
    }
    return 0;
}

}  // namespace shell
