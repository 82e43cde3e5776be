// WINCHILD: the modal windows: message box, parameter dialogs, file name
// and find dialogs, and the frame and push button they share.
#pragma once

#include <cstdint>
#include <memory>

#include "model/program.h"

// The dialog frame: 3-D bar in light grey with a dark-grey outline, and the
// blue caption strip.
void dialog_frame(int lt, int tp, int rt, int bm);
// A push button centred on column cx, its bottom 20 pixels above bm, with a
// two-character GB2312 label.
void push_button(int cx, int bm, const char* label);
// The strict inside test of that button's outer outline.
bool on_push_button(int cx, int bm);

// The window of a one-line dialog: the frame, the yellow caption, the black
// field label and the white input field (lt + 70, tp + 28)-(rt - 20, tp + 44).
void field_window(int lt, int tp, int rt, int bm, const char* caption, const char* label);

// What one read of a dialog's loop gives: a click on OK, on Cancel or into
// the field (l, r, t, b), or a key: Enter acts as OK once `line` holds text,
// Escape as Cancel; anything else is nothing.
enum class DialogInput { nothing, ok, cancel, field };
DialogInput dialog_input(int ok_x, int cancel_x, int bm, const int (&field)[4], const char* line);

// The screen rectangle under a window, kept while the window is open. When
// the heap cannot hold it the window opens all the same, unsaved.
class SavedScreen {
  public:
    SavedScreen(int left, int top, int right, int bottom);
    void put_back() const;
    // Closing a dialog: the screen put back, the grid written back into the
    // row list and redrawn, all with the cursor hidden so that the cursor then
    // saves the cells as they now are.
    void put_back_and_redraw(Grid worket, PRO_STATUES* pro_sts) const;

  private:
    int left_, top_;
    std::unique_ptr<unsigned char[]> pixels_;
};

// Closes on a click on OK, or on Enter or Escape.
void Msgbox(std::int16_t lt, std::int16_t tp, const char* caption, const char* msg,
            std::int16_t msgc, std::int16_t lang);

// The element dialogs. Opened by a key, line input starts at once: Enter
// with text acts as OK, a refused name starts a new line, Esc cancels.
// True when OK stored the element.
bool Et_Cs_In(int id, std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts);
bool Et_Cs_In2(int id, std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts);
void fillstr(int id, const char* name, const char* canshu, Grid worket, PRO_STATUES* pro_sts);

// The file name and find dialogs. Opened by a key, line input starts at
// once: Enter with text acts as OK, Esc as Cancel.
void FileWin(std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts);
void FileWin2(std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts);
