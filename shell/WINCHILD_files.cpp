// WINCHILD: the file name and find dialogs, one line of text each.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "console/HANZI.h"
#include "console/KEYBORD.h"
#include "console/MOUSE.h"
#include "platform/graphics.h"
#include "shell/REFLASH.h"
#include "shell/TEXTS.h"
#include "shell/WINCHILD.h"

namespace {

constexpr int kFieldChars = 19;

void hide_cursor() {
    MouseGetXY();
    MouseOff();
}

void show_cursor() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    MouseGetxy(&x, &y);
    MouseOn(x, y);
}

// A push button's hot rectangle is its outer outline, as push_button draws it.
bool on_button(int cx, int bm) {
    return mouseon(cx - 25, cx + 25, bm - 40, bm - 20) == 1;
}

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

    // Without a buffer the window opens over the screen unsaved; the menu
    // that opened it repaints the work area under it when it closes.
    const unsigned savepicc = imagesize(lt - 4, tp - 4, rt + 4, bm + 4);
    const std::unique_ptr<unsigned char[]> savepicp(new (std::nothrow) unsigned char[savepicc]);
    hide_cursor();
    if (savepicp) getimage(lt - 4, tp - 4, rt + 4, bm + 4, savepicp.get());
    show_cursor();

    dialog_frame(lt, tp, rt, bm);
    outhzxy(static_cast<std::int16_t>(lt + 4), static_cast<std::int16_t>(tp + 4), caption, 0,
            YELLOW);
    outhzxy(static_cast<std::int16_t>(lt + 25), static_cast<std::int16_t>(tp + 30), label, 0,
            BLACK);
    setfillstyle(SOLID_FILL, WHITE);
    bar(lt + 70, tp + 28, rt - 20, tp + 44);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    push_button(ok_x, bm, text::kOk.gb2312);
    push_button(cancel_x, bm, text::kCancel.gb2312);

    // Each control answers only the event awaited in its own step.
    for (;;) {
        if (MouseStatus() == 1 && on_button(ok_x, bm)) {
            std::memcpy(result, str, sizeof str);
            break;
        }
        if (MouseStatus() == 1 && on_button(cancel_x, bm)) {
            result[0] = '\0';
            break;
        }
        if (MouseStatus() == 1 && mouseon(lt + 70, rt - 20, tp + 28, tp + 44))
            GetData(static_cast<std::int16_t>(lt + 70), static_cast<std::int16_t>(tp + 28), str,
                    kFieldChars);
    }

    // When the press closed the window, its release is still to come; taken
    // here, it cannot close the message box that may follow at the same place.
    if (LeftPress()) {
        while (MouseStatus() != 1) {
        }
    }

    hide_cursor();
    if (savepicp) putimage(lt - 4, tp - 4, savepicp.get(), COPY_PUT);
    show_cursor();
    tetolk(pro_sts->head.get(), worket, pro_sts->tabley);
    reflash(worket, pro_sts);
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
