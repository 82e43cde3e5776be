// The modal windows: message box, parameter dialogs, file name
// and find dialogs, and the frame and push button they share.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/editor_state.h"
#include "shell/texts.h"

namespace shell {

// The dialog frame: 3-D bar in light grey with a dark-grey outline, and the
// blue caption strip.
void dialog_frame(int left, int top, int right, int bottom);
// A push button centred on column cx, its bottom 20 pixels above bottom, with a
// two-character label.
void push_button(int cx, int bottom, const text::Text& label);
// The strict inside test of that button's outer outline.
bool on_push_button(int cx, int bottom);

// The window of a one-line dialog: the frame, the yellow caption, the black
// field label and the white input field (left + 70, top + 28)-(right - 20, top + 44).
void field_window(int left, int top, int right, int bottom, const text::Text& caption,
                  const text::Text& label);

// What one read of a dialog's loop gives: a click on OK, on Cancel or into
// the field (l, r, t, b), or a key: Enter acts as OK once `line` holds text,
// Escape as Cancel; anything else is nothing.
enum class DialogInput { nothing, ok, cancel, field };
DialogInput dialog_input(int ok_x, int cancel_x, int bottom, const int (&field)[4],
                         const char* line);

// The screen rectangle under a window, kept while the window is open. When
// the heap cannot hold it the window opens all the same, unsaved.
class SavedScreen {
  public:
    SavedScreen(int left, int top, int right, int bottom);
    void put_back() const;
    // Closing a dialog: the screen put back, the grid written back into the
    // row list and redrawn, all with the cursor hidden so that the cursor then
    // saves the cells as they now are.
    void put_back_and_redraw(model::Grid grid, EditorState* editor_state) const;

  private:
    int left_, top_;
    std::unique_ptr<unsigned char[]> pixels_;
};

// A message of the catalogue, or an ASCII one (a reason the simulator
// gives), under an ASCII caption. Closes on a click on OK, or on Enter or
// Escape.
void message_box(std::int16_t left, std::int16_t top, const char* caption,
                 const text::Text& message);
void message_box(std::int16_t left, std::int16_t top, const char* caption, const char* ascii);
// A message box with 确定 (OK) and 取消 (Cancel) under a question, laid out as
// the file name dialog's buttons: true for OK or Enter, false for Cancel or
// Escape.
bool question_box(std::int16_t left, std::int16_t top, const char* caption,
                  const text::Text& question);
// True while a message, question or About box waits for its answer: a click
// anywhere but on its buttons does nothing then.
bool box_waiting();
// The version and the keys to start with: F5 run, F7 check, F8 list.
void about_box(std::int16_t left, std::int16_t top);

// The element dialogs. Opened by a key, line input starts at once: Enter
// with text acts as OK, a refused name starts a new line, Esc cancels.
// True when OK stored the element.
bool contact_or_coil_dialog(int id, std::int16_t left, std::int16_t top, model::Grid grid,
                            EditorState* editor_state);
bool box_dialog(int id, std::int16_t left, std::int16_t top, model::Grid grid,
                EditorState* editor_state);
void store_element(int id, const char* name, const char* parameter, model::Grid grid,
                   EditorState* editor_state);

// The file name and find dialogs. Opened by a key, line input starts at
// once: Enter with text acts as OK, Esc as Cancel.
void file_name_dialog(std::int16_t left, std::int16_t top, model::Grid grid,
                      EditorState* editor_state);
void find_dialog(std::int16_t left, std::int16_t top, model::Grid grid, EditorState* editor_state);

}  // namespace shell
