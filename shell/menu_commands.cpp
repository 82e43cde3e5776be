// The nineteen commands behind the pull-down items. The menu that
// runs them repaints the work area and every cell once its pull-down closes.
#include "shell/menu_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console/mouse_cursor.h"
#include "il/checker.h"
#include "model/text_escape.h"
#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/dialogs.h"
#include "shell/edit_toolbar.h"
#include "shell/file_names.h"
#include "shell/instruction_table.h"
#include "shell/language.h"
#include "shell/start_screens.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "shell/unsaved_changes.h"
#include "shell/work_area.h"
#include "sim/list_picture_agreement.h"

namespace shell {

namespace {

constexpr std::int16_t kBoxLeft = 200;
constexpr std::int16_t kBoxTop = 150;

void message(const char* caption, const text::Text& msg) {
    message_box(kBoxLeft, kBoxTop, caption, msg);
}

// The status bar's width in characters of the 8-pixel font.
constexpr std::size_t kStatusChars = 76;

// A program the checker passes may still be listed otherwise than it is
// drawn: the first network where that happens is named in the status bar,
// which keeps it after the message has closed.
void show_list_picture_warning(const model::Row* head) {
    const std::vector<sim::ListPictureWarning> warnings = sim::list_picture_warnings(head);
    if (warnings.empty()) return;
    clear_status();
    setcolor(WHITE);
    outtextxy(17, 461, warnings.front().summary.substr(0, kStatusChars).c_str());
    setcolor(BLACK);
}

// A failed Open or Save says why on stderr, with the file, for the user who
// started the editor from a terminal, and in the status bar behind the
// message's text ("保存错误: No such file or directory") while its box is open.
void report_failure(const char* filename, const std::string& reason, const char* caption,
                    const text::Text& msg) {
    std::fprintf(stderr, "ladder: %s: %s\n", model::escape_file_name(filename).c_str(),
                 reason.c_str());
    constexpr int kStatusChars = 76;
    // The message's width in 8-pixel characters, in the language it is drawn in.
    const int shown = language() == Language::english ? static_cast<int>(std::strlen(msg.english))
                                                      : 2 * msg.chars;
    const std::string after = (": " + reason).substr(0, kStatusChars - shown);
    clear_status();
    show_status(msg);
    setcolor(BLACK);
    outtextxy(17 + 8 * shown, 461, after.c_str());
    message(caption, msg);
    clear_status();
}

// Writes the program to `filename` and says how that went.
void save_and_report(const EditorState* editor_state) {
    model::SaveFailure failure;
    if (model::save_program_file(editor_state->head.get(), editor_state->filename, &failure) == 1) {
        mark_program_saved();
        message(text::kSaveOkCaption, text::kSavedToFile);
    } else {
        report_failure(editor_state->filename, describe(failure), text::kNotingCaption,
                       text::kSaveError);
    }
}

bool has_file_name(const EditorState* editor_state) {
    return editor_state->filename[0] != '\0';
}

// The file name dialog, its line then taken for the file it names (see
// file_names.h); false when it was cancelled.
bool ask_file_name(std::string (*file_for)(const std::string&), model::Grid grid,
                   EditorState* editor_state) {
    file_name_dialog(kBoxLeft, kBoxTop, grid, editor_state);
    if (!has_file_name(editor_state)) return false;
    const std::string file = file_for(editor_state->filename);
    std::memcpy(editor_state->filename, file.c_str(), file.size() + 1);
    return true;
}

// `counted_rows` = the list's row count; a list may hold 32768 rows, one more
// than the 16-bit count holds. Returns the real count.
int count_rows(EditorState* editor_state) {
    const int rows = model::row_count(editor_state->head.get());
    editor_state->counted_rows = static_cast<std::int16_t>(std::min(rows, 32767));
    return rows;
}

// Reads the file named by `filename` into the program, row 0 at the top of
// the view. A file that cannot be read or is refused leaves the program in
// memory as it was, names `previous_name` as its file again (a later Save
// must not overwrite the file just refused) and says why; false then.
bool read_named_file(model::Grid grid, EditorState* editor_state, const char* previous_name) {
    model::ReadFailure failure;
    model::RowList rows = model::read_program_file(editor_state->filename, &failure);
    if (!rows) {
        const model::ReadError error = failure.error;
        const bool contents_refused = error == model::ReadError::empty ||
                                      error == model::ReadError::partial_record ||
                                      error == model::ReadError::too_many_rows;
        const std::string refused = editor_state->filename;
        std::memcpy(editor_state->filename, previous_name, std::strlen(previous_name) + 1);
        report_failure(refused.c_str(), describe(failure), text::kErrorCaption,
                       contents_refused ? text::kFileFormatError : text::kOpenFileError);
        return false;
    }
    editor_state->head = std::move(rows);
    editor_state->top_row = 0;
    load_view(grid, editor_state);
    mark_program_saved();
    return true;
}

}  // namespace

// A new program keeps the file name, as it always has; it counts as
// unchanged until its first edit.
void start_new_program(model::Grid grid, EditorState* editor_state) {
    if (!may_discard_changes()) return;
    model::clear_rows(editor_state->head.get());
    model::rows_to_grid(editor_state->head.get(), grid, 0);
    mark_program_saved();
}

void open_program(model::Grid grid, EditorState* editor_state) {
    if (!may_discard_changes()) return;
    char previous_name[sizeof editor_state->filename];
    std::memcpy(previous_name, editor_state->filename, sizeof previous_name);

    if (!ask_file_name(file_to_open, grid, editor_state)) {
        message(text::kErrorCaption, text::kBadFileName);
        return;
    }
    read_named_file(grid, editor_state, previous_name);
}

void open_at_start(const char* path, model::Grid grid, EditorState* editor_state) {
    const std::size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof editor_state->filename) {
        message(text::kErrorCaption, text::kOpenFileError);
        return;
    }
    std::memcpy(editor_state->filename, path, length + 1);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return;  // a new program, which Save creates there
    if (!read_named_file(grid, editor_state, "")) return;
    count_rows(editor_state);  // the paging bound is the row count taken at start-up
    console::hide_cursor();
    draw_grid(grid, editor_state);
    console::show_cursor();
}

void save_program(model::Grid grid, EditorState* editor_state) {
    if (!has_file_name(editor_state)) {
        ask_file_name(file_to_save, grid, editor_state);
        return;
    }
    store_view(grid, editor_state);
    save_and_report(editor_state);
}

void save_program_as(model::Grid grid, EditorState* editor_state) {
    store_view(grid, editor_state);
    if (!ask_file_name(file_to_save, grid, editor_state)) {
        message(text::kErrorCaption, text::kBadFileName);
        return;
    }
    save_and_report(editor_state);
}

void exit_from_menu(model::Grid, EditorState*) {
    exit_unless_kept();
}

void redraw_screen(model::Grid grid, EditorState* editor_state) {
    draw_editing_screen();
    draw_grid(grid, editor_state);
}

void undo_edit(model::Grid grid, EditorState* editor_state) {
    model::copy_grid(editor_state->undo_grid, grid);
    store_view(grid, editor_state);
}

void clear_view(model::Grid grid, EditorState* editor_state) {
    model::copy_grid(grid, editor_state->undo_grid);
    model::clear_grid(grid);
    store_view(grid, editor_state);
}

void go_to_top(model::Grid grid, EditorState* editor_state) {
    editor_state->top_row = 0;
    load_view(grid, editor_state);
}

void go_to_bottom(model::Grid grid, EditorState* editor_state) {
    const int rows = count_rows(editor_state);
    editor_state->top_row = static_cast<std::int16_t>(std::max(rows - model::kGridRows, 0));
    load_view(grid, editor_state);
}

namespace {

// The view grid loaded with list row top_row at its top and the cursor cell
// (cur_x, cur_y) drawn selected. A cell in the last nine rows of a full list:
// the view stops at the last top row and the cursor moves down onto the cell.
void show_cursor_cell(model::Grid grid, EditorState* editor_state) {
    if (editor_state->top_row > kLastTopRow) {
        editor_state->cur_y = static_cast<std::int16_t>(editor_state->top_row - kLastTopRow);
        editor_state->top_row = kLastTopRow;
    }
    load_view(grid, editor_state);
    draw_selected_cell(editor_state->cur_x, editor_state->cur_y,
                       grid[editor_state->cur_x][editor_state->cur_y]);
}

}  // namespace

void find_and_select(model::Grid grid, EditorState* editor_state) {
    find_dialog(kBoxLeft, kBoxTop, grid, editor_state);
    if (const std::optional<il::CellPlace> place =
            il::find_element(editor_state->head.get(), editor_state->search_text)) {
        editor_state->cur_y = 0;
        editor_state->cur_x = static_cast<std::int16_t>(place->column);
        editor_state->top_row = static_cast<std::int16_t>(place->row);
    }
    show_cursor_cell(grid, editor_state);
}

// A failed check also selects the cell that breaks the rule, brought into
// view as a found element is, and kept selected by the repaint after it.
void show_ladder_check(model::Grid grid, EditorState* editor_state) {
    const il::BrokenRule broken = il::find_broken_rule(editor_state->head.get());
    if (broken.rule == 0) {
        show_list_picture_warning(editor_state->head.get());
        message(text::kRightCaption, text::kInstructionsCorrect);
        return;
    }
    editor_state->top_row = static_cast<std::int16_t>(broken.row);
    editor_state->cur_x = static_cast<std::int16_t>(broken.column);
    editor_state->cur_y = 0;
    editor_state->cell_picked = 1;
    console::hide_cursor();
    show_cursor_cell(grid, editor_state);
    console::show_cursor();
    keep_selection_through_repaint();
    char errorinf[20];
    std::snprintf(errorinf, sizeof errorinf, text::kRuleNumber, broken.rule);
    setcolor(WHITE);
    outtextxy(17, 461, errorinf);
    setcolor(BLACK);
    message(text::kErrorCaption, text::kInstructionError);
    clear_status();
}

void show_instruction_list(model::Grid grid, EditorState* editor_state) {
    editor_state->next_instruction = 0;
    editor_state->top_row = 0;
    load_view(grid, editor_state);
    translate_and_show(grid, editor_state);
}

void help_about(model::Grid, EditorState*) {
    about_box(kBoxLeft, kBoxTop);
}

}  // namespace shell
