// WINCHILD: the file name and find dialogs, one line of text each.
#include <cstddef>
#include <cstring>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "platform/graphics.h"
#include "shell/shortcuts.h"
#include "shell/texts.h"
#include "shell/dialogs.h"

namespace {

constexpr int kFieldChars = 19;

// Asks for one line of text; OK stores it in `result`, Cancel stores "".
// Either way the screen is put back and the grid written back and redrawn.
template <std::size_t N>
void line_dialog(std::int16_t lt, std::int16_t tp, const char* caption, const char* label,
                 char (&result)[N], Grid worket, PRO_STATUES* pro_sts) {
    static_assert(N > kFieldChars, "the result field holds every line the field takes");
    const int rt = lt + 250;
    const int bm = tp + 100;
    const int ok_x = lt + (rt - lt) / 2;
    const int cancel_x = lt + 3 * (rt - lt) / 4;
    char str[kFieldChars + 1] = "";

    MouseHide();
    const SavedScreen saved(lt - 4, tp - 4, rt + 4, bm + 4);
    field_window(lt, tp, rt, bm, caption, label);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    push_button(ok_x, bm, text::kOk.gb2312);
    push_button(cancel_x, bm, text::kCancel.gb2312);
    MouseShow();

    const auto read_line = [&] {
        GetData(static_cast<std::int16_t>(lt + 70), static_cast<std::int16_t>(tp + 28), str,
                kFieldChars);
    };
    if (OpenedByKey()) {
        // The line ends with Enter as OK; Esc leaves it empty, as Cancel does.
        read_line();
        std::memcpy(result, str, sizeof str);
    } else {
        // One read a pass, tested against every control.
        const int field[4] = {lt + 70, rt - 20, tp + 28, tp + 44};
        for (;;) {
            const DialogInput input = dialog_input(ok_x, cancel_x, bm, field, str);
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

    saved.put_back_and_redraw(worket, pro_sts);
}

}  // namespace

void FileWin(std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts) {
    line_dialog(lt, tp, text::kFileNameInput.gb2312, text::kFileName.gb2312, pro_sts->filename,
                worket, pro_sts);
}

void FileWin2(std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts) {
    line_dialog(lt, tp, text::kFindWhat.gb2312, text::kElementName.gb2312, pro_sts->find, worket,
                pro_sts);
}
