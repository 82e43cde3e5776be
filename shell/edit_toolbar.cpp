// The edit toolbar. Five editing buttons act on the cursor cell and
// the clipboard cell; four view buttons move the first row in view.
#include "shell/edit_toolbar.h"

#include "console/mouse_cursor.h"
#include "shell/cell_drawing.h"
#include "shell/dialogs.h"
#include "shell/screen_frame.h"
#include "shell/shortcuts.h"
#include "shell/texts.h"

namespace shell {

namespace {

// The hit test is strict, so a click counts only on rows 74 to 82.
constexpr std::int16_t kButtonTop = 73;
constexpr std::int16_t kButtonBottom = 83;

// There is a single undo level: each call overwrites the copy before it, so it has to run before
// the grid is touched.
void save_undo(model::Grid grid, EditorState* editor_state) {
    model::copy_grid(grid, editor_state->undo_grid);
}

// Shows the list from row `top` on.
void show_from(model::Grid grid, EditorState* editor_state, int top) {
    // The row must be set before load_view, which reads the list from it. Loading replaces the
    // grid's cells; edits made by the buttons survive because those actions end with store_view.
    editor_state->top_row = static_cast<std::int16_t>(top);
    load_view(grid, editor_state);
}

// Upward moves stop at row 0.
void move_up(model::Grid grid, EditorState* editor_state, int rows) {
    // A move that would pass row 0 is dropped whole, not shortened: from top row 5 a page of 10
    // gives -5 and the view stays.
    if (editor_state->top_row - rows >= 0)
        show_from(grid, editor_state, editor_state->top_row - rows);
}

// Downward moves stop at the counted length and at the last top row.
void move_down(model::Grid grid, EditorState* editor_state, int rows) {
    // The sum stays an int until it has passed both bounds: 32758 + 10 is 32768, which a 16-bit
    // row number cannot hold.
    const int top = editor_state->top_row + rows;
    if (top <= editor_state->counted_rows && top <= kLastTopRow) show_from(grid, editor_state, top);
}

// Down steps over a link: 2 when a cell of the top row in view carries one.
int down_step(const model::Grid grid) {
    // A link ties a cell to the row below, so a step of 1 would leave the lower half of the pair
    // at the top without its upper half.
    for (int x = 0; x < model::kGridColumns; ++x)
        if (model::has_link(grid[x][0].id)) return 2;
    return 1;
}

}  // namespace

std::int16_t toolbar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                          std::int16_t bottom, model::Grid grid, EditorState* editor_state) {
    BarButton toolbar_buttons[kEditButtons];
    init_toolbar_buttons(toolbar_buttons);
    // One read a pass, tested against every button where the click was taken.
    while (console::pointer_inside(left, right, top, bottom)) {
        std::int16_t x = 0, y = 0;
        if (!editor_click_in(left, right, top, bottom, grid, editor_state, &x, &y)) continue;
        // A click between buttons, such as x = 42, gives -1 and changes nothing. The redraw below
        // follows every hit, even a scroll that was refused.
        if (const int i = button_at(toolbar_buttons, kEditButtons, x, y); i >= 0) {
            toolbar_buttons[i].on_click.edit(grid, editor_state);
            draw_work_area();
            draw_grid(grid, editor_state);
        }
    }
    return 0;
}

void init_toolbar_buttons(BarButton toolbar_buttons[kEditButtons]) {
    struct Placement {
        std::int16_t left, right;
        void (*action)(model::Grid, EditorState*);
    };
    // The rectangles do not overlap, so their order does not affect the hit test. A missing entry
    // would still compile and leave a null action for toolbar_loop to call.
    static constexpr Placement kButtons[kEditButtons] = {
        {10, 40, insert_at_cursor},  {45, 75, cut_at_cursor},      {80, 110, copy_at_cursor},
        {115, 145, paste_at_cursor}, {150, 180, delete_at_cursor}, {460, 490, previous_page},
        {510, 540, next_page},       {570, 600, scroll_up},        {605, 635, scroll_down},
    };
    for (int i = 0; i < kEditButtons; ++i) {
        BarButton& button = toolbar_buttons[i];
        button.left_x = kButtons[i].left;
        button.right_x = kButtons[i].right;
        button.top_y = kButtonTop;
        button.bottom_y = kButtonBottom;
        // on_click is a union; toolbar_loop calls this same member, so no other may be set here.
        button.on_click.edit = kButtons[i].action;
    }
}

void insert_at_cursor(model::Grid grid, EditorState* editor_state) {
    save_undo(grid, editor_state);
    // Any result but 1 is a refusal. The grid then comes back from the copy just saved, so
    // store_view writes the old cells to the list.
    if (model::insert_cell(grid, editor_state->cur_x, editor_state->cur_y,
                           editor_state->clipboard) != 1) {
        message_box(200, 150, text::kErrorCaption, text::kOperationInvalid);
        model::copy_grid(editor_state->undo_grid, grid);
    }
    store_view(grid, editor_state);
}

void cut_at_cursor(model::Grid grid, EditorState* editor_state) {
    save_undo(grid, editor_state);
    model::cut_cell(grid, editor_state->cur_x, editor_state->cur_y, editor_state->clipboard);
    store_view(grid, editor_state);
}

// No undo copy is taken, so the one saved by the last change stays available.
void copy_at_cursor(model::Grid grid, EditorState* editor_state) {
    model::copy_cell(grid, editor_state->cur_x, editor_state->cur_y, editor_state->clipboard);
    store_view(grid, editor_state);
}

void paste_at_cursor(model::Grid grid, EditorState* editor_state) {
    save_undo(grid, editor_state);
    model::replace_cell(grid, editor_state->cur_x, editor_state->cur_y, editor_state->clipboard);
    store_view(grid, editor_state);
}

// Unlike a cut, this does not pass the clipboard on, so a cell held there can still be pasted.
void delete_at_cursor(model::Grid grid, EditorState* editor_state) {
    save_undo(grid, editor_state);
    model::delete_cell(grid, editor_state->cur_x, editor_state->cur_y);
    store_view(grid, editor_state);
}

void previous_page(model::Grid grid, EditorState* editor_state) {
    move_up(grid, editor_state, model::kGridRows);
}

void next_page(model::Grid grid, EditorState* editor_state) {
    move_down(grid, editor_state, model::kGridRows);
}

void scroll_up(model::Grid grid, EditorState* editor_state) {
    // Up is always one row, so it need not reverse a scroll down: from row 4 with a link, down
    // shows row 6 and up then row 5.
    move_up(grid, editor_state, 1);
}

void scroll_down(model::Grid grid, EditorState* editor_state) {
    move_down(grid, editor_state, down_step(grid));
}

}  // namespace shell
