// The editor's state with its start values, the table of screen
// areas and the main loop that hands the mouse to the area under it.
#include "shell/main_loop.h"

#include <cstdio>

#include "console/mouse_cursor.h"
#include "console/screen_session.h"
#include "il/instruction_list.h"
#include "platform/graphics.h"
#include "shell/edit_toolbar.h"
#include "shell/element_palette.h"
#include "shell/menu_bar.h"
#include "shell/menu_commands.h"
#include "shell/shortcuts.h"
#include "shell/title_bar.h"
#include "shell/unsaved_changes.h"
#include "shell/work_area.h"

namespace shell {

namespace {

// Without a first program nothing can be edited: say so and stop in order.
[[noreturn]] void stop_without_program() {
    std::fputs("ladder: not enough memory for a new program\n", stderr);
    console::close_graphics();
    console::end_program(1);
}

// The area the pointer is strictly inside, or null between areas.
const ScreenArea* area_under_pointer(const ScreenArea (&areas)[kAreaCount]) {
    for (const ScreenArea& area : areas)
        if (console::pointer_inside(area.left_x, area.right_x, area.top_y, area.bottom_y))
            return &area;
    return nullptr;
}

}  // namespace

void init_areas(ScreenArea areas[kAreaCount]) {
    const auto maxx = static_cast<std::int16_t>(getmaxx());
    areas[0] = {7, static_cast<std::int16_t>(maxx - 6), 7, 22, title_bar_loop};
    areas[1] = {7, static_cast<std::int16_t>(maxx - 7), 27, 43, menu_bar_loop};
    areas[2] = {7, static_cast<std::int16_t>(maxx - 7), 45, 68, palette_loop};
    areas[3] = {10, static_cast<std::int16_t>(maxx - 10), 73, 93, toolbar_loop};
    areas[4] = {10, static_cast<std::int16_t>(maxx - 10), 100, 450, work_area_loop};
}

void run_editor_on(model::Grid grid, EditorState* editor_state, const char* start_file) {
    forget_kept_key();
    editor_state->head = model::empty_program();
    if (!editor_state->head) stop_without_program();

    ScreenArea areas[kAreaCount];
    init_areas(areas);

    model::clear_grid(grid);
    model::clear_grid(editor_state->undo_grid);

    editor_state->cell_picked = 0;
    editor_state->counted_rows =
        static_cast<std::int16_t>(model::row_count(editor_state->head.get()));
    editor_state->top_row = 0;
    editor_state->line_row_limit = 2;
    editor_state->lines_laid = 0;
    editor_state->filename[0] = '\0';
    editor_state->search_text[0] = '\0';
    // Read by the edit commands before any click or copy has set them.
    editor_state->cur_x = 0;
    editor_state->cur_y = 0;
    model::clear_cell(editor_state->clipboard);

    il::clear_instructions(editor_state->instructions);
    editor_state->next_instruction = 0;

    console::init_cursor();
    console::note_pointer_position();
    std::int16_t x = 0, y = 0;
    console::read_pointer(&x, &y);
    console::draw_cursor_at(x, y);
    const FollowedProgram followed(grid, editor_state);
    if (start_file != nullptr) open_at_start(start_file, grid, editor_state);

    // The handler of the area under the pointer runs at once, also when
    // another handler has just returned because the pointer left its area, so
    // no click there waits for a further move. Between areas the loop waits
    // for the next event; a click there does nothing, a key runs its shortcut.
    for (;;) {
        if (const ScreenArea* area = area_under_pointer(areas))
            area->handle_inside(area->left_x, area->right_x, area->top_y, area->bottom_y, grid,
                                editor_state);
        else
            wait_between_areas(grid, editor_state);
    }
}

void run_editor(const char* start_file) {
    model::Grid grid;
    EditorState editor_state{};
    run_editor_on(grid, &editor_state, start_file);
}

}  // namespace shell
