// The saved program is kept as rows of cells in their file form (each text
// zero-filled behind its end), so two programs are the same exactly when
// their files would be. The comparison runs whenever the editor waits, to
// keep the title true; it walks the whole program only when the view grid,
// its top row or the list itself changed since the last walk, because every
// other change of the list is a write-back of the view grid.
#include "shell/unsaved_changes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/line_input.h"
#include "console/screen_session.h"
#include "model/text_field.h"
#include "platform/scan_codes.h"
#include "shell/dialogs.h"
#include "shell/editor_exit.h"
#include "shell/run_mode.h"
#include "shell/texts.h"

namespace shell {

namespace {

using RowImage = std::array<model::Cell, model::kGridColumns>;
using ProgramImage = std::vector<RowImage>;

struct Followed {
    model::Cell (*grid)[model::kGridRows] = nullptr;
    EditorState* editor_state = nullptr;
    ProgramImage saved;
    // What the last walk looked at, and what it found.
    const model::Row* walked_head = nullptr;
    std::int16_t walked_top_row = -1;
    std::vector<model::Cell> walked_grid;
    bool walked_unsaved = false;
    std::string shown_title;
};

Followed followed;
// The request the key carries, and whether its box is open now.
void (*waiting_answer)(bool discard) = nullptr;
bool discard_question_open = false;

model::Cell file_form(const model::Cell& cell) {
    model::Cell out{};
    out.id = cell.id;
    model::set_field_text(out.name, model::field_text(cell.name));
    model::set_field_text(out.parameter, model::field_text(cell.parameter));
    model::set_field_text(out.spare_text, model::field_text(cell.spare_text));
    return out;
}

bool is_empty(const RowImage& row) {
    static const RowImage kEmpty{};
    return std::memcmp(row.data(), kEmpty.data(), sizeof row) == 0;
}

// Hands `visit` each row of the program as a save would write it now: the
// list, with the rows the view shows taken from the view grid, which may not
// have been written back yet, and the view rows past the list's end, which
// the next write-back appends. Stops where `visit` returns false.
template <class Visit>
void for_each_row_image(const Followed& program, Visit visit) {
    const EditorState& state = *program.editor_state;
    const int top = state.top_row;
    int number = 0;
    RowImage cells{};
    for (const model::Row* row = state.head.get(); row != nullptr; row = row->next, ++number) {
        const bool in_view = number >= top && number < top + model::kGridRows;
        for (int x = 0; x < model::kGridColumns; ++x)
            cells[x] = file_form(in_view ? program.grid[x][number - top] : row->cells[x]);
        if (!visit(cells)) return;
    }
    for (; number >= top && number < top + model::kGridRows; ++number) {
        for (int x = 0; x < model::kGridColumns; ++x)
            cells[x] = file_form(program.grid[x][number - top]);
        if (!visit(cells)) return;
    }
}

// The program's rows as a save would write them, without the empty rows at its end.
ProgramImage program_image(const Followed& program) {
    ProgramImage image;
    for_each_row_image(program, [&](const RowImage& row) {
        image.push_back(row);
        return true;
    });
    while (!image.empty() && is_empty(image.back())) image.pop_back();
    return image;
}

// Whether a save now would write the saved program, compared row by row, so
// that no second image of a long program is made for it.
bool matches_saved(const Followed& program) {
    const ProgramImage& saved = program.saved;
    std::size_t number = 0;
    bool same = true;
    for_each_row_image(program, [&](const RowImage& row) {
        same = number < saved.size()
                   ? std::memcmp(row.data(), saved[number].data(), sizeof row) == 0
                   : is_empty(row);
        ++number;
        return same;
    });
    // The saved image ends with a row that is not empty.
    return same && number >= saved.size();
}

std::vector<model::Cell> grid_copy(const Followed& program) {
    const model::Cell* first = &program.grid[0][0];
    constexpr std::ptrdiff_t kCells = std::ptrdiff_t{model::kGridColumns} * model::kGridRows;
    return {first, first + kCells};
}

bool walk_is_current(const Followed& program) {
    return program.walked_head == program.editor_state->head.get() &&
           program.walked_top_row == program.editor_state->top_row &&
           std::memcmp(program.walked_grid.data(), &program.grid[0][0],
                       program.walked_grid.size() * sizeof(model::Cell)) == 0;
}

void forget_walk(Followed& program) {
    program.walked_head = nullptr;
    program.walked_top_row = -1;
    program.walked_grid.clear();
}

// The window title for the followed program as it is now.
void show_program_title() {
    std::string title = window_title(followed.editor_state->filename, has_unsaved_changes());
    if (title == followed.shown_title) return;
    followed.shown_title = std::move(title);
    console::set_title(followed.shown_title.c_str());
}

// Kept current in every wait, so the title changes with the edit that made it.
void title_before_waiting() {
    if (followed.editor_state != nullptr) show_program_title();
}

}  // namespace

FollowedProgram::FollowedProgram(model::Grid grid, EditorState* editor_state) {
    followed.grid = grid;
    followed.editor_state = editor_state;
    followed.shown_title.clear();
    mark_program_saved();
    console::run_before_each_wait(title_before_waiting);
}

FollowedProgram::~FollowedProgram() {
    console::run_before_each_wait(nullptr);
    followed = Followed{};
    waiting_answer = nullptr;
}

void mark_program_saved() {
    if (followed.editor_state == nullptr) return;
    followed.saved = program_image(followed);
    forget_walk(followed);
}

bool has_unsaved_changes() {
    if (followed.editor_state == nullptr) return false;
    if (!walk_is_current(followed)) {
        followed.walked_unsaved = !matches_saved(followed);
        followed.walked_head = followed.editor_state->head.get();
        followed.walked_top_row = followed.editor_state->top_row;
        followed.walked_grid = grid_copy(followed);
    }
    return followed.walked_unsaved;
}

std::string window_title(const char* filename, bool unsaved) {
    std::string title = unsaved ? "*" : "";
    const char* slash = std::strrchr(filename, '/');
    const char* name = slash != nullptr ? slash + 1 : filename;
    if (name[0] != '\0') title.append(name).append(" \u2014 ");
    return title.append("ladder");
}

bool may_discard_changes() {
    return !has_unsaved_changes() ||
           question_box(200, 150, text::kNotSavedCaption, text::kDiscardChanges);
}

void exit_unless_kept() {
    if (may_discard_changes()) exit_editor();
}

void close_requested() {
    if (!has_unsaved_changes()) exit_editor();
    console::push_key_code(console::kScanKey + platform::scan_code::kAltF4);
}

void ask_whether_to_discard_changes(void (*answer)(bool discard)) {
    waiting_answer = answer;
    if (!discard_question_open) console::push_key_code(kDiscardQuestionKey);
}

void answer_discard_question() {
    if (waiting_answer == nullptr) return;
    discard_question_open = true;
    const bool discard = may_discard_changes();
    discard_question_open = false;
    std::exchange(waiting_answer, nullptr)(discard);
}

}  // namespace shell
