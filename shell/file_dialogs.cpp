// The file name and find dialogs, one line of text each.
#include <cstddef>
#include <cstring>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "platform/graphics.h"
#include "shell/dialogs.h"
#include "shell/shortcuts.h"
#include "shell/texts.h"

namespace shell {

namespace {

constexpr int kFieldChars = 19;

// Asks for one line of text; OK stores it in `result`, Cancel stores "".
// Either way the screen is put back and the grid written back and redrawn.
template <std::size_t N>
void line_dialog(std::int16_t left, std::int16_t top, const text::Text& caption,
                 const text::Text& label, const char* punctuation, char (&result)[N],
                 model::Grid grid, EditorState* editor_state) {
    static_assert(N > kFieldChars, "the result field holds every line the field takes");
    const int right = left + 250;
    const int bottom = top + 100;
    const int ok_x = left + (right - left) / 2;
    const int cancel_x = left + 3 * (right - left) / 4;
    char str[kFieldChars + 1] = "";

    console::hide_cursor();
    const SavedScreen saved(left - 4, top - 4, right + 4, bottom + 4);
    field_window(left, top, right, bottom, caption, label);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    push_button(ok_x, bottom, text::kOk);
    push_button(cancel_x, bottom, text::kCancel);
    console::show_cursor();

    const auto read_line = [&] {
        console::read_text_field(static_cast<std::int16_t>(left + 70),
                                 static_cast<std::int16_t>(top + 28), str, kFieldChars,
                                 punctuation);
    };
    if (opened_by_key()) {
        // The line ends with Enter as OK; Esc leaves it empty, as Cancel does.
        read_line();
        std::memcpy(result, str, sizeof str);
    } else {
        // One read a pass, tested against every control.
        const int field[4] = {left + 70, right - 20, top + 28, top + 44};
        for (;;) {
            const DialogInput input = dialog_input(ok_x, cancel_x, bottom, field, str);
            if (input == DialogInput::ok) {
                std::memcpy(result, str, sizeof str);
                break;
            }
            if (input == DialogInput::cancel) {
                result[0] = '\0';
                break;
            }
            if (input == DialogInput::field) read_line();
        }
    }

    saved.put_back_and_redraw(grid, editor_state);
}

}  // namespace

void file_name_dialog(std::int16_t left, std::int16_t top, model::Grid grid,
                      EditorState* editor_state) {
    line_dialog(left, top, text::kFileNameInput, text::kFileName, console::kFileNamePunctuation,
                editor_state->filename, grid, editor_state);
}

void find_dialog(std::int16_t left, std::int16_t top, model::Grid grid, EditorState* editor_state) {
    line_dialog(left, top, text::kFindWhat, text::kElementName, "", editor_state->search_text, grid,
                editor_state);
}

}  // namespace shell
