// The message box, the element parameter dialogs, and the frame and
// push button that every modal window draws.
#include "shell/dialogs.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "il/operand_text.h"
#include "model/expect.h"
#include "model/text_field.h"
#include "platform/graphics.h"
#include "shell/cell_drawing.h"
#include "shell/element_palette.h"
#include "shell/language.h"
#include "shell/shortcuts.h"
#include "shell/status_bar.h"
#include "shell/text_drawing.h"
#include "shell/texts.h"

namespace shell {

namespace {

constexpr int kLineChars = 19;     // the typed line
constexpr int kCellTextChars = 9;  // what a cell's name or parameter holds

// What a dialog accepts on OK: both parts must fit a cell; the parameter
// dialog also wants an operand name it knows.
bool acceptable(const char* name, const char* parameter, bool check_operand) {
    if (std::strlen(name) > kCellTextChars || std::strlen(parameter) > kCellTextChars) return false;
    return !check_operand || il::is_operand_name(name) == 1;
}

// The parameter dialog and the instruction-box dialog: the same window with
// different hints, and only the first checks the operand name. True when OK
// stored the element.
bool element_dialog(int id, int left, int top, model::Grid grid, EditorState* editor_state,
                    std::span<const char* const> hints, bool check_operand) {
    const int right = left + 250;
    const int bottom = top + 165;
    const int ok_x = left + (right - left) / 2;
    const int cancel_x = left + 3 * (right - left) / 4;
    const int field[4] = {left + 70, right - 20, top + 28, top + 44};
    char line[kLineChars + 1] = "";
    char name[kLineChars + 1] = "";
    char parameter[kLineChars + 1] = "";

    console::hide_cursor();
    const SavedScreen saved(left - 4, top - 4, right + 4, bottom + 4);
    field_window(left, top, right, bottom, text::kElementParameterInput, text::kElementName);
    setcolor(WHITE);
    for (std::size_t i = 0; i < hints.size(); ++i)
        outtextxy(left + 75, top + 50 + 10 * static_cast<int>(i), hints[i]);
    push_button(ok_x, bottom, text::kOk);
    push_button(cancel_x, bottom, text::kCancel);
    console::show_cursor();

    const auto read_line = [&] {
        console::read_text_field(static_cast<std::int16_t>(field[0]),
                                 static_cast<std::int16_t>(field[2]), line, kLineChars);
    };
    // Each OK judges the line as it is now, nothing left from a refused one.
    const auto ok = [&] {
        name[0] = parameter[0] = '\0';
        il::split_operand(line, name, parameter);
        if (acceptable(name, parameter, check_operand)) {
            store_element(id, name, parameter, grid, editor_state);
            return true;
        }
        clear_status();
        show_status(text::kBadElementName);
        return false;
    };

    bool stored = false;
    if (opened_by_key()) {
        // Line after line until one is taken; Esc (an empty line) cancels.
        for (read_line(); line[0] != '\0'; read_line())
            if ((stored = ok())) break;
    } else {
        // One read a pass, tested against every control.
        for (;;) {
            const DialogInput input = dialog_input(ok_x, cancel_x, bottom, field, line);
            if (input == DialogInput::cancel) break;
            if (input == DialogInput::ok && (stored = ok())) break;
            if (input == DialogInput::field) read_line();
        }
    }

    saved.put_back_and_redraw(grid, editor_state);
    return stored;
}

}  // namespace

DialogInput dialog_input(int ok_x, int cancel_x, int bottom, const int (&field)[4],
                         const char* line) {
    const int event = console::wait_for_mouse_or_key();
    if (event == console::kKeyWaiting) {
        const int key = console::read_key_code();
        if (key == console::kKeyEscape) return DialogInput::cancel;
        if (key == console::kKeyEnter && line[0] != '\0') return DialogInput::ok;
        key_not_taken(key);
        return DialogInput::nothing;
    }
    if (event != 1) return DialogInput::nothing;
    if (on_push_button(ok_x, bottom)) return DialogInput::ok;
    if (on_push_button(cancel_x, bottom)) return DialogInput::cancel;
    if (console::pointer_inside(field[0], field[1], field[2], field[3])) return DialogInput::field;
    return DialogInput::nothing;
}

SavedScreen::SavedScreen(int left, int top, int right, int bottom) : left_(left), top_(top) {
    const unsigned size = imagesize(left, top, right, bottom);
    if (size != 0) pixels_.reset(new (std::nothrow) unsigned char[size]);
    if (pixels_) getimage(left, top, right, bottom, pixels_.get());
}

void SavedScreen::put_back() const {
    if (pixels_) putimage(left_, top_, pixels_.get(), COPY_PUT);
}

void SavedScreen::put_back_and_redraw(model::Grid grid, EditorState* editor_state) const {
    console::hide_cursor();
    put_back();
    store_view(grid, editor_state);
    draw_grid(grid, editor_state);
    console::show_cursor();
}

void field_window(int left, int top, int right, int bottom, const text::Text& caption,
                  const text::Text& label) {
    dialog_frame(left, top, right, bottom);
    draw_text(left + 4, top + 4, caption, 0, YELLOW, right - left - 8);
    // The label's room ends before the field at left + 70.
    draw_text(left + 25, top + 30, label, 0, BLACK, 41);
    setfillstyle(SOLID_FILL, WHITE);
    bar(left + 70, top + 28, right - 20, top + 44);
}

bool on_push_button(int cx, int bottom) {
    return console::pointer_inside(cx - 25, cx + 25, bottom - 40, bottom - 20) == 1;
}

void dialog_frame(int left, int top, int right, int bottom) {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    setcolor(DARKGRAY);
    bar3d(left, top, right, bottom, 3, 1);
    setfillstyle(SOLID_FILL, BLUE);
    bar(left + 1, top, right - 1, top + 15);
}

void push_button(int cx, int bottom, const text::Text& label) {
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    rectangle(cx - 25, bottom - 40, cx + 25, bottom - 20);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    rectangle(cx - 23, bottom - 38, cx + 23, bottom - 22);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // The room is inside the dotted outline.
    draw_centred_text(cx - 12, cx, bottom - 35, label, 0, BLACK, 44);
}

namespace {

constexpr int kBoxWidth = 250;
constexpr int kBoxHeight = 100;
constexpr int kNoButton = -1;

int boxes_waiting = 0;

// Counts a box while it waits, however the wait ends.
struct WaitingBox {
    WaitingBox() { ++boxes_waiting; }
    ~WaitingBox() { --boxes_waiting; }
    WaitingBox(const WaitingBox&) = delete;
    WaitingBox& operator=(const WaitingBox&) = delete;
};

// Waits until the box is answered: true for a click on OK or Enter, false for
// Escape or a click on Cancel (at cancel_x; kNoButton for a box without one).
bool box_answer(int ok_x, int cancel_x, int bottom) {
    const WaitingBox waiting;
    for (;;) {
        const int event = console::wait_for_mouse_or_key();
        if (event == 1 && on_push_button(ok_x, bottom)) return true;
        if (event == 1 && cancel_x != kNoButton && on_push_button(cancel_x, bottom)) return false;
        if (event == console::kKeyWaiting) {
            const int key = console::read_key_code();
            if (key == console::kKeyEnter) return true;
            if (key == console::kKeyEscape) return false;
            key_not_taken(key);
        }
    }
}

// A box of the message box's size under its yellow ASCII caption, with OK and,
// where cancel_x is not kNoButton, Cancel; `draw_content` draws the rest from
// the box's centre and top. True for OK or Enter.
bool answered_box(std::int16_t left, std::int16_t top, const char* caption, bool with_cancel,
                  const auto& draw_content) {
    const int right = left + kBoxWidth;
    const int bottom = top + kBoxHeight;
    const int centre = left + (right - left) / 2;
    const int cancel_x = with_cancel ? left + 3 * (right - left) / 4 : kNoButton;

    console::hide_cursor();
    const SavedScreen saved(left - 4, top - 4, right + 4, bottom + 4);
    dialog_frame(left, top, right, bottom);
    setcolor(YELLOW);
    outtextxy(left + 4, top + 4, caption);
    push_button(centre, bottom, text::kOk);
    if (with_cancel) push_button(cancel_x, bottom, text::kCancel);
    draw_content(centre, top);
    console::show_cursor();

    const bool ok = box_answer(centre, cancel_x, bottom);

    console::hide_cursor();
    saved.put_back();
    console::show_cursor();
    return ok;
}

// "F5 运行 · F7 检查 · F8 指令表" from (x, y): each key in the 8x8 font, half a
// Chinese line down, then what it does; a dot between the pairs.
void draw_key_hint(int x, int y) {
    struct KeyMeaning {
        const char* key;
        const text::Text* meaning;
    };
    static constexpr KeyMeaning kKeys[] = {{text::kRunKey, &text::kRun},
                                           {text::kCheckKey, &text::kCheck},
                                           {text::kListKey, &text::kInstructionList}};
    constexpr int kAsciiGap = 24;  // a key and its blank, or " · "
    bool first = true;
    for (const KeyMeaning& pair : kKeys) {
        if (!first) {
            setfillstyle(SOLID_FILL, BLACK);
            bar(x + 11, y + 7, x + 12, y + 8);
            x += kAsciiGap;
        }
        first = false;
        setcolor(BLACK);
        outtextxy(x, y + 4, pair.key);
        x += kAsciiGap;
        const int room = language() == Language::english
                             ? 8 * static_cast<int>(std::strlen(pair.meaning->english))
                             : 16 * pair.meaning->chars;
        draw_text(x, y, *pair.meaning, 0, BLACK, room);
        x += room;
    }
}

}  // namespace

void message_box(std::int16_t left, std::int16_t top, const char* caption,
                 const text::Text& message) {
    answered_box(left, top, caption, false, [&](int centre, int box_top) {
        draw_centred_text(centre - 8 * message.chars, centre, box_top + 30, message, 0, WHITE,
                          kBoxWidth - 10);
    });
}

void message_box(std::int16_t left, std::int16_t top, const char* caption, const char* ascii) {
    answered_box(left, top, caption, false, [&](int centre, int box_top) {
        setcolor(DARKGRAY);
        outtextxy(centre - 8 * static_cast<int>(std::strlen(ascii) / 2), box_top + 30, ascii);
    });
}

bool question_box(std::int16_t left, std::int16_t top, const char* caption,
                  const text::Text& question) {
    return answered_box(left, top, caption, true, [&](int centre, int box_top) {
        draw_centred_text(centre - 8 * question.chars, centre, box_top + 30, question, 0, WHITE,
                          kBoxWidth - 10);
    });
}

bool box_waiting() {
    return boxes_waiting > 0;
}

void about_box(std::int16_t left, std::int16_t top) {
    answered_box(left, top, text::kAboutCaption, false, [&](int centre, int box_top) {
        char version[64];
        std::snprintf(version, sizeof version, text::kVersion, LADDER_VERSION);
        setcolor(BLACK);
        outtextxy(centre - 4 * static_cast<int>(std::strlen(version)), box_top + 24, version);
        draw_key_hint(left + 9, box_top + 40);
    });
}

bool contact_or_coil_dialog(int id, std::int16_t left, std::int16_t top, model::Grid grid,
                            EditorState* editor_state) {
    return element_dialog(id, left, top, grid, editor_state, text::kOperandHints, true);
}

bool box_dialog(int id, std::int16_t left, std::int16_t top, model::Grid grid,
                EditorState* editor_state) {
    return element_dialog(id, left, top, grid, editor_state, text::kBoxHints, false);
}

void store_element(int id, const char* name, const char* parameter, model::Grid grid,
                   EditorState* editor_state) {
    const int row = editor_state->cur_y;
    const model::ElementId element = palette_element(id);
    // The dialogs place contacts, coils and boxes, in the selected cell.
    LADDER_EXPECT(element >= model::kContactNo && element <= model::kInstructionBox);
    LADDER_EXPECT(editor_state->cur_x >= 0 && editor_state->cur_x < model::kGridColumns &&
                  row >= 0 && row < model::kGridRows);
    if (model::is_output(element)) {
        // A run of wires from the first empty cell of the row up to the output column.
        int x = 0;
        while (x < model::kOutputColumn && model::element_id(grid[x][row].id) != model::kEmptyCell)
            ++x;
        for (; x < model::kOutputColumn; ++x) grid[x][row].id = model::kHorizontalWire;
        model::Cell& output = grid[model::kOutputColumn][row];
        output.id = element;
        model::set_field_text(output.name, name);
        model::set_field_text(output.parameter, parameter);
        return;
    }
    // A contact keeps a vertical link the cell already carries.
    model::Cell& cell = grid[editor_state->cur_x][row];
    model::set_field_text(cell.name, name);
    model::set_field_text(cell.parameter, parameter);
    cell.id =
        static_cast<std::int16_t>(model::has_link(cell.id) ? model::with_link(element) : element);
}

}  // namespace shell
